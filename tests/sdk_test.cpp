// The stand-in SDK's own behaviour, which the plug-in relies on: stored and connected
// properties, object lists and their notifications, events, and time.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <fbhost/fbhost.h>

using namespace ORSDK2015;

namespace {

// Records the connection notifications it hears.
class Listener : public FBComponent {
public:
    // The plugs are kept as bare addresses. A source may have been deleted since it was heard, so
    // tests compare these pointers and must not follow them.
    struct Heard {
        FBConnectionAction action;
        FBPlug* source;
        FBPlug* destination;
    };
    // The handler list is shared by all FBSystem objects: a local one is enough to register here,
    // and another removes the same pair later. The pair of object and callback identifies the
    // handler, so Add and Remove must name the same two.
    Listener() {
        FBSystem system;
        system.OnConnectionNotify.Add(this, static_cast<FBCallback>(&Listener::OnNotify));
    }
    // The registration holds a bare pointer to this object, so it has to be withdrawn before the
    // object goes; a later dispatch would otherwise call into destroyed memory.
    ~Listener() override {
        FBSystem system;
        system.OnConnectionNotify.Remove(this, static_cast<FBCallback>(&Listener::OnNotify));
    }
    // Records first and removes itself second, so that the notification which triggers the removal
    // still counts as heard.
    void OnNotify(HISender, HKEvent event) {
        FBEventConnectionNotify notification(event);
        heard.push_back({notification.Action, notification.SrcPlug, notification.DstPlug});
        if (removeSelfWhenHeard) {
            FBSystem system;
            system.OnConnectionNotify.Remove(this, static_cast<FBCallback>(&Listener::OnNotify));
        }
    }
    std::vector<Heard> heard;
    // Set by a test that wants the handler list to change while it is being walked.
    bool removeSelfWhenHeard = false;
};

// Three numbers and a text share one owner. The destination b is an int fed by doubles, so each
// read also shows the conversion: 2.75 arrives as 2 and 7.5 as 7.
TEST(Sdk, ConnectedPropertiesReadTheNewestSourceAndRefuseLoopsAndMismatches) {
    FBComponent owner;
    FBProperty* a = owner.PropertyCreate("a", kFBPT_double, "", false);
    FBProperty* b = owner.PropertyCreate("b", kFBPT_int, "", false);
    FBProperty* c = owner.PropertyCreate("c", kFBPT_double, "", false);
    FBProperty* text = owner.PropertyCreate("text", kFBPT_charptr, "", false);
    double value = 2.75;
    a->SetData(&value);
    EXPECT_TRUE(b->ConnectSrc(a));
    int read = 0;
    b->GetData(&read, sizeof(read));
    EXPECT_EQ(read, 2) << "a number read as an int";
    value = 7.5;
    c->SetData(&value);
    // The connection to a stays in place beside this one, hence the count of two below; only the
    // value read moves to the later source.
    EXPECT_TRUE(b->ConnectSrc(c));
    b->GetData(&read, sizeof(read));
    EXPECT_EQ(read, 7) << "the newest source gives the value";
    EXPECT_EQ(b->GetSrcCount(), 2);

    // Needs b to be still connected to a. After DisconnectAllSrc the same call would close no loop
    // and would test nothing.
    EXPECT_FALSE(a->ConnectSrc(b)) << "a reads b, which reads a";
    EXPECT_FALSE(b->ConnectSrc(b));
    EXPECT_FALSE(text->ConnectSrc(a)) << "a number cannot feed a text";
    // Nothing was ever written to b itself, so once its sources are gone it reads 0 and not the
    // last 7: a value read through a connection is not stored in the destination.
    EXPECT_TRUE(b->DisconnectAllSrc());
    EXPECT_EQ(b->GetSrcCount(), 0);
    b->GetData(&read, sizeof(read));
    EXPECT_EQ(read, 0) << "its own value again";
}

// The destination belongs to the outer component and the source to the inner one, so the end of
// the inner scope destroys just the source's side of the connection.
TEST(Sdk, ASourceThatGoesAwayLeavesItsDestinationsUnconnected) {
    FBComponent owner;
    FBProperty* destination = owner.PropertyCreate("destination", kFBPT_int, "", false);
    {
        FBComponent source;
        FBProperty* from = source.PropertyCreate("from", kFBPT_int, "", false);
        ASSERT_TRUE(destination->ConnectSrc(from));
    }
    EXPECT_EQ(destination->GetSrcCount(), 0);
}

// One range is tried on both ways a value can come in: 0.0 written directly is held as 1.0, and
// 10.0 arriving from a source reads as 3.0.
TEST(Sdk, RangesClampWritesAndReadsThroughConnections) {
    FBComponent owner;
    FBProperty* ranged = owner.PropertyCreate("ranged", kFBPT_double, "", true);
    FBProperty* source = owner.PropertyCreate("source", kFBPT_double, "", false);
    ranged->SetMinMax(1.0, 3.0, true, true);
    double value = 0.0;
    ranged->SetData(&value);
    ranged->GetData(&value, sizeof(value));
    EXPECT_EQ(value, 1.0);
    value = 10.0;
    source->SetData(&value);
    ranged->ConnectSrc(source);
    ranged->GetData(&value, sizeof(value));
    EXPECT_EQ(value, 3.0);
    // The last flag switches the upper limit off while its number stays 3.0. The source still
    // holds the full 10.0, so the next read gives it whole: the clamp acted on the read and left
    // the source alone.
    ranged->SetMinMax(1.0, 3.0, true, false);
    ranged->GetData(&value, sizeof(value));
    EXPECT_EQ(value, 10.0) << "an inactive limit does not clamp";
}

TEST(Sdk, UnboundAndReadOnlyPropertiesRefuseWrites) {
    FBPropertyInt unbound;
    int value = 5;
    EXPECT_FALSE(unbound.SetData(&value));
    EXPECT_FALSE(unbound.GetData(&value, sizeof(value)));
    FBPlayerControl player;
    bool recording = true;
    EXPECT_TRUE(fbhost::IsReadOnly(player.IsRecording));
    EXPECT_FALSE(player.IsRecording.SetData(&recording));
    FBComponent owner;
    FBProperty* number = owner.PropertyCreate("number", kFBPT_double, "", false);
    char tooSmall[4];
    EXPECT_FALSE(number->GetData(tooSmall, sizeof(tooSmall)));
    EXPECT_EQ(owner.PropertyList.Find("number"), number);
    EXPECT_EQ(owner.PropertyList.Find("Number"), nullptr) << "names match exactly";
    EXPECT_EQ(owner.PropertyList.Find(nullptr), nullptr);
}

// The properties of owner in its list's order, as the list gives them.
std::vector<FBProperty*> Listed(const FBComponent& owner) {
    std::vector<FBProperty*> listed;
    for (int i = 0; i < fbhost::PropertyCount(owner); ++i) {
        listed.push_back(fbhost::PropertyAt(owner, i));
    }
    return listed;
}

TEST(Sdk, APropertyListKeepsItsOrderWhicheverPropertiesLeaveIt) {
    // Sizes around the few a list holds before it takes memory, and orders in which properties
    // go: each destroyed property leaves, the others keep their order.
    const struct {
        const char* what;
        std::vector<int> (*order)(int count);
    } orders[] = {
        {"oldest first",
         [](int count) {
             std::vector<int> order;
             for (int i = 0; i < count; ++i) {
                 order.push_back(i);
             }
             return order;
         }},
        {"newest first",
         [](int count) {
             std::vector<int> order;
             for (int i = count - 1; i >= 0; --i) {
                 order.push_back(i);
             }
             return order;
         }},
        {"from the middle outwards",
         [](int count) {
             std::vector<int> order;
             for (int step = 0; static_cast<int>(order.size()) < count; ++step) {
                 const int below = count / 2 - 1 - step / 2, above = count / 2 + step / 2;
                 order.push_back(step % 2 == 0 ? above : below);
             }
             return order;
         }},
        {"every other one, then the rest",
         [](int count) {
             std::vector<int> order;
             for (int start : {1, 0}) {
                 for (int i = start; i < count; i += 2) {
                     order.push_back(i);
                 }
             }
             return order;
         }},
    };
    for (int count : {1, 7, 8, 9, 10, 17, 40}) {
        for (const auto& order : orders) {
            SCOPED_TRACE(::testing::Message() << count << " properties, " << order.what);
            FBComponent owner;
            std::vector<FBProperty*> expected = Listed(owner); // its own come first
            std::vector<std::unique_ptr<FBPropertyInt>> properties;
            for (int i = 0; i < count; ++i) {
                properties.push_back(std::make_unique<FBPropertyInt>());
                const std::string name = "p" + std::to_string(i);
                properties.back()->CreateInternal(&owner, name.c_str(), nullptr, nullptr);
                EXPECT_EQ(owner.PropertyAdd(properties.back().get()),
                          static_cast<int>(expected.size()));
                expected.push_back(properties.back().get());
            }
            ASSERT_EQ(Listed(owner), expected);
            for (int index : order.order(count)) {
                expected.erase(
                    std::find(expected.begin(), expected.end(), properties[index].get()));
                properties[index].reset();
                ASSERT_EQ(Listed(owner), expected) << "once p" << index << " is gone";
            }
            EXPECT_EQ(fbhost::PropertyAt(owner, fbhost::PropertyCount(owner)), nullptr);
        }
    }
}

TEST(Sdk, APropertyIsListedOnceAndOnlyByItsOwner) {
    FBComponent owner;
    FBComponent other;
    auto first = std::make_unique<FBPropertyInt>();
    FBPropertyInt second, foreign, unbound;
    first->CreateInternal(&owner, "twin", nullptr, nullptr);
    second.CreateInternal(&owner, "twin", nullptr, nullptr);
    const int index = owner.PropertyAdd(first.get());
    EXPECT_EQ(owner.PropertyAdd(&second), index + 1);
    EXPECT_EQ(owner.PropertyAdd(first.get()), index) << "added again, it keeps its place";
    EXPECT_EQ(fbhost::PropertyCount(owner), index + 2);
    EXPECT_EQ(owner.PropertyList.Find("twin"), first.get()) << "the first of a name";

    foreign.CreateInternal(&other, "foreign", nullptr, nullptr);
    EXPECT_EQ(owner.PropertyAdd(&foreign), -1)
        << "it would stay in this list once destroyed, since it leaves only its owner's";
    EXPECT_EQ(owner.PropertyAdd(&unbound), -1);
    EXPECT_EQ(fbhost::PropertyCount(owner), index + 2);
    EXPECT_EQ(owner.PropertyList.Find("foreign"), nullptr);

    first.reset();
    EXPECT_EQ(owner.PropertyList.Find("twin"), &second) << "the other of the name, once it goes";
    EXPECT_EQ(fbhost::PropertyCount(owner), index + 1);
}

TEST(Sdk, ListChangesAreAnnouncedBeforeAndAfterWithTheListAsDestination) {
    Listener listener;
    FBComponent owner;
    auto* list =
        static_cast<FBPropertyListObject*>(owner.PropertyCreate("list", kFBPT_object, "", false));
    FBComponent* first = new FBComponent;
    FBComponent second;
    EXPECT_EQ(list->Add(first), 0);
    EXPECT_EQ(list->Add(&second), 1);
    EXPECT_EQ(list->Add(first), 0) << "a component is listed once";
    EXPECT_EQ(list->Add(nullptr), -1);
    ASSERT_EQ(listener.heard.size(), 4u);
    EXPECT_EQ(listener.heard[0].action, fbhost::kFBConnectSrc);
    EXPECT_EQ(listener.heard[1].action, kFBConnectedSrc);
    EXPECT_EQ(listener.heard[1].source, first);
    EXPECT_EQ(listener.heard[1].destination, list);

    listener.heard.clear();
    delete first; // leaves every list it was in
    EXPECT_EQ(list->GetCount(), 1);
    EXPECT_EQ(list->GetAt(0), &second);
    ASSERT_EQ(listener.heard.size(), 2u);
    EXPECT_EQ(listener.heard[0].action, fbhost::kFBDisconnectSrc);
    EXPECT_EQ(listener.heard[1].action, kFBDisconnectedSrc);

    listener.heard.clear();
    FBModel model("Model");
    FBPropertyBasicList& shaders = fbhost::ShadersOf(model);
    EXPECT_EQ(shaders.Add(&second), -1) << "a model's shader list takes shaders only";
    EXPECT_EQ(fbhost::ShadersOf(model).GetCount(), 0);
    EXPECT_TRUE(listener.heard.empty());
    list->RemoveAll();
    EXPECT_EQ(list->GetCount(), 0);
    EXPECT_EQ(listener.heard.size(), 2u);
    EXPECT_EQ(list->GetAt(0), nullptr);
}

TEST(Sdk, AHandlerRemovedDuringADispatchIsNotCalledAgain) {
    Listener first;
    Listener second;
    // Adding one entry dispatches twice. This listener leaves during the first dispatch and so
    // hears one; the other must neither be skipped in that dispatch nor lose the second.
    first.removeSelfWhenHeard = true;
    FBComponent owner;
    FBComponent entry;
    auto* list =
        static_cast<FBPropertyBasicList*>(owner.PropertyCreate("list", kFBPT_object, "", false));
    list->Add(&entry);
    EXPECT_EQ(first.heard.size(), 1u) << "removed itself while hearing the first of two";
    EXPECT_EQ(second.heard.size(), 2u);
    EXPECT_EQ(fbhost::ConnectionNotifyHandlerCount(&first), 0);
    EXPECT_EQ(fbhost::ConnectionNotifyHandlerCount(&second), 1);
    FBSystem system;
    // The pair is registered already, so the count stays at one and the single Remove in the
    // destructor is enough.
    system.OnConnectionNotify.Add(&second, static_cast<FBCallback>(&Listener::OnNotify));
    EXPECT_EQ(fbhost::ConnectionNotifyHandlerCount(&second), 1) << "added once";
}

// Hears every change of the properties of one owner, as the host's undo history does.
class ChangeLog : public fbhost::PropertyChangeObserver {
public:
    explicit ChangeLog(FBComponent* owner) : mOwner(owner) {
        fbhost::SetPropertyChangeObserver(this);
    }
    ~ChangeLog() override { fbhost::SetPropertyChangeObserver(nullptr); }
    bool Observes(FBProperty& property) override {
        return fbhost::PropertyOwner(property) == mOwner;
    }
    void Changed(const fbhost::PropertyChange& change) override { changes.push_back(change); }
    std::vector<fbhost::PropertyChange> changes;

private:
    FBComponent* mOwner;
};

// Reacts to its list's change as the HUD's timecode binding does: by writing another property.
class Binder : public Listener {
public:
    // Records first, so that heard.back() is the notification being handled. It answers only the
    // one sent after an entry was added to its list; the write to field therefore happens inside
    // the dispatch, before the list's own change is reported.
    void OnBind(HISender sender, HKEvent event) {
        OnNotify(sender, event);
        if (heard.back().destination == list && heard.back().action == kFBConnectedSrc) {
            int bound = 1;
            field->SetData(&bound);
        }
    }
    // The base constructor has registered OnNotify already. It is taken out first, or each
    // notification would be recorded twice, once directly and once through OnBind.
    Binder() {
        FBSystem system;
        system.OnConnectionNotify.Remove(this, static_cast<FBCallback>(&Listener::OnNotify));
        system.OnConnectionNotify.Add(this, static_cast<FBCallback>(&Binder::OnBind));
    }
    ~Binder() override {
        FBSystem system;
        system.OnConnectionNotify.Remove(this, static_cast<FBCallback>(&Binder::OnBind));
    }
    // Both are to be set before the list changes: the handler compares against list and writes
    // through field without checking it for null.
    FBProperty* list = nullptr;
    FBProperty* field = nullptr;
};

TEST(Sdk, ChangesReachTheHostsObserverWithTheirValuesBeforeAndAfter) {
    FBComponent owner;
    FBComponent other;
    FBProperty* number = owner.PropertyCreate("number", kFBPT_double, "", true);
    FBProperty* text = owner.PropertyCreate("text", kFBPT_charptr, "", false);
    FBProperty* elsewhere = other.PropertyCreate("elsewhere", kFBPT_int, "", false);
    auto* list =
        static_cast<FBPropertyBasicList*>(owner.PropertyCreate("list", kFBPT_object, "", false));
    number->SetMinMax(0.0, 10.0, true, true);
    Binder binder;
    binder.list = list;
    binder.field = owner.PropertyCreate("field", kFBPT_int, "", false);
    FBComponent entry;
    // Created after the properties, so that the log holds only what the writes below do.
    ChangeLog log(&owner);

    double value = 12.5;
    // Stored as 10, the upper limit. The second write clamps to 10 as well, which is why the two
    // calls make one change.
    number->SetData(&value);
    number->SetData(&value); // holds 10 already: no change
    const char* words = "words";
    text->SetData(&words);
    int ignored = 3;
    elsewhere->SetData(&ignored); // not observed
    // Makes two entries, the binding's write to field and then the list itself. With the number,
    // the text and the RemoveAll that follows, the log comes to five.
    list->Add(&entry);
    list->RemoveAll();

    ASSERT_EQ(log.changes.size(), 5u);
    // A number is held as its raw bytes, so the expected value is built from the eight bytes of a
    // double.
    fbhost::HeldValue ten;
    value = 10.0;
    ten.raw.assign(reinterpret_cast<unsigned char*>(&value),
                   reinterpret_cast<unsigned char*>(&value) + sizeof(value));
    EXPECT_EQ(log.changes[0].property, number);
    EXPECT_EQ(log.changes[0].after, ten) << "the value as stored, clamped";
    EXPECT_EQ(log.changes[1].property, text);
    EXPECT_EQ(log.changes[1].before.text, "");
    EXPECT_EQ(log.changes[1].after.text, "words");
    EXPECT_EQ(log.changes[2].property, binder.field) << "the binding's answer, reported first";
    EXPECT_TRUE(log.changes[2].inNotification);
    EXPECT_EQ(log.changes[3].property, list) << "once announced";
    EXPECT_FALSE(log.changes[3].inNotification);
    EXPECT_TRUE(log.changes[3].before.entries.empty());
    EXPECT_EQ(log.changes[3].after.entries, std::vector<FBComponent*>{&entry});
    EXPECT_EQ(log.changes[4].after.entries, std::vector<FBComponent*>{});

    // Values given back go through the property's own calls: the list announces its change,
    // the number clamps.
    const std::size_t heard = binder.heard.size();
    // Adds the entry back, which is announced before and after like any other addition; hence two
    // more notifications.
    ASSERT_TRUE(fbhost::SetHeldValue(*list, log.changes[3].after));
    EXPECT_EQ(list->GetAt(0), &entry);
    EXPECT_EQ(binder.heard.size(), heard + 2);
    ASSERT_TRUE(fbhost::SetHeldValue(*text, log.changes[1].before));
    EXPECT_EQ(fbhost::HeldValueOf(*text).text, "");
    fbhost::HeldValue twenty;
    value = 20.0;
    twenty.raw.assign(reinterpret_cast<unsigned char*>(&value),
                      reinterpret_cast<unsigned char*>(&value) + sizeof(value));
    // Only the number's own range can turn the twenty into ten, so the comparison shows that
    // giving back a value does not bypass the clamp.
    ASSERT_TRUE(fbhost::SetHeldValue(*number, twenty));
    EXPECT_EQ(fbhost::HeldValueOf(*number), ten);
    EXPECT_FALSE(fbhost::SetHeldValue(*number, log.changes[1].after)) << "a text for a number";
}

TEST(Sdk, TimesSplitIntoFramesOfTheDefaultMode) {
    const FBTime time = fbhost::TimeOfFrame(45);
    EXPECT_EQ(time.GetFrame(), 45);
    EXPECT_EQ(time.GetMilliSeconds(), 1500) << "30 frames a second by default";
    int h, m, s, f, field, ms;
    fbhost::TimeOf(1, 2, 3, 29).GetTime(h, m, s, f, field, ms);
    EXPECT_EQ(h * 1000000 + m * 10000 + s * 100 + f, 1020329);
    const FBTime second = fbhost::TimeOf(0, 0, 1, 0);
    fbhost::SetDefaultTimeMode(fbhost::TimeMode::Frames25);
    EXPECT_EQ(second.GetFrame(), 25) << "a time is read in the rate of the moment";
    fbhost::SetDefaultTimeMode(fbhost::TimeMode::Frames30);
    const FBTime negative = fbhost::TimeOfFrame(-12);
    EXPECT_EQ(negative.GetFrame(), -12);
    EXPECT_EQ(FBTime(fbhost::TicksOf(negative) + 1).GetFrame(), -12)
        << "a time's frame is the one it is in";
    fbhost::SetDefaultTimeMode(fbhost::TimeMode::Frames24);
    EXPECT_EQ(fbhost::TimeOf(0, 0, 2, 0).GetFrame(), 48);
    fbhost::SetDefaultTimeMode(fbhost::TimeMode::Frames30);
}

TEST(Sdk, TimecodesAreThreeDoublesAndKeepTheirValueForImpossibleFields) {
    FBTimeCode timecode(FBTimeCode::NTSC_DROP);
    ASSERT_TRUE(fbhost::IsTimeCode(1, 2, 5, 12.5f));
    timecode.SetTimeCode(1, 2, 5, 12.5f);
    double raw[3];
    std::memcpy(raw, &timecode, sizeof(raw));
    EXPECT_EQ(raw[0], 3725.0);
    EXPECT_EQ(raw[1], 12.5);
    const struct {
        int hour, minute, second;
        float frame;
    } impossible[] = {{0, 60, 0, 0}, {0, 0, 60, 0}, {-1, 0, 0, 0}, {0, -1, 0, 0}, {0, 0, 0, -1}};
    for (const auto& fields : impossible) {
        SCOPED_TRACE(::testing::Message() << fields.hour << ":" << fields.minute << ":"
                                          << fields.second << ":" << fields.frame);
        EXPECT_FALSE(fbhost::IsTimeCode(fields.hour, fields.minute, fields.second, fields.frame));
        timecode.SetTimeCode(fields.hour, fields.minute, fields.second, fields.frame);
        EXPECT_EQ(fbhost::SecondsOf(timecode), 3725.0) << "impossible fields change nothing";
        EXPECT_EQ(fbhost::FrameOf(timecode), 12.5);
    }
}

} // namespace
