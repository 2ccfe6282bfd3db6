#pragma once
// The host's side of the SDK: what the host application does to the state that plug-ins read.
// Plug-ins never include this header.

#include <cstddef>
#include <string>
#include <vector>

#include <fbsdk/fbsdk.h>

namespace fbhost {

using namespace ORSDK2015;

// One call of FBObject_Register.
struct Registration {
    std::string group;
    std::string entry;
    std::string description;
    kFBObjectCreatorFnc creator;
    bool flag;
    std::string icon;
};

const std::vector<Registration>& Registrations();
// The first registration with this group and entry name, or null.
const Registration* FindRegistration(const std::string& group, const std::string& entry);
// Forgets every registration after the first count (those of a library being unloaded).
void DropRegistrationsAfter(std::size_t count);
// Called by FBObject_Register with each registration it records, at that moment: a library's
// registrations run while it loads, so this shows what is in place when they do. Null for none.
using RegistrationObserver = void (*)(const Registration& registration);
void SetRegistrationObserver(RegistrationObserver observer);

// The rate of kFBTimeModeDefault; any mode but kFBTimeModeDefault itself.
void SetDefaultTimeMode(FBTimeMode mode);

void SetLocalTime(FBTime time);
void SetSystemTime(FBTime time);

// The transport, as FBPlayerControl reports it.
struct Transport {
    bool recording = false;
    bool playing = false;
    FBTime loopStart = FBTime(0);
    FBTime loopStop = FBTime(0);
    FBTime zoomWindowStart = FBTime(0);
    FBTime zoomWindowStop = FBTime(0);
};
Transport& TransportState();

FBScene& Scene();
FBRenderer& Renderer();
// Destroys every object of the scene (FBDelete), shaders first, and empties its lists.
void ClearScene();
// The first object of the scene with this name, or null.
FBComponent* FindSceneObject(const char* name);

// Raises the render-pipeline event with one timing.
void RaiseRenderingPipeline(FBGlobalEvalCallbackTiming timing);
// Raises the system's connection notification.
void RaiseConnectionNotify(FBConnectionAction action, FBPlug* source, FBPlug* destination);
// Raises the system's idle event, as the host's user interface does when it has nothing to do.
void RaiseUIIdle();
// Handlers of owner now registered with each event; of every owner for null.
int RenderingPipelineHandlerCount(const ICallback* owner);
int ConnectionNotifyHandlerCount(const ICallback* owner);
int UIIdleHandlerCount(const ICallback* owner);

// Blocks from FBComponent::operator new not yet returned.
long LiveComponentAllocations();

// Builds a widget holder's content under parent, as the property editor does when it shows the
// holder; null when the holder has no creator.
QWidget* BuildHolderWidget(FBWidgetHolder& holder, QWidget* parent);

} // namespace fbhost
