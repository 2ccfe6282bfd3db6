// The HUD's font against FTGL's own texture font: the same face, size, string, pen and colour
// give the same pixels, each glyph is rasterised once, the text of the fonts sharing a draw list
// is drawn in one call, and the glyph atlas holds only what was drawn.

#include <fstream>
#include <iterator>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

#include <FTGL/ftgl.h>
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <hostkit/gl_context.h>

#include "compose/draw_list.h"
#include "gl/context_objects.h"
#include "gl/renderer.h"
#include "pixels.h"
#include "text/glyph_atlas.h"
#include "text/hud_font.h"

using namespace testing_support;

namespace {

const int kWidth = 2400;
const int kHeight = 420;

std::vector<unsigned char> ReadFace(const std::string& name) {
    std::ifstream file(std::string(ZRHUD_FONT_DIR) + "/" + name, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(file), {});
}

// The HUD's three faces at their sizes: labels, values, the save message.
struct Face {
    const char* file;
    unsigned int size;
};
const Face kFaces[] = {{"Arial.ttf", 16}, {"OratorStd.otf", 48}, {"Arial.ttf", 256}};

// One face at one size as the HUD's font, with a list and an atlas of its own, and as FTGL's.
struct FontPair {
    FontPair(const std::string& file, unsigned int size, int atlasSize = GlyphAtlas::kMaxSize)
        : bytes(ReadFace(file)), atlas(atlasSize), list(atlas),
          font(bytes.data(), bytes.size(), list), reference(bytes.data(), bytes.size()) {
        sized = !bytes.empty() && font.FaceSize(size, 72) && reference.FaceSize(size, 72);
    }
    // The fonts read their face from these as long as they live.
    const std::vector<unsigned char> bytes;
    GlyphAtlas atlas;
    ::DrawList list;
    HudFont font;
    FTTextureFont reference;
    bool sized = false;
};

class HudFontTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(context.Create(kWidth, kHeight, &error)) << error;
        // The overlay's pixel frame and blending, for FTGL's font; the HUD's renderer sets its
        // own.
        glViewport(0, 0, kWidth, kHeight);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, kWidth, 0, kHeight, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }

    void TearDown() override { contexts.Release(); }

    // Draws the list as a pass does.
    void DrawList(::DrawList& list) {
        ContextObjects* objects = contexts.Current();
        ASSERT_NE(objects, nullptr);
        RenderDrawList(*objects, list, kWidth, kHeight);
    }

    void Clear() {
        glClearColor(0.23f, 0.25f, 0.28f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    Framebuffer DrawWithTextureFont(FTTextureFont& font, const char* text, FTPoint pen,
                                    FTPoint spacing) {
        Clear();
        glColor4f(0.9f, 0.6f, 0.3f, 0.8f);
        font.Render(text, -1, pen, spacing, FTGL::RENDER_ALL);
        glFinish();
        return context.ReadPixels();
    }

    Framebuffer DrawBatched(HudFont& font, ::DrawList& list, const char* text, FTPoint pen,
                            FTPoint spacing) {
        Clear();
        list.Begin(kWidth, kHeight);
        font.Draw(text, pen, spacing, kColor);
        list.End();
        DrawList(list);
        glFinish();
        return context.ReadPixels();
    }

    const float kColor[4] = {0.9f, 0.6f, 0.3f, 0.8f};
    hostkit::GlContext context;
    ContextObjectsList contexts;
};

// Pixels whose components differ by more than tolerance, with the first of them described.
int Differences(const Framebuffer& a, const Framebuffer& b, std::string* first, int tolerance = 0) {
    int count = 0;
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            if (!Near(a.At(x, y), b.At(x, y), tolerance) && count++ == 0) {
                std::ostringstream out;
                out << "at (" << x << ", " << y << "): " << a.At(x, y) << " instead of "
                    << b.At(x, y);
                *first = out.str();
            }
        }
    }
    return count;
}

int Lit(const Framebuffer& pixels) {
    return CountNotColored(pixels, {0, 0, pixels.Width() - 1, pixels.Height() - 1},
                           pixels.At(0, 0));
}

TEST_F(HudFontTest, DrawsTheSamePixelsAsFtglsTextureFont) {
    const char* const strings[] = {
        "0123456789",
        "-0012 00:00:04:17 25.0",
        "FRAME SCENE CHARACTER FOCAL LENGTH",
        "AV To WA Yo LT Te", // kerning pairs
        "\xc3\x89T\xc3\x89 \xc3\x85\xc3\x96 \xc3\xa7\xc3\xb1 \xe2\x82\xac",
        " REC ",
        "Saving...",
        "",
    };
    const struct {
        FTPoint pen, spacing;
    } placements[] = {
        {FTPoint(20, 120, 0), FTPoint(0, 0, 0)},
        {FTPoint(20, 120, 0), FTPoint(-5, 0, 0)},        // the values' tighter spacing
        {FTPoint(31.5, 120.75, 0), FTPoint(0.25, 0, 0)}, // pens between pixels
    };
    for (const Face& face : kFaces) {
        const std::vector<unsigned char> bytes = ReadFace(face.file);
        ASSERT_FALSE(bytes.empty()) << face.file;
        FTTextureFont reference(bytes.data(), bytes.size());
        GlyphAtlas atlas;
        ::DrawList list(atlas);
        HudFont font(bytes.data(), bytes.size(), list);
        ASSERT_TRUE(reference.FaceSize(face.size, 72));
        ASSERT_TRUE(font.FaceSize(face.size, 72));
        for (const char* text : strings) {
            for (const auto& placement : placements) {
                SCOPED_TRACE(std::string(face.file) + " at " + std::to_string(face.size) + ": \"" +
                             text + "\" from x " + std::to_string(placement.pen.X()) +
                             ", spacing " + std::to_string(placement.spacing.X()));
                const Framebuffer expected =
                    DrawWithTextureFont(reference, text, placement.pen, placement.spacing);
                const Framebuffer actual =
                    DrawBatched(font, list, text, placement.pen, placement.spacing);
                std::string first;
                EXPECT_EQ(Differences(actual, expected, &first), 0) << first;
                EXPECT_EQ(Lit(expected) > 0, std::string(text) != "") << "the case draws";
                // Layout and boxes are FTGL's, from the same outlines.
                const FTBBox a = font.BBox(text, -1, placement.pen, placement.spacing);
                const FTBBox b = reference.BBox(text, -1, placement.pen, placement.spacing);
                EXPECT_EQ(a.Upper().X(), b.Upper().X());
                EXPECT_EQ(a.Lower().Y(), b.Lower().Y());
                EXPECT_EQ(font.Advance(text), reference.Advance(text));
            }
        }
    }
}

TEST_F(HudFontTest, RasterisesEachGlyphOnceAndDrawsTheFontsOfAListInOrderInOneCall) {
    const std::vector<unsigned char> valueFace = ReadFace("OratorStd.otf");
    const std::vector<unsigned char> labelFace = ReadFace("Arial.ttf");
    GlyphAtlas atlas;
    ::DrawList list(atlas);
    HudFont value(valueFace.data(), valueFace.size(), list);
    HudFont label(labelFace.data(), labelFace.size(), list);
    ASSERT_TRUE(value.FaceSize(48, 72));
    ASSERT_TRUE(label.FaceSize(16, 72));
    list.Begin(kWidth, kHeight);
    value.Warm("0123456789");
    EXPECT_EQ(value.GlyphsMade(), 10);
    EXPECT_EQ(list.Quads(), 0) << "warming draws nothing";
    const float white[4] = {1, 1, 1, 1};
    value.Draw("00:12", FTPoint(10, 100, 0), FTPoint(-5, 0, 0), white);
    value.Draw("1 2", FTPoint(10, 200, 0), FTPoint(-5, 0, 0), white);
    EXPECT_EQ(value.GlyphsMade(), 12) << "only ':' and ' ' are new";
    EXPECT_EQ(value.GlyphsRasterised(), 12);
    EXPECT_EQ(list.Quads(), 7) << "the blank has no quad";

    // Two fonts, overlapping strings in two colours: the list keeps the order they were laid
    // out in, as FTGL draws them one after the other.
    const float red[4] = {1, 0, 0, 0.5f};
    const float green[4] = {0, 1, 0, 0.7f};
    label.Draw("OVERLAP", FTPoint(12, 102, 0), FTPoint(0, 0, 0), red);
    value.Draw("0", FTPoint(14, 100, 0), FTPoint(0, 0, 0), green);
    list.End();
    EXPECT_EQ(label.GlyphsMade(), 7);
    EXPECT_EQ(list.Commands().size(), 1u) << "one draw for both fonts";
    Clear();
    DrawList(list);
    glFinish();
    const Framebuffer actual = context.ReadPixels();

    FTTextureFont valueReference(valueFace.data(), valueFace.size());
    FTTextureFont labelReference(labelFace.data(), labelFace.size());
    ASSERT_TRUE(valueReference.FaceSize(48, 72));
    ASSERT_TRUE(labelReference.FaceSize(16, 72));
    Clear();
    glColor4f(1, 1, 1, 1);
    valueReference.Render("00:12", -1, FTPoint(10, 100, 0), FTPoint(-5, 0, 0), FTGL::RENDER_ALL);
    valueReference.Render("1 2", -1, FTPoint(10, 200, 0), FTPoint(-5, 0, 0), FTGL::RENDER_ALL);
    glColor4f(1, 0, 0, 0.5f);
    labelReference.Render("OVERLAP", -1, FTPoint(12, 102, 0), FTPoint(0, 0, 0), FTGL::RENDER_ALL);
    glColor4f(0, 1, 0, 0.7f);
    valueReference.Render("0", -1, FTPoint(14, 100, 0), FTPoint(0, 0, 0), FTGL::RENDER_ALL);
    glFinish();
    // Where three translucent layers cross, a pixel may round one step apart: the atlases'
    // texture coordinates differ, and so does the last bit of their filtering.
    std::string first;
    EXPECT_EQ(Differences(actual, context.ReadPixels(), &first, 1), 0) << first;
}

TEST_F(HudFontTest, QuadsWhollyOutsideTheViewportAreLeftOut) {
    const std::vector<unsigned char> bytes = ReadFace("Arial.ttf");
    GlyphAtlas atlas;
    ::DrawList counted(atlas), drawn(atlas);
    HudFont counting(bytes.data(), bytes.size(), counted);
    HudFont font(bytes.data(), bytes.size(), drawn);
    FTTextureFont reference(bytes.data(), bytes.size());
    ASSERT_TRUE(counting.FaceSize(16, 72));
    ASSERT_TRUE(font.FaceSize(16, 72));
    ASSERT_TRUE(reference.FaceSize(16, 72));
    counted.Begin(kWidth, kHeight);
    // Far longer than the view, and starting left of it: only what the view shows is kept.
    std::string text;
    for (int i = 0; i < 2000; ++i) {
        text += "MARKER ";
    }
    const FTPoint pen(-3000.5, 200, 0);
    counting.Draw(text.c_str(), pen, FTPoint(0, 0, 0), kColor);
    const int kept = counted.Quads();
    EXPECT_GT(kept, 0);
    EXPECT_LT(kept, kWidth / 8) << "a 16-pixel capital is wider than 8 pixels";
    counting.Draw("below", FTPoint(10, -20, 0), FTPoint(0, 0, 0), kColor);
    counting.Draw("above", FTPoint(10, kHeight + 20, 0), FTPoint(0, 0, 0), kColor);
    EXPECT_EQ(counted.Quads(), kept);
    const Framebuffer expected =
        DrawWithTextureFont(reference, text.c_str(), pen, FTPoint(0, 0, 0));
    const Framebuffer actual = DrawBatched(font, drawn, text.c_str(), pen, FTPoint(0, 0, 0));
    std::string first;
    EXPECT_EQ(Differences(actual, expected, &first), 0) << first;
}

TEST_F(HudFontTest, TheAtlasStartsSmallGrowsWithWhatIsDrawnAndStartsOver) {
    FontPair pair("Arial.ttf", 256);
    auto& [bytes, atlas, list, font, reference, sized] = pair;
    ASSERT_TRUE(sized);
    EXPECT_EQ(atlas.Width(), 0) << "nothing drawn, nothing held";

    font.Warm("S");
    EXPECT_LE(atlas.Width() * atlas.Height(), 256 * 256);

    // One string whose glyphs grow the atlas several times while it is laid out.
    const char* many = "Saving...WXYZ&@%#Qgjpq";
    const Framebuffer expected =
        DrawWithTextureFont(reference, many, FTPoint(5, 120, 0), FTPoint(-40, 0, 0));
    const Framebuffer actual =
        DrawBatched(font, list, many, FTPoint(5, 120, 0), FTPoint(-40, 0, 0));
    std::string first;
    EXPECT_EQ(Differences(actual, expected, &first), 0) << first;
    const int bytesHeld = atlas.Width() * atlas.Height();
    EXPECT_GT(bytesHeld, 256 * 256);
    EXPECT_LE(bytesHeld, 4 * 1024 * 1024) << "22 glyphs, not the face's thousands";

    font.Forget();
    atlas.StartOver();
    EXPECT_EQ(atlas.Width(), 0);
    EXPECT_EQ(font.GlyphsRasterised(), 0);
    EXPECT_EQ(font.GlyphsMade(), 0);
    // And draws as before, from glyphs made anew, into a texture made anew.
    const Framebuffer again = DrawBatched(font, list, many, FTPoint(5, 120, 0), FTPoint(-40, 0, 0));
    EXPECT_EQ(Differences(again, expected, &first), 0) << first;
}

// An atlas a quarter of a glyph row high: a text whose glyphs do not all fit says so, and once
// the atlas has started over a text met after it draws as FTGL's font, its glyphs placed anew.
TEST_F(HudFontTest, AFullAtlasSaysSoAndATextMetAfterItStartsOverDrawsAsFtglsFont) {
    FontPair pair("OratorStd.otf", 48, 128);
    auto& [bytes, atlas, list, font, reference, sized] = pair;
    ASSERT_TRUE(sized);
    list.Begin(kWidth, kHeight);
    font.Draw("ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789", FTPoint(10, 300, 0), FTPoint(), kColor);
    EXPECT_TRUE(list.Overflowed());
    EXPECT_LE(atlas.Width(), 128);
    const int epoch = atlas.Epoch();
    atlas.StartOver();
    EXPECT_GT(atlas.Epoch(), epoch);
    const FTPoint pen(40, 120, 0);
    const Framebuffer expected = DrawWithTextureFont(reference, "later: qwz", pen, FTPoint());
    const Framebuffer actual = DrawBatched(font, list, "later: qwz", pen, FTPoint());
    EXPECT_FALSE(list.Overflowed());
    std::string first;
    EXPECT_EQ(Differences(actual, expected, &first), 0) << first;
    EXPECT_GT(Lit(expected), 1000);
}

// Glyphs across the viewport's edges are cut to it on the CPU, by whole texels: the pixels are
// FTGL's still, and no vertex lies outside the viewport.
TEST_F(HudFontTest, GlyphsAcrossTheViewportsEdgesAreCutToItWithTheSamePixels) {
    const std::vector<unsigned char> bytes = ReadFace("Arial.ttf");
    FTTextureFont reference(bytes.data(), bytes.size());
    ASSERT_TRUE(reference.FaceSize(256, 72));
    const struct {
        const char* edge;
        FTPoint pen;
    } cases[] = {
        {"left", FTPoint(-97.25, 150, 0)},
        {"right", FTPoint(kWidth - 300.5, 150, 0)},
        {"top", FTPoint(40, kHeight - 120, 0)},
        {"bottom", FTPoint(40, -60.75, 0)},
        {"bottom left corner", FTPoint(-61, -83, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edge);
        GlyphAtlas atlas;
        ::DrawList list(atlas);
        HudFont font(bytes.data(), bytes.size(), list);
        ASSERT_TRUE(font.FaceSize(256, 72));
        const Framebuffer expected = DrawWithTextureFont(reference, "Wgj@", c.pen, FTPoint());
        const Framebuffer actual = DrawBatched(font, list, "Wgj@", c.pen, FTPoint());
        std::string first;
        EXPECT_EQ(Differences(actual, expected, &first), 0) << first;
        EXPECT_GT(Lit(expected), 1000);
        for (const ::DrawList::Vertex& vertex : list.Vertices()) {
            EXPECT_GE(vertex.x, 0);
            EXPECT_LE(vertex.x, kWidth);
            EXPECT_GE(vertex.y, 0);
            EXPECT_LE(vertex.y, kHeight);
        }
    }
}

// FTGL makes a glyph for every character code; the characters a face lacks all show its one
// box, which is rasterised and placed once.
TEST_F(HudFontTest, CharactersMissingFromTheFaceShareOneBox) {
    FontPair pair("Arial.ttf", 16);
    auto& [bytes, atlas, list, font, reference, sized] = pair;
    ASSERT_TRUE(sized);
    // 150 ideographs (three bytes each in UTF-8), none of them in the face.
    std::string text;
    for (unsigned int code = 0x4E00; code < 0x4E00 + 150; ++code) {
        text += static_cast<char>(0xE0 | (code >> 12));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
    const Framebuffer expected =
        DrawWithTextureFont(reference, text.c_str(), FTPoint(10, 200, 0), FTPoint());
    const Framebuffer actual =
        DrawBatched(font, list, text.c_str(), FTPoint(10, 200, 0), FTPoint());
    std::string first;
    EXPECT_EQ(Differences(actual, expected, &first), 0) << first;
    EXPECT_GT(Lit(expected), 150 * 10) << "a box for each";
    EXPECT_EQ(font.GlyphsMade(), 150);
    EXPECT_EQ(font.GlyphsRasterised(), 1);
    // Read as a value: the constant is defined once, in the plug-in's own language.
    EXPECT_EQ(atlas.Width(), int{GlyphAtlas::kStartSize});
}

} // namespace
