#include <fbsdk/fbplug.h>

#include "host_state.h"

namespace ORSDK2015 {

FBPlug::FBPlug(HIObject object)
    : mObject(object ? object : new IObject(this)), mOwnsObject(object == nullptr) {}

FBPlug::~FBPlug() {
    if (mOwnsObject) {
        delete mObject;
    }
}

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
FBPlug* FBPlug::GetSrc(int) {
    return nullptr;
}

} // namespace ORSDK2015
