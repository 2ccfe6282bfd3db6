// Offsets, sizes and frames at the ends of the int range. The HUD's sums and differences of
// them are formed wide, so none overflows (the sanitizer build's UndefinedBehaviorSanitizer
// stops at the first that would), and an element put that far away is drawn off the picture
// instead of wrapping around into it.

#include <climits>
#include <string>
#include <vector>

#include <GL/gl.h>
#include <gtest/gtest.h>

#include "compose/text_items.h"
#include "hud_scene.h"

using namespace testing_support;

namespace {

const std::string kMost = std::to_string(INT_MAX);
const std::string kLeast = std::to_string(INT_MIN);

class ExtremeValues : public HudScene {};

TEST_F(ExtremeValues, AnItemOrStripAtEitherEndOfTheRangeDrawsNothingInThePicture) {
    Start(320, 180);
    // Each item with its labels, put far away along one axis, and the timeline strip.
    struct Case {
        const char* shown;
        const char* offset;
    };
    std::vector<Case> cases;
    for (const TextItem& item : kTextItems) {
        cases.push_back({item.show, item.offset});
        if (item.offsetY) {
            cases.push_back({item.show, item.offsetY});
        }
    }
    cases.push_back({"Show Timeline", "Timeline Offset"});
    Set(*hud, "Show Marker 1", "true");
    Set(*hud, "Marker 1 Name", "ACTION");
    Set(*hud, "Marker 1 Frame", "10");
    for (const auto& c : cases) {
        for (const std::string& value : {kMost, kLeast}) {
            SCOPED_TRACE(std::string(c.offset) + " " + value);
            Set(*hud, c.shown, "true");
            Set(*hud, c.offset, value);
            EXPECT_EQ(CountDrawn(Draw()), 0);
            Set(*hud, c.shown, "false");
        }
    }
    // The status word has no switch.
    for (const std::string& value : {kMost, kLeast}) {
        Set(*hud, "Status Offset", value);
        EXPECT_EQ(CountDrawn(Draw()), 0) << value;
    }
}

TEST_F(ExtremeValues, TheWholeFrameRangeMapsItsEndsOntoTheStrip) {
    Start(320, 180);
    Set(*hud, "Show Timeline", "true");
    Set(*hud, "Timeline Offset", "90");
    for (int n = 1; n <= 4; ++n) {
        Set(*hud, "Show Marker " + std::to_string(n), "true");
    }
    Set(*hud, "Marker 1 Frame", kLeast);
    Set(*hud, "Marker 2 Frame", kMost);
    Set(*hud, "Marker 3 Frame", "0");
    Set(*hud, "In Frame", kLeast);
    Set(*hud, "Out Frame", kMost);
    host->SetRange(INT_MIN, INT_MAX);
    const Rgba cursor = Over(Background(), 0.55, 0, 0, 1);
    // The cursor, 4 pixels wide about X(T), inside the outline's rows.
    const struct {
        int frame;
        int x;
    } cases[] = {{INT_MIN, 10}, {INT_MAX, 310}, {0, 160}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        host->SetFrame(c.frame);
        const Framebuffer pixels = Draw();
        EXPECT_EQ(pixels.At(c.x - 1, 100), cursor);
        EXPECT_EQ(pixels.At(c.x, 100), cursor);
    }
}

TEST_F(ExtremeValues, ReticleSizesAtEitherEndDrawWithoutAnError) {
    Start(64, 64);
    Set(*hud, "Show Reticle", "true");
    for (const std::string& size : {kMost, kLeast, std::string("0"), std::string("-1")}) {
        SCOPED_TRACE(size);
        Set(*hud, "Reticle Size", size);
        Draw();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

} // namespace
