// The timeline: a strip across the viewport for the transport's range, with the in/out band,
// four named markers and the current-frame cursor, read off the pixels.
//
// How the strip's shapes land on pixels (one unit a pixel, origin bottom-left):
// - a quad covers the pixels whose centres lie inside it, so the band and the cursor, from
//   y = V + 1 to V + 19, fill rows V + 1 to V + 18, and a quad from x0 to x1 columns x0 to x1 - 1;
// - a line along the boundary between two rows lights the row below it, and one between two
//   columns the column to its left (the rasteriser's tie rule for lines on pixel edges), so the
//   outline from (10, V) to (w - 10, V + 20) lights rows V - 1 and V + 19 and columns 9 and
//   w - 11;
// - the marker triangle, apex (x, V + 11) over the base (x - 10, V + 1) to (x + 10, V + 1),
//   covers rows V + 1 to V + 10; a pixel centre on its left edge belongs to it and one on its
//   right edge does not (the top-left rule), so row V + 1 + k holds columns x - 10 + k to
//   x + 8 - k: 100 pixels, the triangle's area.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <FTGL/ftgl.h>

#include "hud_scene.h"
#include "reference_fonts.h"

using namespace testing_support;

namespace {

// Where two pictures differ, within a region: what one element added to the picture.
struct Changes {
    Box extent;
    int count;
};

Changes Compare(const Framebuffer& before, const Framebuffer& after, Box region) {
    Changes changes{{region.right + 1, region.top + 1, region.left - 1, region.bottom - 1}, 0};
    for (int y = region.bottom; y <= region.top; ++y) {
        for (int x = region.left; x <= region.right; ++x) {
            if (before.At(x, y) != after.At(x, y)) {
                changes.extent.left = std::min(changes.extent.left, x);
                changes.extent.right = std::max(changes.extent.right, x);
                changes.extent.bottom = std::min(changes.extent.bottom, y);
                changes.extent.top = std::max(changes.extent.top, y);
                ++changes.count;
            }
        }
    }
    return changes;
}

bool operator==(const Box& a, const Box& b) {
    if (a.Empty() || b.Empty()) {
        return a.Empty() && b.Empty();
    }
    return a.left == b.left && a.bottom == b.bottom && a.right == b.right && a.top == b.top;
}

class Timeline : public HudScene {
protected:
    // A w x h viewport that shows the timeline alone, its lower edge at v, over a mask that
    // falls outside the picture ("Aspect" 1) unless the default mask is asked for.
    void Start(int width, int height, int lowerEdge, bool defaultMask = false) {
        HudScene::Start(width, height);
        if (defaultMask) {
            Set(*hud, "Mask Color", "0,0,0,0.75");
        } else {
            Set(*hud, "Aspect", "1");
        }
        Set(*hud, "Show Timeline", "true");
        Set(*hud, "Timeline Offset", std::to_string(lowerEdge));
        v = lowerEdge;
    }

    // The range S to E, with the cursor one span left of S: off the picture for any range of a
    // strip that fits it.
    void SetRangeWithoutCursor(int start, int end) {
        host->SetRange(start, end);
        host->SetFrame(2 * start - end);
    }

    // The part of the box inside the viewport.
    Box Seen(Box box) const {
        return {std::max(0, box.left), std::max(0, box.bottom), std::min(w - 1, box.right),
                std::min(h - 1, box.top)};
    }

    int v = 0; // the strip's lower edge
};

TEST_F(Timeline, SwitchedOffItDrawsNothing) {
    Start(1020, 200, 90);
    Set(*hud, "Show Timeline", "false");
    host->SetRange(0, 1000);
    host->SetFrame(500);
    Set(*hud, "In Frame", "100");
    Set(*hud, "Out Frame", "900");
    Set(*hud, "Show Marker 1", "true");
    Set(*hud, "Marker 1 Name", "ACTION");
    Set(*hud, "Marker 1 Frame", "300");
    EXPECT_EQ(CountDrawn(Draw()), 0);
}

TEST_F(Timeline, OutlineRunsFromTenPixelsInOnEachSideAndTwentyPixelsUp) {
    const struct {
        int w, h, v;
        bool defaultMask; // the strip then lies inside the bottom bar, and over it
    } cases[] = {
        {1020, 200, 90, false},
        {1920, 1080, 90, true},
        {640, 480, 0, false},
        {300, 400, 250, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " V " + std::to_string(c.v));
        Start(c.w, c.h, c.v, c.defaultMask);
        SetRangeWithoutCursor(0, 300);
        Set(*hud, "Show Timeline", "false");
        const Framebuffer under = Draw();
        Set(*hud, "Show Timeline", "true");
        const Framebuffer pixels = Draw();

        const Box outline = Seen({9, c.v - 1, c.w - 11, c.v + 19});
        const Changes changes = Compare(under, pixels, Whole(pixels));
        EXPECT_TRUE(changes.extent == outline) << changes.extent << " instead of " << outline;
        // Each side is lit along its whole length, corners aside, in "Font Color" (white).
        const Rgba white{255, 255, 255, 255};
        const Box sides[] = {
            {10, c.v - 1, c.w - 12, c.v - 1},   // bottom
            {10, c.v + 19, c.w - 12, c.v + 19}, // top
            {9, c.v, 9, c.v + 18},              // left
            {c.w - 11, c.v, c.w - 11, c.v + 18} // right
        };
        for (const Box& side : sides) {
            EXPECT_EQ(CountNotColored(pixels, Seen(side), white), 0) << side;
        }
        const Box inside{10, c.v, c.w - 12, c.v + 18};
        EXPECT_EQ(Compare(under, pixels, inside).count, 0);
    }
}

TEST_F(Timeline, InOutBandIsClampedToTheRange) {
    const struct {
        int start, end, in, out;
        int left, right; // columns of the band; none when right < left
        const char* what;
    } cases[] = {
        // Range 0 to 1000 on a strip 1000 pixels long: frame f at x = f + 10.
        {0, 1000, 20, 60, 30, 69, "inside the range"},
        {0, 1000, -50, 60, 10, 69, "in before S starts at S"},
        {0, 1000, 20, 1500, 30, 1009, "out after E ends at E"},
        {0, 1000, -50, 1500, 10, 1009, "both outside: the whole strip"},
        {0, 1000, 1500, 2000, 0, -1, "in after E: no width, at E"},
        {0, 1000, 60, 20, 0, -1, "out before in: no width"},
        {0, 1000, 60, -50, 0, -1, "out before S: no width"},
        {0, 1000, 0, 0, 0, -1, "the defaults"},
        // Range 100 to 600: frame f at x = (f - 100) * 2 + 10.
        {100, 600, 50, 200, 10, 209, "in before a later S"},
        {100, 600, 300, 700, 410, 1009, "out after E"},
    };
    Start(1020, 200, 90);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetRangeWithoutCursor(c.start, c.end);
        Set(*hud, "In Frame", "0");
        Set(*hud, "Out Frame", "0");
        const Framebuffer noBand = Draw();
        Set(*hud, "In Frame", std::to_string(c.in));
        Set(*hud, "Out Frame", std::to_string(c.out));
        const Framebuffer pixels = Draw();

        const Box band{c.left, v + 1, c.right, v + 18};
        const Changes changes = Compare(noBand, pixels, Whole(pixels));
        EXPECT_TRUE(changes.extent == band) << changes.extent << " instead of " << band;
        if (!band.Empty()) {
            EXPECT_EQ(changes.count, (c.right - c.left + 1) * 18);
        }
    }
}

TEST_F(Timeline, BandAndCursorColoursComeFromTheMaskColourWithoutItsAlpha) {
    const Color masks[] = {{0.0, 0.0, 0.0, 0.75}, {0.3, 0.2, 0.9, 0.0}, {0.9, 0.6, 0.1, 1.0}};
    Start(1020, 200, 90);
    host->SetRange(0, 1000);
    host->SetFrame(800); // cursor at x = 810, columns 808 to 811
    Set(*hud, "In Frame", "100");
    Set(*hud, "Out Frame", "500");
    for (const auto& m : masks) {
        SCOPED_TRACE(m.Text());
        Set(*hud, "Mask Color", m.Text());
        const Framebuffer pixels = Draw();
        // Shifted by 0.55 toward green for the band and toward red for the cursor; the
        // components are clamped only when drawn.
        const Rgba band = Over(Background(), m.r - 0.55, m.g + 0.55, m.b - 0.55, 0.25);
        const Rgba cursor = Over(Background(), m.r + 0.55, m.g - 0.55, m.b - 0.55, 1.0);
        EXPECT_EQ(CountNotColored(pixels, {110, v + 1, 509, v + 18}, band, 1), 0)
            << pixels.At(300, v + 9) << " instead of " << band;
        EXPECT_EQ(CountNotColored(pixels, {808, v + 1, 811, v + 18}, cursor, 1), 0)
            << pixels.At(809, v + 9) << " instead of " << cursor;
    }
}

TEST_F(Timeline, FramesMapOntoTheStripCutTowardZero) {
    const struct {
        int w, start, end, frame;
        int x; // X(f) = trunc((f - S) / (E - S) * (w - 20) + 10)
    } cases[] = {
        {1020, 0, 3, 0, 10},                                    // S at x = 10
        {1020, 0, 3, 1, 343},                                   // 343.33
        {1020, 0, 3, 2, 676},                                   // 676.67: cut, not rounded
        {1020, 0, 3, 3, 1010},                                  // E at x = w - 10
        {1920, 0, 300, 150, 960},    {1920, -100, 200, 0, 643}, // 643.33
        {1020, 0, 1000, -5, 5},                                 // before S: left of the strip
        {1020, 0, 1000, 1003, 1013},                            // after E: right of it
        {1020, 0, 87, -1, -1}, // -1.49 cut toward zero, not down to -2
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("range " + std::to_string(c.start) + ":" + std::to_string(c.end) + " frame " +
                     std::to_string(c.frame));
        Start(c.w, 200, 90);
        SetRangeWithoutCursor(c.start, c.end);
        const Framebuffer noCursor = Draw();
        host->SetFrame(c.frame);
        const Framebuffer pixels = Draw();
        // The cursor, from X - 2 to X + 2, fills columns X - 2 to X + 1, cut by the viewport.
        const Box cursor = Seen({c.x - 2, v + 1, c.x + 1, v + 18});
        const Changes changes = Compare(noCursor, pixels, Whole(pixels));
        EXPECT_TRUE(changes.extent == cursor) << changes.extent << " instead of " << cursor;
        EXPECT_EQ(changes.count, (cursor.right - cursor.left + 1) * 18);
    }
}

TEST_F(Timeline, MarkersFromSToEAreDrawnWithTheirNamesAndNoneOutside) {
    const struct {
        int frame;
        bool drawn;
    } cases[] = {{100, true}, {1100, true}, {600, true}, {99, false}, {1101, false}};
    // Range 100 to 1100 on a strip 1000 pixels long: frame f at x = f - 90.
    Start(1020, 200, 120);
    SetRangeWithoutCursor(100, 1100);
    // Translucent, so that a triangle over the outline changes it.
    Set(*hud, "Font Color", "1,1,1,0.6");
    const Rgba font = Over(Background(), 1, 1, 1, 0.6);
    const char* name = "Hdg";
    ReferenceFonts fonts;
    const FTBBox box = fonts.Label().BBox(name, -1, FTPoint(0, 0, 0), FTPoint(0, 0, 0));
    int slot = 0;
    for (const auto& c : cases) {
        for (bool labels : {true, false}) {
            // Every slot takes its turn.
            slot = slot % 4 + 1;
            const std::string n = std::to_string(slot);
            SCOPED_TRACE("marker " + n + " at frame " + std::to_string(c.frame) +
                         (labels ? "" : ", labels off"));
            Set(*hud, "Show Labels", labels ? "true" : "false");
            Set(*hud, "Marker " + n + " Name", name);
            Set(*hud, "Marker " + n + " Frame", std::to_string(c.frame));
            const Framebuffer noMarker = Draw();
            Set(*hud, "Show Marker " + n, "true");
            const Framebuffer pixels = Draw();
            Set(*hud, "Show Marker " + n, "false");

            const Changes strip = Compare(noMarker, pixels, {0, v, w - 1, h - 1});
            const Changes below = Compare(noMarker, pixels, {0, 0, w - 1, v - 1});
            if (!c.drawn) {
                EXPECT_EQ(strip.count + below.count, 0);
                continue;
            }
            const int x = c.frame - 90;
            EXPECT_TRUE(strip.extent == (Box{x - 10, v + 1, x + 8, v + 10})) << strip.extent;
            EXPECT_EQ(strip.count, 100);
            EXPECT_TRUE(Near(pixels.At(x, v + 3), font)) << pixels.At(x, v + 3);

            // The name: its pen starts half the box's upper corner left of x, and its tallest
            // glyph ends 5 pixels below the strip's lower edge, at y = V - 5, so its top row is
            // V - 6. Glyphs land on whole pixels, so the ink's sides may sit up to a pixel off
            // the box's; at the strip's ends the viewport cuts the name.
            EXPECT_EQ(below.extent.top, v - 6);
            EXPECT_NEAR(below.extent.bottom, v - 5 - box.Upper().Y() + box.Lower().Y(), 1.5);
            const double left = x - 0.5 * box.Upper().X() + box.Lower().X();
            const double right = x + 0.5 * box.Upper().X();
            const int inkLeft = below.extent.left;
            const int inkRight = below.extent.right + 1; // the right edge of its last column
            if (left < 0) {
                EXPECT_EQ(inkLeft, 0);
            } else if (right > w) {
                EXPECT_EQ(inkRight, w);
            } else {
                EXPECT_NEAR((inkLeft + inkRight) / 2.0, (left + right) / 2.0, 1.0) << below.extent;
                EXPECT_NEAR(inkRight - inkLeft, right - left, 2.0) << below.extent;
            }
        }
    }
}

TEST_F(Timeline, CursorLiesOverTheBandTheMarkersAndTheOutline) {
    Start(1020, 200, 90);
    host->SetRange(0, 1000);
    Set(*hud, "In Frame", "0");
    Set(*hud, "Out Frame", "1000");
    for (int n : {1, 2}) {
        Set(*hud, "Show Marker " + std::to_string(n), "true");
    }
    Set(*hud, "Marker 1 Frame", "0");
    Set(*hud, "Marker 2 Frame", "500");
    const Rgba cursor = Over(Background(), 0.55, 0, 0, 1.0);
    for (int frame : {0, 500}) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        host->SetFrame(frame);
        const Framebuffer pixels = Draw();
        const int x = frame + 10;
        EXPECT_EQ(CountNotColored(pixels, {x - 2, v + 1, x + 1, v + 18}, cursor, 1), 0);
        // Beside it, the marker's triangle in opaque "Font Color" over the band.
        EXPECT_TRUE(SameColor(pixels.At(x + 2, v + 2), {255, 255, 255, 255}, 0))
            << pixels.At(x + 2, v + 2);
    }
}

TEST_F(Timeline, ARangeOfZeroLengthDrawsTheOutlineAlone) {
    Start(1020, 200, 90);
    SetRangeWithoutCursor(0, 300);
    const Framebuffer outline = Draw();
    host->SetRange(500, 500);
    host->SetFrame(500);
    Set(*hud, "In Frame", "400");
    Set(*hud, "Out Frame", "600");
    Set(*hud, "Show Marker 1", "true");
    Set(*hud, "Marker 1 Name", "CUT");
    Set(*hud, "Marker 1 Frame", "500");
    const Changes changes = Compare(outline, Draw(), Whole(outline));
    EXPECT_EQ(changes.count, 0) << changes.extent;
}

// Far enough outside a short range the cursor's x no longer fits an int; it must still be
// drawn off the strip, not across it.
TEST_F(Timeline, CursorFarOutsideAShortRangeStaysOffTheStrip) {
    Start(1020, 200, 90);
    SetRangeWithoutCursor(0, 1);
    const Framebuffer noCursor = Draw();
    for (int frame : {3000000, -3000000}) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        host->SetFrame(frame);
        EXPECT_EQ(Compare(noCursor, Draw(), Whole(noCursor)).count, 0);
    }
}

} // namespace
