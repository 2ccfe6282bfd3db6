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

// ---------------------------------------------------------------------------------------------
// Values of the SDK's enumerations that plug-ins never name.

// Connection actions besides a connected and a disconnected source: announced before a source is
// connected or disconnected. The actions' codes run from kFBSelect to kFBDestroy.
constexpr FBConnectionAction kFBSelect = static_cast<FBConnectionAction>(0);
constexpr FBConnectionAction kFBDestroy = static_cast<FBConnectionAction>(12);
constexpr FBConnectionAction kFBConnectSrc = static_cast<FBConnectionAction>(6);
constexpr FBConnectionAction kFBDisconnectSrc = static_cast<FBConnectionAction>(8);

// The points of the evaluation pipeline before the rendering, in the order the host raises them.
constexpr FBGlobalEvalCallbackTiming kFBGlobalEvalCallbackBeforeDAG =
    static_cast<FBGlobalEvalCallbackTiming>(0);
constexpr FBGlobalEvalCallbackTiming kFBGlobalEvalCallbackAfterDAG =
    static_cast<FBGlobalEvalCallbackTiming>(1);
constexpr FBGlobalEvalCallbackTiming kFBGlobalEvalCallbackAfterDeform =
    static_cast<FBGlobalEvalCallbackTiming>(2);
constexpr FBGlobalEvalCallbackTiming kFBGlobalEvalCallbackSyn =
    static_cast<FBGlobalEvalCallbackTiming>(3);
constexpr FBGlobalEvalCallbackTiming kFBGlobalEvalCallbackBeforeRender =
    static_cast<FBGlobalEvalCallbackTiming>(4);

// Drawing passes besides the one after the scene.
constexpr FBRenderingPass kFBPassLighted = static_cast<FBRenderingPass>(1 << 1);
constexpr FBRenderingPass kFBPassPreRender = static_cast<FBRenderingPass>(1 << 8);

// A timecode's frame-rate codes run from 0 to this.
constexpr int kLastTimeCodeRate = 8;

// ---------------------------------------------------------------------------------------------
// Time.

constexpr kLongLong kTicksPerSecond = 705600000LL; // whole for every rate below but NTSC

// The rates the host can count its default time mode in.
enum class TimeMode {
    Frames1000,
    Frames120,
    Frames100,
    Frames60,
    Frames50,
    Frames48,
    Frames30,
    Frames2997,
    Frames25,
    Frames24,
    Frames23976,
};
// The rate of kFBTimeModeDefault.
void SetDefaultTimeMode(TimeMode mode);

kLongLong TicksOf(FBTime time);
// The start of a frame, and hours, minutes, seconds and frames (and fields, two a frame), at the
// host's default rate.
FBTime TimeOfFrame(kLongLong frame);
FBTime TimeOf(int hour, int minute, int second, int frame, int field = 0);

// A timecode's whole seconds and frame, the first two doubles of its raw value.
double SecondsOf(const FBTimeCode& timecode);
double FrameOf(const FBTimeCode& timecode);
// Its frame-rate code, the third double.
int RateCodeOf(const FBTimeCode& timecode);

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

typedef FBPropertyListComponent<FBModel> FBPropertyListModel;
typedef FBPropertyListComponent<FBCamera> FBPropertyListCamera;
typedef FBPropertyListComponent<FBShader> FBPropertyListShader;
// The scene's lists besides its devices, properties of the scene: every model, cameras included
// ("Models"), the cameras ("Cameras") and the shaders ("Shaders"). The scene owns their objects.
FBPropertyListModel& SceneModels();
FBPropertyListCamera& SceneCameras();
FBPropertyListShader& SceneShaders();
// The shaders the host draws with a model, in this order: its property "Shaders".
FBPropertyListShader& ShadersOf(FBModel& model);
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

// ---------------------------------------------------------------------------------------------
// What the host reads of properties and components besides their values.

const char* PropertyName(const FBProperty& property);   // "" while unbound
FBComponent* PropertyOwner(const FBProperty& property); // null while unbound
// A numeric property's range; each limit only clamps while its flag is set.
struct PropertyRange {
    double min;
    double max;
    bool minClamp;
    bool maxClamp;
};
PropertyRange RangeOf(const FBProperty& property);
bool IsAnimatable(const FBProperty& property);
bool IsAnimated(const FBProperty& property);
// An animatable property's data-type name ("Bool", "Integer", ...); "" for another.
const char* DataTypeNameOf(const FBProperty& property);
// Read-only: a value given by the host (a get handler without a set handler).
bool IsReadOnly(const FBProperty& property);
// The properties it reads through, in the order they were connected (the last gives the value);
// null outside 0 to GetSrcCount() - 1.
FBProperty* SourceAt(const FBProperty& property, int index);

// A component's published properties, in the order they were added.
int PropertyCount(const FBComponent& component);
FBProperty* PropertyAt(const FBComponent& component, int index); // null outside the list

// The index of a component in an object list, or -1.
int IndexIn(const FBPropertyBasicList& list, const FBComponent* component);
// Whether the list may hold the component: a list of one class takes only that class.
bool Accepts(const FBPropertyBasicList& list, FBComponent* component);
// Takes the component out of the list, with the list's notifications; its index, or -1.
int RemoveFrom(FBPropertyBasicList& list, FBComponent* component);
void RemoveAt(FBPropertyBasicList& list, int index);

// ---------------------------------------------------------------------------------------------
// Changes of property values, as the host's user interface hears them (its undo history).

// What a property holds of its own, not what it reads through a connection: its raw value, a
// text property's characters, or an object list's entries.
struct HeldValue {
    std::vector<unsigned char> raw;
    std::string text;
    std::vector<FBComponent*> entries;
    bool operator==(const HeldValue& other) const {
        return raw == other.raw && text == other.text && entries == other.entries;
    }
    bool operator!=(const HeldValue& other) const { return !(*this == other); }
};
HeldValue HeldValueOf(FBProperty& property);
// Gives the property that value again through its own calls, so that a range clamps and a list
// raises its notifications as for any change: SetData, or for a list RemoveAll and then Add of
// each entry (nothing when it holds them already). False when the property does not take it.
bool SetHeldValue(FBProperty& property, const HeldValue& value);

// A write through SetData, or a change of an object list, that left the property holding
// something else.
struct PropertyChange {
    FBProperty* property;
    HeldValue before;
    HeldValue after;
    // Made while the system's connection notification is dispatched: a handler's answer to
    // another change, which it makes again whenever that change is made or undone.
    bool inNotification;
};

class PropertyChangeObserver {
public:
    virtual ~PropertyChangeObserver() = default;
    // Asked before every write, whether its change is wanted: only then are the values taken.
    virtual bool Observes(FBProperty& property) = 0;
    // Called once the change is made (inside SetData, or once a list has announced it).
    virtual void Changed(const PropertyChange& change) = 0;
};
// The one observer of changes; null for none. It must stay until it is replaced.
void SetPropertyChangeObserver(PropertyChangeObserver* observer);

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
    // Only the host makes one.
    class RecordObject : public FBFbxObject {
    public:
        explicit RecordObject(HIObject fields) : FBFbxObject(fields) {}
    };

    std::vector<FbxField> mFields;
    RecordObject mObject;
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
