#include <fbsdk/fbplug.h>

#include "host_state.h"

namespace ORSDK2015 {

// A plug's own handle is its address, so that making a plug takes nothing from the heap; the
// handle is never read through, only turned back into the plug (FBGetFBComponent).
FBPlug::FBPlug(HIObject object) : mObject(object ? object : reinterpret_cast<IObject*>(this)) {}

FBPlug::~FBPlug() = default;

const char* FBPlug::ClassName() {
    return "FBPlug";
}
bool FBPlug::Is(int typeId) {
    return typeId == TypeInfo;
}
int FBPlug::GetTypeId() {
    return TypeInfo;
}

// Only properties carry values; the rest of the plugs have nothing to connect.
bool FBPlug::ConnectSrc(FBPlug*, FBConnectionType) {
    return false;
}
bool FBPlug::DisconnectAllSrc() {
    return false;
}
int FBPlug::GetSrcCount() {
    return 0;
}

} // namespace ORSDK2015
