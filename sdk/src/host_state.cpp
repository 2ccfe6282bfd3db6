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
    // Tested on each call because ForgetComponent nulls the pointer when the scene is destroyed;
    // the next call then makes a new one.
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

void BindNamed(FBProperty& property, FBComponent* owner, const char* literal,
               fbExternalGetSetHandler get, fbExternalGetSetHandler set) {
    property.CreateInternal(owner, nullptr, get, set);
    FBPropertyData::Of(property)->fixedName = literal;
}

void BindEvent(FBPropertyEvent& property, FBComponent* owner, const char* name,
               EventHandlers& handlers) {
    BindNamed(property, owner, name, nullptr, nullptr);
    FBPropertyData::Of(property)->event = &handlers;
    owner->PropertyAdd(&property);
}

void BindReadOnly(FBProperty& property, FBComponent* owner, const char* name,
                  fbExternalGetSetHandler get) {
    BindNamed(property, owner, name, get, nullptr);
    owner->PropertyAdd(&property);
}

void BindStored(FBProperty& property, FBComponent* owner, const char* name) {
    BindNamed(property, owner, name, nullptr, nullptr);
    owner->PropertyAdd(&property);
}

void BindList(FBPropertyBasicList& list, FBComponent* owner, const char* name, int typeId) {
    BindStored(list, owner, name);
    FBPropertyData::Of(list)->RareToChange().listedTypeId = typeId;
}

void RaiseConnection(FBConnectionAction action, FBPlug* source, FBPlug* destination, int srcIndex) {
    // The connection type and the new plug keep their defaults, none and null, because no
    // parameter carries them.
    KEventBase event;
    event.action = action;
    event.srcIndex = srcIndex;
    event.srcPlug = source;
    event.dstPlug = destination;
    HostState& state = TheHostState();
    ++state.notificationDepth;
    state.connectionNotify.Raise(event);
    --state.notificationDepth;
}

namespace {

const void* StoredPointer(const FBPropertyData* data) {
    const void* pointer = nullptr;
    // The pointer lies in raw storage; copying its bytes avoids reading that storage through a
    // type it may not have.
    std::memcpy(&pointer, data->raw, sizeof(pointer));
    return pointer;
}

// Whether a property of another component holds this one.
bool Holds(const HostState& state, FBComponent* component) {
    for (const FBPropertyData* data : state.componentProperties) {
        if (data->owner == component) {
            continue;
        }
        const bool holds =
            data->isList
                ? fbhost::IndexIn(*static_cast<FBPropertyBasicList*>(data->self), component) >= 0
                : StoredPointer(data) == component;
        if (holds) {
            return true;
        }
    }
    return false;
}

} // namespace

void ForgetComponent(FBComponent* component) {
    HostState& state = TheHostState();
    if (state.scene == component) {
        state.scene = nullptr;
    }
    if (state.renderer == component) {
        state.renderer = nullptr;
    }
    // Most components (transient views among them) are held by nothing: they copy nothing.
    if (!Holds(state, component)) {
        return;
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
            fbhost::RemoveFrom(*static_cast<FBPropertyBasicList*>(data->self), component);
        } else if (StoredPointer(data) == component) {
            std::memset(data->raw, 0, sizeof(void*));
        }
    }
}

} // namespace ORSDK2015
