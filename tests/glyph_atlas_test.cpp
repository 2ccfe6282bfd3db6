// The glyph atlas: where glyphs go, how it grows, and what it refuses.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "text/glyph_atlas.h"

namespace {

// A glyph larger than any atlas of the cap is refused before the atlas grows for it: an atlas
// grown to the cap for nothing would hold 16 MiB of texels and their texture for the shader's
// life. Each glyph takes a texel of padding on every side.
TEST(GlyphAtlas, WhatIsRefusedAndWhatGrowsIt) {
    const struct {
        const char* name;
        int cap, width, height;
        GlyphAtlas::Placement placement;
        int atlasWidth, atlasHeight; // after it
    } kCases[] = {
        {"a small glyph: the first size", 256, 10, 12, GlyphAtlas::kPlaced, 64, 64},
        {"as wide as a start-size atlas holds", 256, 62, 8, GlyphAtlas::kPlaced, 64, 64},
        {"one texel wider: the width doubles", 256, 63, 8, GlyphAtlas::kPlaced, 128, 64},
        {"as wide as the cap holds", 256, 254, 8, GlyphAtlas::kPlaced, 256, 128},
        {"wider than the cap holds", 256, 255, 8, GlyphAtlas::kTooLarge, 0, 0},
        {"taller than the cap holds", 256, 8, 300, GlyphAtlas::kTooLarge, 0, 0},
        {"of no size", 256, 0, 8, GlyphAtlas::kTooLarge, 0, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        GlyphAtlas atlas(c.cap);
        const std::vector<unsigned char> rows(static_cast<std::size_t>(c.width) * c.height, 200);
        int x = -1, y = -1;
        EXPECT_EQ(atlas.Place(rows.data(), c.width, c.height, c.width, &x, &y), c.placement);
        EXPECT_EQ(atlas.Width(), c.atlasWidth);
        EXPECT_EQ(atlas.Height(), c.atlasHeight);
        if (c.placement == GlyphAtlas::kPlaced) {
            EXPECT_EQ(x, 1);
            EXPECT_EQ(y, 1);
        }
    }
}

// Full once it is as large as the cap and a glyph finds no room; nothing changes then.
TEST(GlyphAtlas, FullAtTheCapWithoutGrowingPastIt) {
    GlyphAtlas atlas(128);
    const std::vector<unsigned char> rows(30 * 30, 255);
    int placed = 0, x = 0, y = 0;
    while (atlas.Place(rows.data(), 30, 30, 30, &x, &y) == GlyphAtlas::kPlaced) {
        ++placed;
        ASSERT_LT(placed, 100);
    }
    EXPECT_EQ(placed, 16) << "four rows of four glyphs of 31 texels in 128";
    EXPECT_EQ(atlas.Place(rows.data(), 30, 30, 30, &x, &y), GlyphAtlas::kFull);
    EXPECT_EQ(atlas.Width(), 128);
    EXPECT_EQ(atlas.Height(), 128);
    EXPECT_EQ(atlas.Place(rows.data(), 2, 2, 2, &x, &y), GlyphAtlas::kPlaced)
        << "a small glyph still finds room on a shelf";
}

// The reticle's image at the corner: glyphs go under it, past an empty row, and a copy of the
// atlas learns what it lacks: all of it when new or resized, else the rows placed since.
TEST(GlyphAtlas, AnImageAtTheCornerAndWhatACopyLacks) {
    GlyphAtlas atlas;
    const std::vector<unsigned char> image(100 * 100, 255);
    ASSERT_TRUE(atlas.PlaceAtCorner(image.data(), 100, 100, 100));
    EXPECT_EQ(atlas.Width(), 128);
    EXPECT_EQ(atlas.Height(), 128);
    EXPECT_FALSE(atlas.PlaceAtCorner(image.data(), 100, 100, 100)) << "only into an empty atlas";
    EXPECT_EQ(atlas.Texels()[0], 255);
    EXPECT_EQ(atlas.Texels()[100 * 128], 0) << "the empty row under it";

    GlyphAtlas::Copy& copy = atlas.CopyFor(7);
    EXPECT_EQ(copy.width, 0) << "a new copy lacks everything";
    atlas.Seen(copy);
    const std::vector<unsigned char> glyph(10 * 12, 9);
    int x = -1, y = -1;
    ASSERT_EQ(atlas.Place(glyph.data(), 10, 12, 10, &x, &y), GlyphAtlas::kPlaced);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 101);
    EXPECT_EQ(copy.width, atlas.Width());
    EXPECT_EQ(copy.dirtyTop, 101);
    EXPECT_EQ(copy.dirtyBottom, 113);
    atlas.StartOver();
    EXPECT_EQ(copy.width, 0) << "after a start over, everything again";
}

} // namespace
