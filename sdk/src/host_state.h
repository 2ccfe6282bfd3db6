#pragma once
// The host's live state behind the SDK's views: one instance for the whole process.

#include <map>
#include <set>
#include <unordered_map>
#include <vector>

#include <fbhost/fbhost.h>

#include "event_handlers.h"

namespace ORSDK2015 {

struct HostState {
    std::vector<fbhost::Registration> registrations;
    fbhost::RegistrationObserver registrationObserver = nullptr;
    fbhost::PropertyChangeObserver* changeObserver = nullptr;
    int notificationDepth = 0; // connection notifications being dispatched

    fbhost::TimeMode defaultTimeMode = fbhost::TimeMode::Frames30;
    FBTime localTime;
    FBTime systemTime;
    fbhost::Transport transport;

    FBScene* scene = nullptr; // made on first use
    // The scene's lists that plug-ins do not see, and each model's shaders.
    fbhost::FBPropertyListModel sceneModels;
    fbhost::FBPropertyListCamera sceneCameras;
    fbhost::FBPropertyListShader sceneShaders;
    std::unordered_map<const FBModel*, fbhost::FBPropertyListShader> modelShaders;

    FBRenderer* renderer = nullptr; // made on first use

    EventHandlers connectionNotify;
    EventHandlers renderingPipeline;

    long liveAllocations = 0;

    // What the host keeps of layouts and widget holders, while they live.
    std::map<const FBLayout*, std::vector<fbhost::LayoutRegion>> layoutRegions;
    std::map<const FBWidgetHolder*, FBWidgetHolderCreator> holderCreators;

    // Bound properties that refer to components: lists and component pointers. A component
    // that goes away is taken out of them.
    std::set<FBPropertyData*> componentProperties;
};

// Never destroyed: plug-in libraries may outlive the SDK's own static objects at exit.
HostState& TheHostState();

FBScene& HostScene();
FBRenderer& HostRenderer();

// The SDK's own properties are named by literals, which their records point at rather than
// copy: binding one takes nothing from the heap.

// Binds a property without adding it to its owner's list.
void BindNamed(FBProperty& property, FBComponent* owner, const char* literal,
               fbExternalGetSetHandler get, fbExternalGetSetHandler set);
// Binds an event property to one of the host's events.
void BindEvent(FBPropertyEvent& property, FBComponent* owner, const char* name,
               EventHandlers& handlers);
// Binds a read-only property whose value the handler gives.
void BindReadOnly(FBProperty& property, FBComponent* owner, const char* name,
                  fbExternalGetSetHandler get);
// Binds a stored property and publishes it.
void BindStored(FBProperty& property, FBComponent* owner, const char* name);
// Binds and publishes a list that takes components of one class only.
void BindList(FBPropertyBasicList& list, FBComponent* owner, const char* name, int typeId);

void RaiseConnection(FBConnectionAction action, FBPlug* source, FBPlug* destination,
                     int srcIndex = 0);

// Takes a component that is being destroyed out of every list and pointer that holds it.
void ForgetComponent(FBComponent* component);

} // namespace ORSDK2015
