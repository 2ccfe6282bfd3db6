// Binding the character and camera timecodes to scene objects, and keeping each group's fields
// and timecode in step on every drawing pass.

#include <gtest/gtest.h>

#include "hud_host.h"
#include "message_capture.h"

using namespace ORSDK2015;

using namespace testing_support;

namespace {

class Timecodes : public ::testing::Test {
protected:
    void SetUp() override {
        host = StartHost(64, 64);
        hud = CreateHud(*host);
        device = new FBDevice("Reader");
        fbhost::Scene().Devices.Add(device);
    }

    // The property goes on whatever device points to at the time of the call, so a test that
    // reassigns device redirects this helper too. The returned pointer lets a test check by
    // identity which property was bound.
    FBProperty* AddTimecode(const char* name, int h, int m, int s, float frame) {
        FBProperty* property = device->PropertyCreate(name, kFBPT_TimeCode, "", false, true);
        FBTimeCode value;
        value.SetTimeCode(h, m, s, frame);
        property->SetData(&value);
        return property;
    }

    FBProperty* AddInt(const char* name, int value) {
        FBProperty* property = device->PropertyCreate(name, kFBPT_int, "", false, true);
        property->SetData(&value);
        return property;
    }

    FBPropertyListObject& CharacterSources() {
        return static_cast<FBPropertyListObject&>(Property(*hud, "Character Timecode Source"));
    }

    // The fields are joined without padding, so 1:02:05:12 reads "1 2 5 12", while the timecode
    // property's own text has two digits per part.
    std::string CharacterFields() {
        return Get(*hud, "Character Hour") + " " + Get(*hud, "Character Minute") + " " +
               Get(*hud, "Character Second") + " " + Get(*hud, "Character Frame");
    }

    std::unique_ptr<hostkit::Host> host;
    FBShader* hud = nullptr;
    FBDevice* device = nullptr;
};

TEST_F(Timecodes, TheFirstNameFoundWinsAndIsAnnounced) {
    const char* names[] = {"master", "amc:timecode", "Timecode", "timecode", "TimeCode"};
    for (int first = 0; first < 5; ++first) {
        SCOPED_TRACE(names[first]);
        // An object carrying its winning name and every later one.
        const std::string objectName = "Reader " + std::to_string(first);
        device = new FBDevice(objectName.c_str());
        fbhost::Scene().Devices.Add(device);
        FBProperty* winner = nullptr;
        for (int i = 4; i >= first; --i) {
            FBProperty* added = AddTimecode(names[i], 1, 0, 0, 0);
            if (i == first) {
                winner = added;
            }
        }
        MessageCapture capture;
        Set(*hud, "Character Timecode Source", objectName);
        EXPECT_EQ(capture.Texts(), std::vector<std::string>{std::string("Connecting to '") +
                                                            names[first] + "' timecode property"});
        ASSERT_EQ(Property(*hud, "Character Timecode").GetSrcCount(), 1);
        EXPECT_EQ(fbhost::SourceAt(Property(*hud, "Character Timecode"), 0), winner);
        EXPECT_TRUE(fbhost::IsAnimated(Animatable(*hud, "Character Timecode")));
        EXPECT_EQ(Property(*hud, "Character Hour").GetSrcCount(), 0);
    }
}

TEST_F(Timecodes, SecondsAndFrameOfTheBoundTimecodeSplitIntoTheFields) {
    FBProperty* master = AddTimecode("master", 0, 0, 0, 0);
    Set(*hud, "Character Timecode Source", "Reader");
    const struct {
        int h, m, s;
        float frame;
        const char* fields;
    } cases[] = {
        {1, 2, 5, 12.0f, "1 2 5 12"}, // 3725 seconds
        {25, 1, 1, 0.0f, "25 1 1 0"}, // 90061 seconds: hours do not wrap at 24
        {0, 0, 0, 23.9f, "0 0 0 23"}, // frames are cut toward zero
    };
    for (const auto& c : cases) {
        FBTimeCode value;
        value.SetTimeCode(c.h, c.m, c.s, c.frame);
        master->SetData(&value);
        // The binding is made once, before the loop; a new value in the source reaches the fields
        // through this pass.
        host->DrawPass();
        EXPECT_EQ(CharacterFields(), c.fields);
    }
    EXPECT_EQ(Get(*hud, "Character Timecode"), "00:00:00:23") << "reads its source";
}

TEST_F(Timecodes, FourFieldsBindWhenNoTimecodePropertyIsFound) {
    FBProperty* hour = AddInt("TCHour", 14);
    AddInt("TCMinute", 32);
    AddInt("TCSecond", 7);
    AddInt("TCFrame", 18);
    MessageCapture capture;
    Set(*hud, "Character Timecode Source", "Reader");
    EXPECT_EQ(capture.Texts(), std::vector<std::string>{
                                   "Connecting to 'TCHour, TCMinute, TCSecond, TCFRame' timecode "
                                   "properties"});
    EXPECT_EQ(Property(*hud, "Character Timecode").GetSrcCount(), 0);
    ASSERT_EQ(Property(*hud, "Character Hour").GetSrcCount(), 1);
    EXPECT_EQ(fbhost::SourceAt(Property(*hud, "Character Hour"), 0), hour);
    EXPECT_TRUE(fbhost::IsAnimated(Animatable(*hud, "Character Frame")));
    host->DrawPass();
    EXPECT_EQ(CharacterFields(), "14 32 7 18");
    EXPECT_EQ(Get(*hud, "Character Timecode"), "14:32:07:18");
    // The source's fields lead: a change there is seen on the next pass.
    int later = 15;
    hour->SetData(&later);
    host->DrawPass();
    EXPECT_EQ(Get(*hud, "Character Timecode"), "15:32:07:18");
    EXPECT_EQ(Get(*hud, "Camera Timecode"), "00:00:00:00") << "the camera group is its own";
}

TEST_F(Timecodes, AMissingTCFrameLeavesTheGroupUnboundAtZero) {
    Set(*hud, "Character Hour", "3");
    AddInt("TCHour", 1);
    AddInt("TCMinute", 2);
    AddInt("TCSecond", 3);
    MessageCapture capture;
    Set(*hud, "Character Timecode Source", "Reader");
    EXPECT_EQ(capture.Texts().size(), 1u) << "the four-field message comes first";
    EXPECT_EQ(Property(*hud, "Character Timecode").GetSrcCount(), 0);
    EXPECT_EQ(Property(*hud, "Character Hour").GetSrcCount(), 0);
    EXPECT_EQ(CharacterFields(), "0 0 0 0");
}

TEST_F(Timecodes, ClearingTheSourceResetsTheGroup) {
    AddTimecode("master", 10, 0, 0, 5);
    Set(*hud, "Character Timecode Source", "Reader");
    host->DrawPass();
    EXPECT_EQ(CharacterFields(), "10 0 0 5");
    Set(*hud, "Character Timecode Source", "");
    EXPECT_EQ(CharacterSources().GetCount(), 0);
    EXPECT_EQ(Property(*hud, "Character Timecode").GetSrcCount(), 0);
    EXPECT_EQ(CharacterFields(), "0 0 0 0");
    EXPECT_EQ(Get(*hud, "Character Timecode"), "00:00:00:00");
}

TEST_F(Timecodes, OnlyConnectedAndDisconnectedNotificationsOfTheListBind) {
    // The list holds the object before it has a timecode: the group stays unbound.
    Set(*hud, "Character Timecode Source", "Reader");
    AddTimecode("master", 2, 0, 0, 0);
    for (int action = fbhost::kFBSelect; action <= fbhost::kFBDestroy; ++action) {
        if (action == kFBConnectedSrc || action == kFBDisconnectedSrc) {
            continue;
        }
        fbhost::RaiseConnectionNotify(static_cast<FBConnectionAction>(action), device,
                                      &CharacterSources());
        EXPECT_EQ(Property(*hud, "Character Timecode").GetSrcCount(), 0) << "action " << action;
    }
    // Another destination, even with the right action, is not this group's.
    fbhost::RaiseConnectionNotify(kFBConnectedSrc, device, &fbhost::Scene().Devices);
    EXPECT_EQ(Property(*hud, "Character Timecode").GetSrcCount(), 0);
    fbhost::RaiseConnectionNotify(kFBConnectedSrc, device, &CharacterSources());
    EXPECT_EQ(Property(*hud, "Character Timecode").GetSrcCount(), 1);
    EXPECT_EQ(Property(*hud, "Camera Timecode").GetSrcCount(), 0);
}

// A second object added to the list binds the group to its first entry again: a connection to
// the source it already reads from changes no count, and the binding stays.
TEST_F(Timecodes, AnotherObjectAddedToTheListKeepsTheBindingToTheFirst) {
    FBProperty* timecode = AddTimecode("master", 1, 2, 5, 12);
    Set(*hud, "Character Timecode Source", "Reader");
    ASSERT_EQ(Property(*hud, "Character Timecode").GetSrcCount(), 1);
    FBDevice* other = new FBDevice("Other");
    fbhost::Scene().Devices.Add(other);
    CharacterSources().Add(other);
    ASSERT_EQ(CharacterSources().GetCount(), 2);
    ASSERT_EQ(Property(*hud, "Character Timecode").GetSrcCount(), 1);
    EXPECT_EQ(fbhost::SourceAt(Property(*hud, "Character Timecode"), 0), timecode);
    host->DrawPass();
    EXPECT_EQ(CharacterFields(), "1 2 5 12");
}

TEST_F(Timecodes, UnboundFieldsComposeTheTimecodeOnTheNextPass) {
    Set(*hud, "Camera Hour", "10");
    Set(*hud, "Camera Minute", "20");
    Set(*hud, "Camera Second", "30");
    Set(*hud, "Camera Frame", "5");
    EXPECT_EQ(Get(*hud, "Camera Timecode"), "00:00:00:00");
    host->DrawPass();
    EXPECT_EQ(Get(*hud, "Camera Timecode"), "10:20:30:05");
    FBTimeCode composed;
    ASSERT_TRUE(Property(*hud, "Camera Timecode").GetData(&composed, sizeof(composed)));
    EXPECT_EQ(fbhost::RateCodeOf(composed), FBTimeCode::NTSC_DROP);
}

TEST_F(Timecodes, ANameThatIsNoTimecodePropertyIsPassedOver) {
    // "master" comes first by name but holds a Boolean; the timecode is "Timecode".
    device->PropertyCreate("master", kFBPT_bool, "", false, true);
    FBProperty* timecode = AddTimecode("Timecode", 1, 2, 5, 12);
    MessageCapture capture;
    Set(*hud, "Character Timecode Source", "Reader");
    EXPECT_EQ(capture.Texts(),
              std::vector<std::string>{"Connecting to 'Timecode' timecode property"});
    ASSERT_EQ(Property(*hud, "Character Timecode").GetSrcCount(), 1);
    EXPECT_EQ(fbhost::SourceAt(Property(*hud, "Character Timecode"), 0), timecode);
    host->DrawPass();
    EXPECT_EQ(CharacterFields(), "1 2 5 12");
}

TEST_F(Timecodes, WithNoTimecodePropertyAmongTheNamesTheFourFieldsBind) {
    AddInt("master", 7);
    AddInt("TCHour", 14);
    AddInt("TCMinute", 32);
    AddInt("TCSecond", 7);
    AddInt("TCFrame", 18);
    MessageCapture capture;
    Set(*hud, "Character Timecode Source", "Reader");
    EXPECT_EQ(capture.Texts(), std::vector<std::string>{
                                   "Connecting to 'TCHour, TCMinute, TCSecond, TCFRame' timecode "
                                   "properties"});
    EXPECT_EQ(Property(*hud, "Character Timecode").GetSrcCount(), 0);
    host->DrawPass();
    EXPECT_EQ(Get(*hud, "Character Timecode"), "14:32:07:18");
}

TEST_F(Timecodes, FourFieldsOfWhichOneCannotFeedItsFieldLeaveTheGroupUnbound) {
    AddInt("TCHour", 14);
    AddInt("TCMinute", 32);
    AddInt("TCSecond", 7);
    device->PropertyCreate("TCFrame", kFBPT_charptr, "", false, true);
    Set(*hud, "Character Timecode Source", "Reader");
    for (const char* field :
         {"Character Hour", "Character Minute", "Character Second", "Character Frame"}) {
        EXPECT_EQ(Property(*hud, field).GetSrcCount(), 0) << field;
    }
    host->DrawPass();
    EXPECT_EQ(CharacterFields(), "0 0 0 0");
}

TEST_F(Timecodes, FieldsThatMakeNoTimecodeKeepTheLastGoodOne) {
    Set(*hud, "Character Hour", "10");
    Set(*hud, "Character Minute", "20");
    Set(*hud, "Character Second", "30");
    Set(*hud, "Character Frame", "5");
    host->DrawPass();
    ASSERT_EQ(Get(*hud, "Character Timecode"), "10:20:30:05");
    const struct {
        const char* field;
        const char* value;
    } refused[] = {{"Character Minute", "75"},
                   {"Character Second", "60"},
                   {"Character Hour", "-1"},
                   {"Character Frame", "-3"}};
    for (const auto& c : refused) {
        SCOPED_TRACE(std::string(c.field) + "=" + c.value);
        // The good value is saved and put back after each case, so every refusal comes from one
        // field only. Without that, the minute of 75 would still be there and hide whether a
        // second of 60 is refused.
        const std::string kept = Get(*hud, c.field);
        Set(*hud, c.field, c.value);
        host->DrawPass();
        EXPECT_EQ(Get(*hud, "Character Timecode"), "10:20:30:05");
        Set(*hud, c.field, kept);
    }
    // A valid change after the refusals must get through, which shows the kept timecode isn't
    // frozen.
    Set(*hud, "Character Minute", "21");
    host->DrawPass();
    EXPECT_EQ(Get(*hud, "Character Timecode"), "10:21:30:05");
}

} // namespace
