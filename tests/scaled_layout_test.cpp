// "HUD Scale" and "Keep On Screen" as the pass draws them: every place and size of the layout at
// the scale, with text rasterised at the scaled font sizes (the expected pictures are FTGL's own
// texture fonts made at those sizes), the timeline and the reticle scaled alike, and items past
// the right or bottom edge moved in, whole and in their order.

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <FTGL/ftgl.h>
#include <GL/gl.h>
#include <gtest/gtest.h>

#include "expected_picture.h"
#include "hud_scene.h"
#include "reference_fonts.h"

using namespace testing_support;

namespace {

// A length of the layout at a scale, in whole pixels.
int Scaled(double length, double scale) {
    return static_cast<int>(std::floor(length * scale + 0.5));
}

// Where a box of pixels lies, and how many.
struct Found {
    Box box{0, 0, -1, -1};
    int count = 0;
};

Found FindPixels(const Framebuffer& pixels, const std::function<bool(int, int, Rgba)>& wanted) {
    Found found;
    for (int y = 0; y < pixels.Height(); ++y) {
        for (int x = 0; x < pixels.Width(); ++x) {
            if (!wanted(x, y, pixels.At(x, y))) {
                continue;
            }
            Box& b = found.box;
            if (found.count++ == 0) {
                b = {x, y, x, y};
            }
            b = {std::min(b.left, x), std::min(b.bottom, y), std::max(b.right, x),
                 std::max(b.top, y)};
        }
    }
    return found;
}

// The status word's green, as against the white items and the grey background.
bool Greenish(Rgba c) {
    return c.g > c.r + 40 && c.g > c.b + 40;
}

bool Drawn(Rgba c) {
    return !SameColor(c, Background(), 0);
}

// The viewports and settings of "HUD Scale" the layout is drawn at, scale 1 first.
const struct ScaleCase {
    int w, h;
    const char* setting;
    double scale;
} kScales[] = {
    {1920, 1080, "1", 1.0}, // the default: today's pixels
    {960, 540, "0", 0.5},   // following the viewer
    {3840, 2160, "0", 2.0},
    {1280, 720, "1.5", 1.5},
};

std::string Named(const ScaleCase& c) {
    return std::to_string(c.w) + " x " + std::to_string(c.h) + ", HUD Scale " + c.setting;
}

class ScaledLayout : public HudScene {
protected:
    // FTGL's texture font over a bundled face at a pixel size, in the current host's context.
    std::unique_ptr<FTTextureFont> Font(const std::vector<unsigned char>& face, int pixels) {
        auto font = std::make_unique<FTTextureFont>(face.data(), face.size());
        font->FaceSize(static_cast<unsigned int>(pixels), 72);
        return font;
    }

    const std::vector<unsigned char> orator = ReadBundledFace("OratorStd.otf");
    const std::vector<unsigned char> arial = ReadBundledFace("Arial.ttf");
};

TEST_F(ScaledLayout, PlacesSizesAndGlyphsFollowTheScale) {
    double heightAtOne = 0;
    for (const ScaleCase& c : kScales) {
        SCOPED_TRACE(Named(c));
        Start(c.w, c.h);
        host->SetFrame(137);
        Set(*hud, "HUD Scale", c.setting);
        Set(*hud, "Show Scene Frame", "true");
        Set(*hud, "Frame Offset", "101");
        Set(*hud, "Show FQN", "true");
        Set(*hud, "FQN", "042_00B");
        Set(*hud, "FQN Offset", "303");
        Set(*hud, "Status Offset", "601");
        const Framebuffer actual = Draw();

        const double s = c.scale;
        auto value = Font(orator, Scaled(48, s));
        auto label = Font(arial, Scaled(16, s));
        const FTPoint spacing(-Scaled(5, s), 0, 0);
        auto item = [&](const char* text, const char* name, int x, int y) {
            value->Render(text, -1, FTPoint(x, y, 0), spacing, FTGL::RENDER_ALL);
            if (name) {
                label->Render(name, -1, FTPoint(x + Scaled(5, s), y - Scaled(16, s), 0),
                              FTPoint(0, 0, 0), FTGL::RENDER_ALL);
            }
        };
        const int bottom = Scaled(24, s);
        const Framebuffer expected = DrawExpected(*host, w, h, [&] {
            glColor4d(1, 1, 1, 1);
            item("00137", "FRAME", Scaled(101, s), bottom);
            item("042_00B", "FQN", Scaled(303, s), h - Scaled(48, s));
            glColor4d(0, 1, 0, 1);
            item("READY", nullptr, Scaled(601, s), bottom);
        });
        EXPECT_SAME_PICTURE(actual, expected);

        // The frame number's digits stand on the bottom row's baseline, as tall as the scale.
        const Found digits = FindPixels(actual, [&](int x, int y, Rgba p) {
            return y >= bottom - 1 && y < h / 2 && x < Scaled(303, s) && Drawn(p);
        });
        ASSERT_GT(digits.count, 0);
        EXPECT_NEAR(digits.box.bottom, bottom, 1);
        const double height = digits.box.top - digits.box.bottom + 1;
        if (s == 1.0) {
            heightAtOne = height;
        }
        EXPECT_NEAR(height, heightAtOne * s, 1.5);
    }
}

TEST_F(ScaledLayout, TheTimelineAndTheReticleFollowTheScale) {
    double reticleAtOne = 0;
    for (const ScaleCase& c : kScales) {
        SCOPED_TRACE(Named(c));
        Start(c.w, c.h);
        Set(*hud, "HUD Scale", c.setting);
        Set(*hud, "Show Timeline", "true");
        Set(*hud, "Timeline Offset", "200");
        Set(*hud, "Show Reticle", "true");
        const Framebuffer actual = Draw();
        const double s = c.scale;

        // The strip's white outline: 10 in from each side, 20 high, its bottom row under the
        // offset.
        const int stripTop = Scaled(200, s) + Scaled(20, s);
        const Found outline = FindPixels(actual, [&](int, int y, Rgba p) {
            return y < stripTop + 5 && p.r > 200 && p.g > 200 && p.b > 200;
        });
        EXPECT_EQ(outline.box.left, Scaled(10, s) - 1);
        EXPECT_EQ(outline.box.right, w - Scaled(10, s) - 1);
        EXPECT_EQ(outline.box.bottom, Scaled(200, s) - 1);
        EXPECT_EQ(outline.box.top, stripTop - 1);

        // The reticle, red in the middle of the view, as wide as the scale.
        const Found reticle = FindPixels(
            actual, [&](int, int y, Rgba p) { return y > stripTop + 5 && p.r > p.g + 40; });
        ASSERT_GT(reticle.count, 0);
        const double width = reticle.box.right - reticle.box.left + 1;
        EXPECT_NEAR((reticle.box.left + reticle.box.right + 1) / 2.0, w / 2.0, 1.0);
        if (s == 1.0) {
            reticleAtOne = width;
        }
        EXPECT_NEAR(width, reticleAtOne * s, 2.0);
    }
}

TEST_F(ScaledLayout, KeepOnScreenMovesItemsInWholeAndInTheirOrder) {
    Start(960, 540);
    host->SetFrame(137);
    Set(*hud, "Show Scene Frame", "true");
    Set(*hud, "Show Value 1", "true");
    Set(*hud, "Value 1", "12.5");
    Set(*hud, "Value 1 Offset X", "300");
    // Alone, each item well inside the view: how many pixels it has when whole.
    Set(*hud, "Frame Offset", "500");
    Set(*hud, "Status Offset", "750");
    Set(*hud, "Value 1 Offset Y", "200");
    const Framebuffer whole = Draw();
    const Found status = FindPixels(whole, [](int, int, Rgba p) { return Greenish(p); });
    const Found frame =
        FindPixels(whole, [](int x, int, Rgba p) { return x >= 500 && x < 750 && Drawn(p); });
    const Found value = FindPixels(whole, [](int x, int, Rgba p) { return x < 500 && Drawn(p); });
    ASSERT_GT(status.count, 0);
    ASSERT_GT(frame.count, 0);
    ASSERT_GT(value.count, 0);

    // The layout of a 1920-pixel view: the frame past the right edge, the status beyond the
    // view, the value's label below the bottom edge.
    Set(*hud, "Frame Offset", "900");
    Set(*hud, "Status Offset", "1700");
    Set(*hud, "Value 1 Offset Y", "0");
    EXPECT_EQ(FindPixels(Draw(), [](int, int, Rgba p) { return Greenish(p); }).count, 0)
        << "without Keep On Screen the status lies beyond the view";

    Set(*hud, "Keep On Screen", "true");
    const Framebuffer kept = Draw();
    const Found keptStatus = FindPixels(kept, [](int, int, Rgba p) { return Greenish(p); });
    // The frame number lies left of the status, what is left of it apart from the status's own
    // faint edge.
    const Found keptFrame = FindPixels(kept, [&](int x, int, Rgba p) {
        return x >= 500 && x < keptStatus.box.left - 2 && Drawn(p);
    });
    const Found keptValue =
        FindPixels(kept, [](int x, int, Rgba p) { return x < 500 && Drawn(p); });
    EXPECT_EQ(keptStatus.count, status.count) << "the status word whole";
    EXPECT_EQ(keptValue.count, value.count) << "the value and its label whole";
    // Just far enough: against the right edge, and the frame against the status.
    EXPECT_GE(keptStatus.box.right, w - 4);
    EXPECT_LE(keptStatus.box.right, w - 1);
    ASSERT_GT(keptFrame.count, 0);
    EXPECT_GE(keptFrame.box.right, keptStatus.box.left - 8) << "the frame pushed by the status";
    EXPECT_LE(keptValue.box.bottom, 1) << "the label lifted to the bottom edge";
    EXPECT_EQ(keptValue.box.left, value.box.left) << "not moved sideways";

    // With the status at the left, the frame number alone meets the right edge, whole.
    Set(*hud, "Status Offset", "0");
    const Found alone = FindPixels(Draw(), [](int x, int, Rgba p) { return x >= 500 && Drawn(p); });
    EXPECT_EQ(alone.count, frame.count) << "the frame number and its label whole";
    EXPECT_GE(alone.box.right, w - 4);
    EXPECT_LE(alone.box.right, w - 1);
}

TEST_F(ScaledLayout, KeepOnScreenShrinksTheSaveMessageToTheWidth) {
    Start(960, 540);
    Set(*hud, "Saving", "true");
    Set(*hud, "Save Message", "Saving the take, please wait...");
    auto white = [](int, int, Rgba p) { return p.r > 128 && p.g > 128 && p.b > 128; };
    const Found wide = FindPixels(Draw(), white);
    // At its own size the message runs past the margins (an edge of the view may fall on a
    // blank between words).
    EXPECT_TRUE(wide.box.left < w / 20 - 1 || wide.box.right > w - w / 20) << wide.box;
    EXPECT_GT(wide.count, 0);

    Set(*hud, "Keep On Screen", "true");
    const Found fitted = FindPixels(Draw(), white);
    ASSERT_GT(fitted.count, 0);
    // A margin of a twentieth of the width on each side, and not much more.
    EXPECT_GE(fitted.box.left, w / 20 - 1);
    EXPECT_LE(fitted.box.right, w - w / 20);
    EXPECT_GT(fitted.box.right - fitted.box.left, w * 8 / 10);
}

} // namespace
