// The batched font against FTGL's own texture font: the same face, size, string, pen and colour
// give the same pixels, each glyph is rasterised once, a pass's text of one font is one batch,
// and the glyph atlas holds only what was drawn.

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <FTGL/ftgl.h>
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <hostkit/gl_context.h>

#include "pixels.h"
#include "zrhudshader_batched_font.h"
#include "zrhudshader_text_state.h"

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

class BatchedFontTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(context.Create(kWidth, kHeight, &error)) << error;
        // The overlay's pixel frame and blending.
        glViewport(0, 0, kWidth, kHeight);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, kWidth, 0, kHeight, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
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

    Framebuffer DrawBatched(BatchedFont& font, const char* text, FTPoint pen, FTPoint spacing) {
        Clear();
        glColor4f(0.9f, 0.6f, 0.3f, 0.8f);
        font.Render(text, -1, pen, spacing, FTGL::RENDER_ALL);
        glColor4f(0, 0, 1, 1); // the quads keep the colour of their string
        TextStateBackup backup;
        BeginTextDrawing(&backup);
        font.DrawBatch();
        EndTextDrawing(backup);
        glFinish();
        return context.ReadPixels();
    }

    hostkit::GlContext context;
};

int Differences(const Framebuffer& a, const Framebuffer& b, std::string* first) {
    int count = 0;
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            if (a.At(x, y) != b.At(x, y) && count++ == 0) {
                *first = "at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
            }
        }
    }
    return count;
}

int Lit(const Framebuffer& pixels) {
    return CountNotColored(pixels, {0, 0, pixels.Width() - 1, pixels.Height() - 1},
                           pixels.At(0, 0));
}

TEST_F(BatchedFontTest, DrawsTheSamePixelsAsFtglsTextureFont) {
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
        BatchedFont batched(bytes.data(), bytes.size());
        ASSERT_TRUE(reference.FaceSize(face.size, 72));
        ASSERT_TRUE(batched.FaceSize(face.size, 72));
        for (const char* text : strings) {
            for (const auto& placement : placements) {
                SCOPED_TRACE(std::string(face.file) + " at " + std::to_string(face.size) + ": \"" +
                             text + "\" from x " + std::to_string(placement.pen.X()) +
                             ", spacing " + std::to_string(placement.spacing.X()));
                const Framebuffer expected =
                    DrawWithTextureFont(reference, text, placement.pen, placement.spacing);
                const Framebuffer actual =
                    DrawBatched(batched, text, placement.pen, placement.spacing);
                std::string first;
                EXPECT_EQ(Differences(actual, expected, &first), 0) << first;
                EXPECT_EQ(Lit(expected) > 0, std::string(text) != "") << "the case draws";
                // Layout and boxes are FTGL's, from the same outlines.
                const FTBBox a = batched.BBox(text, -1, placement.pen, placement.spacing);
                const FTBBox b = reference.BBox(text, -1, placement.pen, placement.spacing);
                EXPECT_EQ(a.Upper().X(), b.Upper().X());
                EXPECT_EQ(a.Lower().Y(), b.Lower().Y());
                EXPECT_EQ(batched.Advance(text), reference.Advance(text));
            }
        }
    }
}

TEST_F(BatchedFontTest, RasterisesEachGlyphOnceAndBatchesAStringsGlyphs) {
    const std::vector<unsigned char> bytes = ReadFace("OratorStd.otf");
    BatchedFont font(bytes.data(), bytes.size());
    ASSERT_TRUE(font.FaceSize(48, 72));
    font.Warm("0123456789");
    EXPECT_EQ(font.GlyphsMade(), 10);
    EXPECT_EQ(font.BatchedQuads(), 0) << "warming draws nothing";
    font.Render("00:12", -1, FTPoint(10, 100, 0), FTPoint(-5, 0, 0), FTGL::RENDER_ALL);
    font.Render("1 2", -1, FTPoint(10, 200, 0), FTPoint(-5, 0, 0), FTGL::RENDER_ALL);
    EXPECT_EQ(font.GlyphsMade(), 12) << "only ':' and ' ' are new";
    EXPECT_EQ(font.BatchedQuads(), 7) << "the blank has no quad";
    TextStateBackup backup;
    BeginTextDrawing(&backup);
    font.DrawBatch();
    EndTextDrawing(backup);
    EXPECT_EQ(font.BatchedQuads(), 0);
}

TEST_F(BatchedFontTest, TheAtlasStartsSmallGrowsWithWhatIsDrawnAndForgets) {
    const std::vector<unsigned char> bytes = ReadFace("Arial.ttf");
    BatchedFont font(bytes.data(), bytes.size());
    FTTextureFont reference(bytes.data(), bytes.size());
    ASSERT_TRUE(font.FaceSize(256, 72));
    ASSERT_TRUE(reference.FaceSize(256, 72));
    EXPECT_EQ(font.Atlas().Width(), 0) << "nothing drawn, nothing held";

    font.Warm("S");
    EXPECT_LE(font.Atlas().Width() * font.Atlas().Height(), 256 * 256);

    // One string whose glyphs grow the atlas several times while it is batched.
    const char* many = "Saving...WXYZ&@%#Qgjpq";
    const Framebuffer expected =
        DrawWithTextureFont(reference, many, FTPoint(5, 120, 0), FTPoint(-40, 0, 0));
    const Framebuffer actual = DrawBatched(font, many, FTPoint(5, 120, 0), FTPoint(-40, 0, 0));
    std::string first;
    EXPECT_EQ(Differences(actual, expected, &first), 0) << first;
    const int bytesHeld = font.Atlas().Width() * font.Atlas().Height();
    EXPECT_GT(bytesHeld, 256 * 256);
    EXPECT_LE(bytesHeld, 4 * 1024 * 1024) << "22 glyphs, not the face's thousands";

    font.Forget();
    EXPECT_EQ(font.Atlas().Width(), 0);
    EXPECT_EQ(font.Atlas().Texture(), 0u);
    EXPECT_EQ(font.GlyphsMade(), 0);
    // And draws as before, from glyphs made anew.
    const Framebuffer again = DrawBatched(font, many, FTPoint(5, 120, 0), FTPoint(-40, 0, 0));
    EXPECT_EQ(Differences(again, expected, &first), 0) << first;
}

} // namespace
