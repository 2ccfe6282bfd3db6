// The shader's 77 properties of its first release and the 6 added since, as the host shows them
// after creation.

#include <gtest/gtest.h>

#include <cstring>

#include "hud_host.h"

using namespace ORSDK2015;

using namespace testing_support;

namespace {

enum Kind {
    AnimBool,
    AnimInt,
    AnimNumber,
    AnimColour,
    AnimTimecode,
    Text,
    Int,
    ObjectList,
    ReadOnlyText, // shown by the host, set by the shader alone
    ReadOnlyInt,
};

struct Expected {
    const char* name;
    Kind kind;
    const char* value; // as zrhud-host prints it
};

// In creation order.
const Expected kProperties[] = {
    {"Show Labels", AnimBool, "true"},
    {"Show Timeline", AnimBool, "true"},
    {"In Frame", AnimInt, "0"},
    {"Out Frame", AnimInt, "0"},
    {"Show FQN", AnimBool, "true"},
    {"FQN", Text, "999_00A_001_0A01_X1_PC001_AV001"},
    {"Show Slate", AnimBool, "false"},
    {"Slate", Text, "999A1"},
    {"Show FPS", AnimBool, "false"},
    {"Saving", AnimBool, "false"},
    {"Standby", AnimBool, "false"},
    {"Show Reticle", AnimBool, "false"},
    {"Reticle Bound Property", Text, "ShowCrosshair"},
    {"Save Message", Text, "Saving..."},
    {"Aspect", AnimNumber, "2.35"},
    {"Show Focal Length", AnimBool, "true"},
    {"Show Camera Name", AnimBool, "false"},
    {"Show Interoccular", AnimBool, "false"},
    {"Interoccular", AnimNumber, "0"},
    {"Show Convergence", AnimBool, "false"},
    {"Convergence", AnimNumber, "0"},
    {"Show Scene Frame", AnimBool, "true"},
    {"Show Scene Timecode", AnimBool, "true"},
    {"Show Character Timecode", AnimBool, "true"},
    {"Character Timecode Source", ObjectList, ""},
    {"Character Hour", AnimInt, "0"},
    {"Character Minute", AnimInt, "0"},
    {"Character Second", AnimInt, "0"},
    {"Character Frame", AnimInt, "0"},
    {"Character Timecode", AnimTimecode, "00:00:00:00"},
    {"Show Camera Timecode", AnimBool, "true"},
    {"Camera Timecode Source", ObjectList, ""},
    {"Camera Hour", AnimInt, "0"},
    {"Camera Minute", AnimInt, "0"},
    {"Camera Second", AnimInt, "0"},
    {"Camera Frame", AnimInt, "0"},
    {"Camera Timecode", AnimTimecode, "00:00:00:00"},
    {"Show Value 1", AnimBool, "false"},
    {"Value 1", AnimNumber, "0"},
    {"Value 1 Label", Text, "Value 1"},
    {"Show Value 2", AnimBool, "false"},
    {"Value 2", AnimNumber, "0"},
    {"Value 2 Label", Text, "Value 2"},
    {"Bloop Light Duration", AnimInt, "12"},
    {"Reticle Color", AnimColour, "1,0,0,0.9"},
    {"Reticle Size", AnimInt, "50"},
    {"Show Marker 1", AnimBool, "false"},
    {"Marker 1 Name", Text, ""},
    {"Marker 1 Frame", AnimInt, "0"},
    {"Show Marker 2", AnimBool, "false"},
    {"Marker 2 Name", Text, ""},
    {"Marker 2 Frame", AnimInt, "0"},
    {"Show Marker 3", AnimBool, "false"},
    {"Marker 3 Name", Text, ""},
    {"Marker 3 Frame", AnimInt, "0"},
    {"Show Marker 4", AnimBool, "false"},
    {"Marker 4 Name", Text, ""},
    {"Marker 4 Frame", AnimInt, "0"},
    {"Mask Color", AnimColour, "0,0,0,0.75"},
    {"Font Color", AnimColour, "1,1,1,1"},
    {"Timeline Offset", Int, "90"},
    {"Focal Length Offset", Int, "10"},
    {"Camera Name Offset", Int, "200"},
    {"Interoccular Offset", Int, "200"},
    {"Convergence Offset", Int, "400"},
    {"FQN Offset", Int, "600"},
    {"Slate Offset", Int, "1400"},
    {"Frame Offset", Int, "10"},
    {"Scene TC Offset", Int, "200"},
    {"Character TC Offset", Int, "500"},
    {"Camera TC Offset", Int, "800"},
    {"Status Offset", Int, "1700"},
    {"Value 1 Offset X", Int, "1200"},
    {"Value 1 Offset Y", Int, "24"},
    {"Value 2 Offset X", Int, "1450"},
    {"Value 2 Offset Y", Int, "24"},
    {"FPS Offset", Int, "1600"},
    // Added since, after the first 77.
    {"HUD Scale", AnimNumber, "1"},
    {"Keep On Screen", AnimBool, "false"},
    {"Timecode Tolerance", Int, "-1"},
    {"Drift Color", AnimColour, "1,0.75,0,1"},
    {"Last Bloop Frame", ReadOnlyInt, "0"},
    {"Last Bloop Timecode", ReadOnlyText, ""},
};
const int kCount = static_cast<int>(sizeof(kProperties) / sizeof(kProperties[0]));

FBPropertyType TypeOf(Kind kind) {
    switch (kind) {
    case AnimBool:
        return kFBPT_bool;
    case AnimInt:
    case Int:
    case ReadOnlyInt:
        return kFBPT_int;
    case AnimNumber:
        return kFBPT_double;
    case AnimColour:
        return kFBPT_ColorRGBA;
    case AnimTimecode:
        return kFBPT_TimeCode;
    case Text:
    case ReadOnlyText:
        return kFBPT_charptr;
    case ObjectList:
        return kFBPT_object;
    }
    return kFBPT_unknown;
}

// An empty result means "not animatable": the table test derives the expected IsAnimatable from
// its length. Text, Int and ObjectList end up in the default, and so would a new animated kind
// until it gets a case here.
const char* DataTypeOf(Kind kind) {
    switch (kind) {
    case AnimBool:
        return "Bool";
    case AnimInt:
        return "Integer";
    case AnimNumber:
        return "Number";
    case AnimColour:
        return "ColorAndAlpha";
    case AnimTimecode:
        return "TimeCode";
    default:
        return "";
    }
}

class Properties : public ::testing::Test {
protected:
    void SetUp() override {
        host = StartHost(64, 64);
        hud = CreateHud(*host);
        ASSERT_NE(hud, nullptr);
    }
    std::unique_ptr<hostkit::Host> host;
    FBShader* hud = nullptr;
};

TEST_F(Properties, AllInOrderWithTheirKindsAndDefaults) {
    // The component's name and the shader base's two come first.
    ASSERT_EQ(kCount, 77 + 6);
    ASSERT_EQ(fbhost::PropertyCount(*hud), 3 + kCount);
    EXPECT_STREQ(fbhost::PropertyName(*fbhost::PropertyAt(*hud, 0)), "Name");
    EXPECT_STREQ(fbhost::PropertyName(*fbhost::PropertyAt(*hud, 1)), "Enable");
    EXPECT_EQ(Get(*hud, "Enable"), "true");
    EXPECT_STREQ(fbhost::PropertyName(*fbhost::PropertyAt(*hud, 2)), "Rendering Pass");
    EXPECT_EQ(Get(*hud, "Rendering Pass"), "512");
    for (int i = 0; i < kCount; ++i) {
        const Expected& expected = kProperties[i];
        FBProperty* property = fbhost::PropertyAt(*hud, 3 + i);
        SCOPED_TRACE(expected.name);
        EXPECT_STREQ(fbhost::PropertyName(*property), expected.name);
        EXPECT_EQ(property->GetPropertyType(), TypeOf(expected.kind));
        EXPECT_EQ(hostkit::FormatPropertyValue(*property), expected.value);
        const bool animatable = std::strlen(DataTypeOf(expected.kind)) > 0;
        EXPECT_EQ(fbhost::IsAnimatable(*property), animatable);
        EXPECT_EQ(fbhost::IsReadOnly(*property),
                  expected.kind == ReadOnlyText || expected.kind == ReadOnlyInt);
        if (animatable) {
            EXPECT_STREQ(fbhost::DataTypeNameOf(*property), DataTypeOf(expected.kind));
        }
        EXPECT_EQ(hud->PropertyList.Find(expected.name, true), property) << "names are unique";
    }
}

TEST_F(Properties, OnlyAspectHasARangeAndTheHostClampsToIt) {
    for (int i = 0; i < fbhost::PropertyCount(*hud); ++i) {
        FBProperty* property = fbhost::PropertyAt(*hud, i);
        const bool isAspect = std::strcmp(fbhost::PropertyName(*property), "Aspect") == 0;
        EXPECT_EQ(fbhost::RangeOf(*property).minClamp, isAspect) << fbhost::PropertyName(*property);
        EXPECT_EQ(fbhost::RangeOf(*property).maxClamp, isAspect) << fbhost::PropertyName(*property);
    }
    FBProperty& aspect = Property(*hud, "Aspect");
    EXPECT_EQ(fbhost::RangeOf(aspect).min, 1.0);
    EXPECT_EQ(fbhost::RangeOf(aspect).max, 3.0);
    Set(*hud, "Aspect", "0.5");
    EXPECT_EQ(Get(*hud, "Aspect"), "1");
    Set(*hud, "Aspect", "5");
    EXPECT_EQ(Get(*hud, "Aspect"), "3");
}

TEST_F(Properties, MarkerPatternsYieldSlotsOneToFourWithEmptyNotNullNames) {
    int markerProperties = 0;
    for (int i = 0; i < fbhost::PropertyCount(*hud); ++i) {
        const std::string name = fbhost::PropertyName(*fbhost::PropertyAt(*hud, i));
        if (name.find("Marker") != std::string::npos) {
            ++markerProperties;
            EXPECT_EQ(name.find('0'), std::string::npos) << name;
            EXPECT_EQ(name.find('5'), std::string::npos) << name;
        }
    }
    EXPECT_EQ(markerProperties, 12);
    for (int slot = 0; slot < 4; ++slot) {
        const std::string number = std::to_string(slot + 1);
        EXPECT_EQ(Property(*hud, "Marker " + number + " Frame").GetPropertyType(), kFBPT_int);
        EXPECT_EQ(Property(*hud, "Show Marker " + number).GetPropertyType(), kFBPT_bool);
        FBProperty& name = Property(*hud, "Marker " + number + " Name");
        ASSERT_EQ(name.GetPropertyType(), kFBPT_charptr);
        const char* text = nullptr;
        ASSERT_TRUE(name.GetData(&text, sizeof(text)));
        ASSERT_NE(text, nullptr);
        EXPECT_STREQ(text, "");
    }
}

TEST_F(Properties, TheSourceListsAreObjectLists) {
    for (const char* name : {"Character Timecode Source", "Camera Timecode Source"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(dynamic_cast<FBPropertyListObject*>(&Property(*hud, name)), nullptr);
    }
}

} // namespace
