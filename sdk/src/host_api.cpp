#include <fbhost/fbhost.h>

#include <cstring>

#include "host_state.h"

using namespace ORSDK2015;

namespace fbhost {

const std::vector<Registration>& Registrations() {
    return TheHostState().registrations;
}

// The pointer leads into the registrations vector and is good only until that vector changes.
const Registration* FindRegistration(const std::string& group, const std::string& entry) {
    for (const Registration& registration : TheHostState().registrations) {
        if (registration.group == group && registration.entry == entry) {
            return &registration;
        }
    }
    return nullptr;
}

void DropRegistrationsAfter(std::size_t count) {
    std::vector<Registration>& registrations = TheHostState().registrations;
    // With 7 registrations, a count of 5 drops the last two and a count of 9 changes nothing;
    // without the test, resize would pad the list with empty entries.
    if (registrations.size() > count) {
        registrations.resize(count);
    }
}

void SetRegistrationObserver(RegistrationObserver observer) {
    TheHostState().registrationObserver = observer;
}

void SetDefaultTimeMode(TimeMode mode) {
    TheHostState().defaultTimeMode = mode;
}

void SetLocalTime(FBTime time) {
    TheHostState().localTime = time;
}
void SetSystemTime(FBTime time) {
    TheHostState().systemTime = time;
}

Transport& TransportState() {
    return TheHostState().transport;
}

FBScene& Scene() {
    return HostScene();
}
FBRenderer& Renderer() {
    return HostRenderer();
}

namespace {
template <class List> void DeleteAll(List& list) {
    while (list.GetCount() > 0) {
        FBComponent* component = list.GetAt(list.GetCount() - 1);
        RemoveAt(list, list.GetCount() - 1);
        component->FBDelete();
    }
}
} // namespace

void ClearScene() {
    FBScene& scene = HostScene();
    DeleteAll(SceneShaders());
    // Cameras are models too: take them out of the camera list first so each is deleted once.
    FBPropertyBasicList& cameras = SceneCameras();
    while (cameras.GetCount() > 0) {
        RemoveAt(cameras, cameras.GetCount() - 1);
    }
    DeleteAll(SceneModels());
    DeleteAll(scene.Devices);
    HostRenderer().CurrentCamera = nullptr;
}

FBComponent* FindSceneObject(const char* name) {
    if (!name) {
        return nullptr;
    }
    FBScene& scene = HostScene();
    FBPropertyBasicList* lists[] = {&SceneModels(), &scene.Devices, &SceneShaders()};
    for (FBPropertyBasicList* list : lists) {
        for (int i = 0; i < list->GetCount(); ++i) {
            FBComponent* component = list->GetAt(i);
            if (std::strcmp(static_cast<FBString>(component->Name), name) == 0) {
                return component;
            }
        }
    }
    return nullptr;
}

void RaiseRenderingPipeline(FBGlobalEvalCallbackTiming timing) {
    KEventBase event;
    event.timing = timing;
    TheHostState().renderingPipeline.Raise(event);
}

void RaiseConnectionNotify(FBConnectionAction action, FBPlug* source, FBPlug* destination) {
    RaiseConnection(action, source, destination);
}

int RenderingPipelineHandlerCount(const ICallback* owner) {
    return TheHostState().renderingPipeline.Count(owner);
}

int ConnectionNotifyHandlerCount(const ICallback* owner) {
    return TheHostState().connectionNotify.Count(owner);
}

// Counts components made with new and not yet deleted; those on the stack or inside other objects
// do not pass through the counting operators.
long LiveComponentAllocations() {
    return TheHostState().liveAllocations;
}

QWidget* BuildHolderWidget(FBWidgetHolder& holder, QWidget* parent) {
    FBWidgetHolderCreator creator = CreatorOf(holder);
    return creator ? creator(parent) : nullptr;
}

} // namespace fbhost
