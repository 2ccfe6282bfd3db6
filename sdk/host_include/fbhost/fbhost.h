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
// Handlers of owner now registered with each event; of every owner for null.
int RenderingPipelineHandlerCount(const ICallback* owner);
int ConnectionNotifyHandlerCount(const ICallback* owner);

// Blocks from FBComponent::operator new not yet returned.
long LiveComponentAllocations();

// Whether the fields make a timecode, which FBTimeCode::SetTimeCode takes: none negative,
// minutes and seconds at most 59.
bool IsTimeCode(int hour, int minute, int second, float frame);

// One value of a scene-file field, a text or a 32-bit integer.
struct FbxValue {
    bool isText;
    std::string text;
    int integer;
};
struct FbxField {
    std::string name;
    std::vector<FbxValue> values;
};

// The fields of one object's record in a scene file, and the FBFbxObject over them that the
// host hands to the object's FbxStore (to fill) or FbxRetrieve (to read).
class FbxRecord {
public:
    explicit FbxRecord(std::vector<FbxField> fields = std::vector<FbxField>());
    FbxRecord(const FbxRecord&) = delete;
    FbxRecord& operator=(const FbxRecord&) = delete;

    FBFbxObject& Object() { return mObject; }
    const std::vector<FbxField>& Fields() const { return mFields; }

private:
    std::vector<FbxField> mFields;
    FBFbxObject mObject;
};

// How one edge of a layout's region is placed (FBLayout::AddRegion's arguments for it).
struct LayoutAttachment {
    int offset;
    FBAttachType type;
    std::string relative;
    double multiplier;
};
// A region of a layout, as added, with the control last set into it (null for none; the layout
// does not own it).
struct LayoutRegion {
    std::string name;
    std::string title;
    LayoutAttachment x, y, w, h;
    FBVisualComponent* control;
};
// The layout's regions in the order they were added.
const std::vector<LayoutRegion>& Regions(const FBLayout& layout);

// The creator the plug-in gave the holder; null when it gave none.
FBWidgetHolderCreator CreatorOf(const FBWidgetHolder& holder);
// Builds a widget holder's content under parent, as the property editor does when it shows the
// holder; null when the holder has no creator.
QWidget* BuildHolderWidget(FBWidgetHolder& holder, QWidget* parent);

} // namespace fbhost
