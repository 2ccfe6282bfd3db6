#pragma once
// The plug: the common base of everything the host connects, components and properties alike.

#include "fbtypes.h"

namespace ORSDK2015 {

class FBPlug : public ICallback {
public:
    // A null object makes the plug a new host object with a handle of its own; a given one
    // makes it share that object's handle, which it does not own.
    explicit FBPlug(HIObject object = nullptr);
    ~FBPlug() override;
    FBPlug(const FBPlug&) = delete;
    FBPlug& operator=(const FBPlug&) = delete;

    virtual const char* ClassName();
    // True when typeId is this class's type id or one of its bases'.
    virtual bool Is(int typeId);
    virtual int GetTypeId();

    // The host's handle of this object; valid as long as the object lives.
    HIObject GetHIObject() const { return mObject; }

    // Makes this plug take its value from source on every read. Only properties connect;
    // false (nothing changed) when the kinds cannot carry each other's values, or when the
    // connection would make a loop.
    virtual bool ConnectSrc(FBPlug* source, FBConnectionType type = kFBConnectionTypeNone);
    virtual bool DisconnectAllSrc();
    virtual int GetSrcCount();

    static int TypeInfo;
    // The global type counter: each class takes the current value at load and increments it.
    static int mGlobalTypeInfo;

protected:
    HIObject mObject;
};

} // namespace ORSDK2015
