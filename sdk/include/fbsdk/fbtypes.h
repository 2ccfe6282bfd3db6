#pragma once
// Basic types shared by every part of the host SDK: handles, callbacks and the enumerations
// whose numbers plug-ins and scene files rely on.

#include <cstddef>
#include <string>

namespace ORSDK2015 {

typedef long long kLongLong;

// Opaque handle of a host object; plug-in creators return one, FBGetFBComponent resolves it.
// Valid as long as the object lives; holding one owns nothing.
class IObject;
typedef IObject* HIObject;

// Receivers of host callbacks; every plug (component or property) is one.
class ICallback {
public:
    virtual ~ICallback() = default;
};

class IRegister; // the sender of an event; plug-ins only pass it on
typedef IRegister* HISender;
class KEventBase; // the host's raw event; plug-ins wrap it in an FBEvent class
typedef KEventBase* HKEvent;

// A member function of a receiver, called as (receiver->*callback)(sender, event), on the
// thread that raises the event; the event is valid only during the call.
typedef void (ICallback::*FBCallback)(HISender sender, HKEvent event);

enum kFBDllOperation { kFBDllLoad = 0, kFBDllUnLoad = 1 };

// Property kinds, as GetPropertyType() reports them.
enum FBPropertyType {
    kFBPT_unknown = 0,
    kFBPT_int = 1,
    kFBPT_bool = 4,
    kFBPT_double = 6,
    kFBPT_charptr = 7,
    kFBPT_enum = 8,
    kFBPT_Time = 9,
    kFBPT_TimeCode = 10,
    kFBPT_object = 11,
    kFBPT_event = 12,
    kFBPT_ColorRGBA = 17,
};

enum FBConnectionType { kFBConnectionTypeNone = 0 };

// What a connection notification reports: among others, that a source was connected or
// disconnected.
enum FBConnectionAction {
    kFBConnectedSrc = 4,
    kFBDisconnectedSrc = 10,
};

// Points of the evaluation pipeline at which the render-pipeline event is raised; after the
// rendering is the last of a rendered frame.
enum FBGlobalEvalCallbackTiming {
    kFBGlobalEvalCallbackAfterRender = 5,
};

// Bits of the drawing passes a shader asks to be called in; after the host's scene is one.
enum FBRenderingPass {
    kFBPassPostRender = 1 << 9,
};

// Signature of a registered creator: owner, object name, extra data; returns the new object's
// handle, or null when creation failed. [main thread, GL context current] The host owns the
// object it returns and ends it with FBDelete.
typedef HIObject (*kFBObjectCreatorFnc)(HIObject owner, const char* name, void* data);

// A zero-terminated 8-bit text (UTF-8) owned by value.
class FBString {
public:
    FBString(const char* text = "") : mText(text ? text : "") {}
    // Reuses the text's storage when it is large enough.
    FBString& operator=(const char* text) {
        mText.assign(text ? text : "");
        return *this;
    }
    operator const char*() const { return mText.c_str(); }

private:
    std::string mText;
};

// Red, green, blue and alpha as doubles; the raw value of a colour-and-alpha property.
class FBColorAndAlpha {
public:
    FBColorAndAlpha(double r = 0.0, double g = 0.0, double b = 0.0, double a = 1.0)
        : mValue{r, g, b, a} {}
    double& operator[](int index) { return mValue[index]; }
    double operator[](int index) const { return mValue[index]; }
    bool operator==(const FBColorAndAlpha& o) const {
        return mValue[0] == o.mValue[0] && mValue[1] == o.mValue[1] && mValue[2] == o.mValue[2] &&
               mValue[3] == o.mValue[3];
    }

    double mValue[4];
};

} // namespace ORSDK2015
