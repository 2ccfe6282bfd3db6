#pragma once
// The host's side of the SDK: what the host application does to the state that plug-ins read.
// Plug-ins never include this header.

#include <cstddef>
#include <string>
#include <vector>

#include <fbsdk/fbsdk.h>

namespace fbhost {

// One call of FBObject_Register.
struct Registration {
    std::string group;
    std::string entry;
    std::string description;
    ORSDK2015::kFBObjectCreatorFnc creator;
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
constexpr ORSDK2015::FBConnectionAction kFBSelect = static_cast<ORSDK2015::FBConnectionAction>(0);
constexpr ORSDK2015::FBConnectionAction kFBDestroy = static_cast<ORSDK2015::FBConnectionAction>(12);
constexpr ORSDK2015::FBConnectionAction kFBConnectSrc =
    static_cast<ORSDK2015::FBConnectionAction>(6);
constexpr ORSDK2015::FBConnectionAction kFBDisconnectSrc =
    static_cast<ORSDK2015::FBConnectionAction>(8);

// The points of the evaluation pipeline before the rendering, in the order the host raises them.
constexpr ORSDK2015::FBGlobalEvalCallbackTiming kFBGlobalEvalCallbackBeforeDAG =
    static_cast<ORSDK2015::FBGlobalEvalCallbackTiming>(0);
constexpr ORSDK2015::FBGlobalEvalCallbackTiming kFBGlobalEvalCallbackAfterDAG =
    static_cast<ORSDK2015::FBGlobalEvalCallbackTiming>(1);
constexpr ORSDK2015::FBGlobalEvalCallbackTiming kFBGlobalEvalCallbackAfterDeform =
    static_cast<ORSDK2015::FBGlobalEvalCallbackTiming>(2);
constexpr ORSDK2015::FBGlobalEvalCallbackTiming kFBGlobalEvalCallbackSyn =
    static_cast<ORSDK2015::FBGlobalEvalCallbackTiming>(3);
constexpr ORSDK2015::FBGlobalEvalCallbackTiming kFBGlobalEvalCallbackBeforeRender =
    static_cast<ORSDK2015::FBGlobalEvalCallbackTiming>(4);

// Drawing passes besides the one after the scene.
constexpr ORSDK2015::FBRenderingPass kFBPassLighted =
    static_cast<ORSDK2015::FBRenderingPass>(1 << 1);
constexpr ORSDK2015::FBRenderingPass kFBPassPreRender =
    static_cast<ORSDK2015::FBRenderingPass>(1 << 8);

// A timecode's frame-rate codes run from 0 to this.
constexpr int kLastTimeCodeRate = 8;

// ---------------------------------------------------------------------------------------------
// Time.

constexpr ORSDK2015::kLongLong kTicksPerSecond = 705600000LL; // whole for every rate below but NTSC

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

ORSDK2015::kLongLong TicksOf(ORSDK2015::FBTime time);
// The start of a frame, and hours, minutes, seconds and frames (and fields, two a frame), at the
// host's default rate.
ORSDK2015::FBTime TimeOfFrame(ORSDK2015::kLongLong frame);
ORSDK2015::FBTime TimeOf(int hour, int minute, int second, int frame, int field = 0);

// A timecode's whole seconds and frame, the first two doubles of its raw value.
double SecondsOf(const ORSDK2015::FBTimeCode& timecode);
double FrameOf(const ORSDK2015::FBTimeCode& timecode);
// Its frame-rate code, the third double.
int RateCodeOf(const ORSDK2015::FBTimeCode& timecode);

void SetLocalTime(ORSDK2015::FBTime time);
void SetSystemTime(ORSDK2015::FBTime time);

// The transport, as FBPlayerControl reports it.
struct Transport {
    bool recording = false;
    bool playing = false;
    ORSDK2015::FBTime loopStart = ORSDK2015::FBTime(0);
    ORSDK2015::FBTime loopStop = ORSDK2015::FBTime(0);
    ORSDK2015::FBTime zoomWindowStart = ORSDK2015::FBTime(0);
    ORSDK2015::FBTime zoomWindowStop = ORSDK2015::FBTime(0);
};
Transport& TransportState();

ORSDK2015::FBScene& Scene();
ORSDK2015::FBRenderer& Renderer();

typedef ORSDK2015::FBPropertyListComponent<ORSDK2015::FBModel> FBPropertyListModel;
typedef ORSDK2015::FBPropertyListComponent<ORSDK2015::FBCamera> FBPropertyListCamera;
typedef ORSDK2015::FBPropertyListComponent<ORSDK2015::FBShader> FBPropertyListShader;
// The scene's lists besides its devices, properties of the scene: every model, cameras included
// ("Models"), the cameras ("Cameras") and the shaders ("Shaders"). The scene owns their objects.
FBPropertyListModel& SceneModels();
FBPropertyListCamera& SceneCameras();
FBPropertyListShader& SceneShaders();
// The shaders the host draws with a model, in this order: its property "Shaders".
FBPropertyListShader& ShadersOf(ORSDK2015::FBModel& model);
// Destroys every object of the scene (FBDelete), shaders first, and empties its lists.
void ClearScene();
// The first object of the scene with this name, or null.
ORSDK2015::FBComponent* FindSceneObject(const char* name);

// Raises the render-pipeline event with one timing.
void RaiseRenderingPipeline(ORSDK2015::FBGlobalEvalCallbackTiming timing);
// Raises the system's connection notification.
void RaiseConnectionNotify(ORSDK2015::FBConnectionAction action, ORSDK2015::FBPlug* source,
                           ORSDK2015::FBPlug* destination);
// Handlers of owner now registered with each event; of every owner for null.
int RenderingPipelineHandlerCount(const ORSDK2015::ICallback* owner);
int ConnectionNotifyHandlerCount(const ORSDK2015::ICallback* owner);

// ---------------------------------------------------------------------------------------------
// What the host reads of properties and components besides their values.

const char* PropertyName(const ORSDK2015::FBProperty& property);              // "" while unbound
ORSDK2015::FBComponent* PropertyOwner(const ORSDK2015::FBProperty& property); // null while unbound
// A numeric property's range; each limit only clamps while its flag is set.
struct PropertyRange {
    double min;
    double max;
    bool minClamp;
    bool maxClamp;
};
PropertyRange RangeOf(const ORSDK2015::FBProperty& property);
bool IsAnimatable(const ORSDK2015::FBProperty& property);
bool IsAnimated(const ORSDK2015::FBProperty& property);
// An animatable property's data-type name ("Bool", "Integer", ...); "" for another.
const char* DataTypeNameOf(const ORSDK2015::FBProperty& property);
// Read-only: a value given by the host (a get handler without a set handler).
bool IsReadOnly(const ORSDK2015::FBProperty& property);
// The properties it reads through, in the order they were connected (the last gives the value);
// null outside 0 to GetSrcCount() - 1.
ORSDK2015::FBProperty* SourceAt(const ORSDK2015::FBProperty& property, int index);

// A component's published properties, in the order they were added.
int PropertyCount(const ORSDK2015::FBComponent& component);
// Null outside the list.
ORSDK2015::FBProperty* PropertyAt(const ORSDK2015::FBComponent& component, int index);

// The index of a component in an object list, or -1.
int IndexIn(const ORSDK2015::FBPropertyBasicList& list, const ORSDK2015::FBComponent* component);
// Whether the list may hold the component: a list of one class takes only that class.
bool Accepts(const ORSDK2015::FBPropertyBasicList& list, ORSDK2015::FBComponent* component);
// Takes the component out of the list, with the list's notifications; its index, or -1.
int RemoveFrom(ORSDK2015::FBPropertyBasicList& list, ORSDK2015::FBComponent* component);
void RemoveAt(ORSDK2015::FBPropertyBasicList& list, int index);

// ---------------------------------------------------------------------------------------------
// Changes of property values, as the host's user interface hears them (its undo history).

// What a property holds of its own, not what it reads through a connection: its raw value, a
// text property's characters, or an object list's entries.
struct HeldValue {
    std::vector<unsigned char> raw;
    std::string text;
    std::vector<ORSDK2015::FBComponent*> entries;
    bool operator==(const HeldValue& other) const {
        return raw == other.raw && text == other.text && entries == other.entries;
    }
    bool operator!=(const HeldValue& other) const { return !(*this == other); }
};
HeldValue HeldValueOf(ORSDK2015::FBProperty& property);
// Gives the property that value again through its own calls, so that a range clamps and a list
// raises its notifications as for any change: SetData, or for a list RemoveAll and then Add of
// each entry (nothing when it holds them already). False when the property does not take it.
bool SetHeldValue(ORSDK2015::FBProperty& property, const HeldValue& value);

// A write through SetData, or a change of an object list, that left the property holding
// something else.
struct PropertyChange {
    ORSDK2015::FBProperty* property;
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
    virtual bool Observes(ORSDK2015::FBProperty& property) = 0;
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

    ORSDK2015::FBFbxObject& Object() { return mObject; }
    const std::vector<FbxField>& Fields() const { return mFields; }

private:
    // Only the host makes one.
    class RecordObject : public ORSDK2015::FBFbxObject {
    public:
        explicit RecordObject(ORSDK2015::HIObject fields) : ORSDK2015::FBFbxObject(fields) {}
    };

    std::vector<FbxField> mFields;
    RecordObject mObject;
};

// How one edge of a layout's region is placed (FBLayout::AddRegion's arguments for it).
struct LayoutAttachment {
    int offset;
    ORSDK2015::FBAttachType type;
    std::string relative;
    double multiplier;
};
// A region of a layout, as added, with the control last set into it (null for none; the layout
// does not own it).
struct LayoutRegion {
    std::string name;
    std::string title;
    LayoutAttachment x, y, w, h;
    ORSDK2015::FBVisualComponent* control;
};
// The layout's regions in the order they were added.
const std::vector<LayoutRegion>& Regions(const ORSDK2015::FBLayout& layout);

// The creator the plug-in gave the holder; null when it gave none.
ORSDK2015::FBWidgetHolderCreator CreatorOf(const ORSDK2015::FBWidgetHolder& holder);
// Builds a widget holder's content under parent, as the property editor does when it shows the
// holder; null when the holder has no creator.
QWidget* BuildHolderWidget(ORSDK2015::FBWidgetHolder& holder, QWidget* parent);

} // namespace fbhost
