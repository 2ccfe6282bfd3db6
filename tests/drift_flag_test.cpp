// A character or camera timecode bound to a source and further from the scene's timecode than
// "Timecode Tolerance" frames is drawn in "Drift Color" with its signed difference after it; at
// the tolerance, with the tolerance off, and unbound it is drawn as ever.

#include <string>

#include <FTGL/ftgl.h>
#include <GL/gl.h>
#include <gtest/gtest.h>

#include "expected_picture.h"
#include "hud_scene.h"
#include "reference_fonts.h"

using namespace ORSDK2015;

using namespace testing_support;

namespace {

class DriftFlag : public HudScene {
protected:
    // A device whose "Timecode" the groups can bind to, at seconds and frame.
    void AddReader() {
        FBDevice* device = new FBDevice("Reader");
        fbhost::Scene().Devices.Add(device);
        timecode = device->PropertyCreate("Timecode", kFBPT_TimeCode, "", false, true);
        ASSERT_NE(timecode, nullptr);
    }
    void SetReader(double seconds, double frame) {
        double raw[3] = {seconds, frame, 0.0};
        timecode->SetData(raw);
    }

    // A value as an item draws it, in FTGL's texture font at the value size, 5 pixels tighter
    // a character.
    void Value(const std::string& text, int x, int y, double r, double g, double b) {
        glColor4d(r, g, b, 1);
        fonts.Value().Render(text.c_str(), -1, FTPoint(x, y, 0), FTPoint(-5, 0, 0),
                             FTGL::RENDER_ALL);
    }

    FBProperty* timecode = nullptr;
    ReferenceFonts fonts;
};

TEST_F(DriftFlag, PastTheToleranceABoundTimecodeShowsItsDifferenceInTheDriftColour) {
    Start(1000, 100);
    AddReader();
    // Frame 137 at the host's 30 frames a second: the scene shows 00:00:04:17.
    host->SetFrame(137);
    Set(*hud, "Show Labels", "false");
    Set(*hud, "Character TC Offset", "20");
    Set(*hud, "Camera TC Offset", "520");
    Set(*hud, "Drift Color", "1,0.5,0,1");
    const struct {
        const char* group; // "Character" or "Camera"
        bool bound;
        int tolerance;
        int seconds, frame; // the source's, or the unbound fields'
        const char* shown;
        bool flagged;
    } cases[] = {
        {"Camera", true, 2, 4, 19, "00:00:04:19", false},      // at the tolerance
        {"Camera", true, 2, 4, 20, "00:00:04:20 +3", true},    // one frame past it
        {"Camera", true, 2, 4, 15, "00:00:04:15", false},      // the tolerance behind
        {"Camera", true, 2, 4, 14, "00:00:04:14 -3", true},    // past it behind
        {"Camera", true, 0, 5, 29, "00:00:05:29 +42", true},   // across a second
        {"Camera", true, -1, 9, 0, "00:00:09:00", false},      // off
        {"Character", true, 0, 4, 16, "00:00:04:16 -1", true}, // the other group alike
        {"Character", true, 0, 4, 17, "00:00:04:17", false},
        {"Camera", false, 0, 9, 0, "00:00:09:00", false}, // unbound: the user's fields
        {"Character", false, 0, 3, 5, "00:00:03:05", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.group) + (c.bound ? " bound" : " unbound") + ", tolerance " +
                     std::to_string(c.tolerance) + ": " + c.shown);
        const std::string group = c.group;
        const std::string other = group == "Camera" ? "Character" : "Camera";
        Set(*hud, "Show " + group + " Timecode", "true");
        Set(*hud, "Show " + other + " Timecode", "false");
        Set(*hud, other + " Timecode Source", "");
        Set(*hud, "Timecode Tolerance", std::to_string(c.tolerance));
        if (c.bound) {
            Set(*hud, group + " Timecode Source", "Reader");
            SetReader(c.seconds, c.frame);
        } else {
            Set(*hud, group + " Timecode Source", "");
            Set(*hud, group + " Second", std::to_string(c.seconds));
            Set(*hud, group + " Frame", std::to_string(c.frame));
        }
        const Framebuffer actual = Draw();
        const int x = group == "Camera" ? 520 : 20;
        const Framebuffer expected = DrawExpected(*host, w, h, [&] {
            if (c.flagged) {
                Value(c.shown, x, 24, 1, 0.5, 0);
            } else {
                Value(c.shown, x, 24, 1, 1, 1);
            }
        });
        EXPECT_SAME_PICTURE(actual, expected);
    }
}

} // namespace
