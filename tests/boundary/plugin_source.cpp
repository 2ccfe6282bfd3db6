// A plug-in source that uses the SDK as the plug-in does: a widget holder's creator, the
// system's connection event, a timecode, a text property. Each NAME defined adds one use of
// something the host's SDK is not known to have, which must not compile.

#include <QWidget>

#include <fbsdk/fbsdk.h>

using namespace ORSDK2015;

QWidget* CreatePanel(QWidget* parent) {
    return new QWidget(parent);
}

class Listener : public FBComponent {
public:
    void OnNotify(HISender, HKEvent) {}
};

void UseTheSdk(FBWidgetHolder& holder, FBPropertyString& text) {
    holder.SetCreator(CreatePanel);
    Listener listener;
    FBSystem system;
    system.OnConnectionNotify.Add(&listener, static_cast<FBCallback>(&Listener::OnNotify));
    FBTimeCode timecode(FBTimeCode::NTSC_DROP);
    timecode.SetTimeCode(1, 2, 3, 4.0f);
    const char* value = nullptr;
    text.GetData(&value, sizeof(value));
    const char* name = static_cast<FBString>(text);
    (void)name;

#if defined(TWO_ARGUMENT_CREATOR)
    struct Data {
        static QWidget* Create(QWidget* parent, void*) { return new QWidget(parent); }
    };
    holder.SetCreator(Data::Create, &listener);
#elif defined(CREATOR_DATA)
    (void)holder.GetCreatorData();
#elif defined(IDLE_EVENT)
    system.OnUIIdle.Add(&listener, static_cast<FBCallback>(&Listener::OnNotify));
#elif defined(TIMECODE_RESULT)
    const bool set = timecode.SetTimeCode(1, 2, 3, 4.0f);
    (void)set;
#elif defined(STRING_BUFFER)
    (void)static_cast<FBString>(text).Buffer();
#elif defined(CONST_READ)
    const FBPropertyString& constText = text;
    constText.GetData(&value, sizeof(value));
#elif defined(PROPERTY_STORAGE)
    (void)text.Data();
#elif defined(PROPERTY_NAME)
    (void)text.GetName();
#elif defined(TIME_SET_FRAME)
    FBTime time;
    time.SetFrame(12);
#elif defined(SCENE_MODELS)
    (void)system.Scene->Models.GetCount();
#endif
}
