#include "host_state.h"

#include <algorithm>
#include <cstring>

#include "property_data.h"

namespace ORSDK2015 {

HostState& TheHostState() {
    static HostState* state = new HostState;
    return *state;
}

FBScene& HostScene() {
    HostState& state = TheHostState();
    if (!state.scene) {
        state.scene = new FBScene;
    }
    return *state.scene;
}

FBRenderer& HostRenderer() {
    HostState& state = TheHostState();
    if (!state.renderer) {
        state.renderer = new FBRenderer;
    }
    return *state.renderer;
}

void BindEvent(FBPropertyEvent& property, FBComponent* owner, const char* name,
               EventHandlers& handlers) {
    property.CreateInternal(owner, name, nullptr, nullptr);
    property.Data()->event = &handlers;
    owner->PropertyAdd(&property);
}

void BindReadOnly(FBProperty& property, FBComponent* owner, const char* name,
                  fbExternalGetSetHandler get) {
    property.CreateInternal(owner, name, get, nullptr);
    owner->PropertyAdd(&property);
}

void BindStored(FBProperty& property, FBComponent* owner, const char* name) {
    property.CreateInternal(owner, name, nullptr, nullptr);
    owner->PropertyAdd(&property);
}

void BindList(FBPropertyBasicList& list, FBComponent* owner, const char* name, int typeId) {
    BindStored(list, owner, name);
    list.Data()->listedTypeId = typeId;
}

void RaiseConnection(FBConnectionAction action, FBPlug* source, FBPlug* destination, int srcIndex) {
    KEventBase event;
    event.action = action;
    event.srcIndex = srcIndex;
    event.srcPlug = source;
    event.dstPlug = destination;
    TheHostState().connectionNotify.Raise(event);
}

void ForgetComponent(FBComponent* component) {
    HostState& state = TheHostState();
    if (state.scene == component) {
        state.scene = nullptr;
    }
    if (state.renderer == component) {
        state.renderer = nullptr;
    }
    // Copied: removing an entry raises notifications whose handlers may bind or unbind
    // properties.
    const std::vector<FBPropertyData*> properties(state.componentProperties.begin(),
                                                  state.componentProperties.end());
    for (FBPropertyData* data : properties) {
        if (state.componentProperties.count(data) == 0 || data->owner == component) {
            continue;
        }
        if (data->isList) {
            static_cast<FBPropertyBasicList*>(data->self)->Remove(component);
        } else {
            void* pointer = nullptr;
            std::memcpy(&pointer, data->raw, sizeof(pointer));
            if (pointer == component) {
                std::memset(data->raw, 0, sizeof(pointer));
            }
        }
    }
}

} // namespace ORSDK2015
