#pragma once
// What a plug-in library gives the host: its library object and its registered creators.

#include "fbtypes.h"

namespace ORSDK2015 {

// A plug-in library's life-cycle answers; each returns true when the library is fine.
// [main thread] The host calls them while it loads and unloads the library.
class FBLibrary {
public:
    FBLibrary() = default;
    virtual ~FBLibrary() = default;
    virtual bool LibInit() { return true; }
    virtual bool LibOpen() { return true; }
    virtual bool LibReady() { return true; }
    virtual bool LibClose() { return true; }
    virtual bool LibRelease() { return true; }
};

// Registers a creator with the host's object factory under a group and an entry name. The host
// finds creators by both; the flag and icon are kept for the host's own views. Returns false
// when the group, entry name or creator is missing. [main thread, while the library loads]
// The texts are copied; the creator must stay callable until the library is unloaded.
bool FBObject_Register(const char* group, const char* entry, const char* description,
                       kFBObjectCreatorFnc creator, bool flag, const char* iconFile);

} // namespace ORSDK2015
