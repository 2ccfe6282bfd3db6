// What the overlay pass takes from the host and prints: the camera's focal length and name, the
// redraw rate, the scene frame, values too long for the text buffer, and a call without model
// information, which must draw and change nothing.
//
// Printed values are checked against the same text drawn by an item that shows a text as it is
// (the FQN), or by a free value, at the same place: equal pictures mean equal texts.

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gl_state.h"
#include "hud_scene.h"

using namespace ORSDK2015;

using namespace testing_support;

namespace {

class Overlay : public HudScene {
protected:
    // 72 rows put the top row's baseline (h - 48) on the bottom row's (24), so that an item of
    // either row can be compared with the FQN.
    void Start(int width = 640, int height = 72) {
        HudScene::Start(width, height);
        camera = host->Camera();
        Set(*hud, "Show Labels", "false");
    }

    // One pass with the named item alone at x = 30.
    Framebuffer DrawItem(const char* shown, const char* offset) {
        Set(*hud, shown, "true");
        Set(*hud, offset, "30");
        const Framebuffer pixels = Draw();
        Set(*hud, shown, "false");
        return pixels;
    }

    Framebuffer DrawFqn(const std::string& text) {
        Set(*hud, "FQN", text);
        return DrawItem("Show FQN", "FQN Offset");
    }

    FBCamera* camera = nullptr;
};

// Half a film dimension over the tangent of half the view that it spans, in millimetres.
double FromView(double inches, double degrees) {
    return inches * 25.4 / 2 / std::tan(degrees / 2 * M_PI / 180);
}

// The focal length as the item prints it ("%0.01f"), worked out in single precision.
std::string PrintedFocalLength(double millimetres) {
    char text[32];
    std::snprintf(text, sizeof(text), "%0.1f",
                  static_cast<double>(static_cast<float>(millimetres)));
    return text;
}

TEST_F(Overlay, TheFocalLengthFollowsTheApertureModeInSinglePrecision) {
    Start();
    // Film back, views and lens all disagree, so every mode gives its own result.
    camera->FilmSizeWidth = 0.980;
    camera->FilmSizeHeight = 0.612;
    camera->FieldOfView = 27.0;
    camera->FieldOfViewX = 41.3;
    const struct {
        int mode;
        double lens;
        double expected;
    } cases[] = {
        {0, 35.2, FromView(0.612, 27.0)},
        {1, 35.2, FromView(0.980, 27.0)},
        {2, 35.2, FromView(0.980, 41.3)},
        {3, 35.2, 35.2},
        // Printed from double precision this would read 10.7.
        {3, 10.749999999, 10.749999999},
        {4, 35.2, FromView(0.980, 53.3333)}, // any other mode: the film width spans 53.3333 degrees
        {-1, 35.2, FromView(0.980, 53.3333)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // As a whole number: 4 and -1 are no values of the enumeration.
        int mode = c.mode;
        camera->ApertureMode.SetData(&mode);
        camera->FocalLength = c.lens;
        const Framebuffer printed = DrawItem("Show Focal Length", "Focal Length Offset");
        EXPECT_GT(CountDrawn(printed), 0);
        EXPECT_TRUE(SamePicture(printed, DrawFqn(PrintedFocalLength(c.expected))))
            << "not " << PrintedFocalLength(c.expected);
    }
    EXPECT_EQ(PrintedFocalLength(10.749999999), "10.8");
}

TEST_F(Overlay, WithoutACurrentCameraTheLastFocalLengthAndNameStay) {
    Start(640, 120);
    camera->ApertureMode = kFBApertureFocalLength;
    camera->FocalLength = 50.0;
    Set(*camera, "Name", "Hero");
    Set(*hud, "Show Focal Length", "true");
    Set(*hud, "Show Camera Name", "true");
    const Framebuffer withCamera = Draw();

    fbhost::Renderer().CurrentCamera = nullptr;
    camera->FocalLength = 70.0;
    Set(*camera, "Name", "Other");
    const Framebuffer withoutCamera = Draw();
    fbhost::Renderer().CurrentCamera = camera;
    EXPECT_TRUE(SamePicture(withoutCamera, withCamera));
    EXPECT_FALSE(SamePicture(Draw(), withCamera)) << "the camera again: 70.0, Other";
}

TEST_F(Overlay, TheSceneFrameIsPrintedWithItsSignInFivePlaces) {
    Start();
    const struct {
        int frame;
        const char* printed;
    } cases[] = {{-12, "-0012"},   {-1, "-0001"},      {0, "00000"},       {137, "00137"},
                 {99999, "99999"}, {100000, "100000"}, {123456, "123456"}, {-123456, "-123456"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        host->SetFrame(c.frame);
        const Framebuffer frame = DrawItem("Show Scene Frame", "Frame Offset");
        EXPECT_GT(CountDrawn(frame), 0);
        EXPECT_TRUE(SamePicture(frame, DrawFqn(c.printed)));
    }
}

TEST_F(Overlay, TheFrameRateIsZeroUntilAPeriodIsMeasuredThenItsRate) {
    Start();
    // The same texts as free values, "%0.1f" like the rate's "%0.01f".
    Set(*hud, "Value 1 Offset Y", "24");
    Set(*hud, "Value 1", "0");
    const Framebuffer zero = DrawItem("Show Value 1", "Value 1 Offset X");
    Set(*hud, "Value 1", "25");
    const Framebuffer rate = DrawItem("Show Value 1", "Value 1 Offset X");
    ASSERT_FALSE(SamePicture(zero, rate));

    // The host draws a frame every 40 ms; the first window of a second closes within 30
    // frames, and until then the item shows 0.0.
    Set(*hud, "Show FPS", "true");
    Set(*hud, "FPS Offset", "30");
    // The pass that closes the window shows the rate from the next one on: the first 26 of
    // this shader's passes, the two above among them, show 0.0.
    int before = 0, after = 0;
    for (int pass = 0; pass < 60 && after < 3; ++pass) {
        const Framebuffer pixels = Draw();
        const bool measured = SamePicture(pixels, rate);
        EXPECT_TRUE(measured || SamePicture(pixels, zero)) << "pass " << pass;
        EXPECT_FALSE(after > 0 && !measured) << "pass " << pass;
        ++(measured ? after : before);
    }
    EXPECT_EQ(before, 24);
    EXPECT_EQ(after, 3);
}

TEST_F(Overlay, AFormattedValueIsCutToTheBuffersTwoHundredAndFiftyFiveCharacters) {
    Start(1920, 72);
    // 300 characters whose 246th to 255th are digits; the item is moved left so that the
    // digits and what would follow them lie in the picture.
    const std::string name = std::string(245, 'N') + "0123456789" + std::string(45, 'X');
    Set(*camera, "Name", name);
    const int x = 100 - static_cast<int>(245 * 23.8);
    Set(*hud, "Show Camera Name", "true");
    Set(*hud, "Camera Name Offset", std::to_string(x));
    const Framebuffer cut = Draw();
    Set(*hud, "Show Camera Name", "false");

    Set(*hud, "Show FQN", "true");
    Set(*hud, "FQN Offset", std::to_string(x));
    Set(*hud, "FQN", name.substr(0, 255));
    EXPECT_TRUE(SamePicture(cut, Draw()));
    Set(*hud, "FQN", name); // the FQN is drawn as it is, and shows what the cut removed
    EXPECT_FALSE(SamePicture(cut, Draw()));
}

// The passes after a call without model information are those there would be without it: it
// steps no bloop light (of one pass here), reads no camera (the first pass after it has none)
// and brings in no timecode.
TEST_F(Overlay, WithoutModelInformationNothingIsDrawnOrChanged) {
    std::vector<Framebuffer> after[2];
    for (bool call : {false, true}) {
        SCOPED_TRACE(call ? "with the call" : "without it");
        Start(640, 360);
        for (const char* name :
             {"Show Camera Name", "Show Focal Length", "Show Slate", "Show FPS", "Show Value 1",
              "Show Reticle", "Show Timeline", "Saving", "Show Character Timecode"}) {
            Set(*hud, name, "true");
        }
        Set(*hud, "Mask Color", "0,0,0,0.75");
        Set(*hud, "Bloop Light Duration", "1");
        host->SetRecording(true);
        host->SetPlaying(true);
        // A character timecode bound to a source, whose change a pass would bring in.
        auto* device = new FBDevice("Reader");
        fbhost::Scene().Devices.Add(device);
        FBProperty* master = device->PropertyCreate("master", kFBPT_TimeCode, "", false, true);
        Set(*hud, "Character Timecode Source", "Reader");
        FBTimeCode later;
        later.SetTimeCode(5, 0, 0, 0.0f);
        master->SetData(&later);
        Set(*camera, "Name", "Renamed");
        camera->ApertureMode = kFBApertureFocalLength;
        camera->FocalLength = 85.0;

        host->BeginFrame(); // the context current, the host's scene drawn and its state set
        if (call) {
            const Framebuffer before = host->Context().ReadPixels();
            const GlState stateBefore = CaptureGlState();
            FBRenderOptions options;
            hud->ShadeModel(&options, nullptr, kFBPassPostRender);
            EXPECT_EQ(Differences(stateBefore, CaptureGlState()), "");
            EXPECT_TRUE(SamePicture(host->Context().ReadPixels(), before));
            EXPECT_EQ(Get(*hud, "Character Hour"), "0");
        }
        host->EndFrame();

        fbhost::Renderer().CurrentCamera = nullptr;
        after[call].push_back(Draw());
        fbhost::Renderer().CurrentCamera = camera;
        after[call].push_back(Draw());
        EXPECT_EQ(Get(*hud, "Character Hour"), "5");
    }
    for (std::size_t pass = 0; pass < after[0].size(); ++pass) {
        EXPECT_TRUE(SamePicture(after[1][pass], after[0][pass])) << "pass " << pass;
    }
    EXPECT_FALSE(SamePicture(after[0][0], after[0][1])) << "the flash, the camera";
}

} // namespace
