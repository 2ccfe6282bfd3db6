// The batched font against FTGL's own texture font: the same face, size, string, pen and colour
// give the same pixels, each glyph is rasterised once, the text of the fonts sharing a batch is
// drawn in one call, and the glyph atlas holds only what was drawn.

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

#include "pixels.h"
#include "zrhudshader_batched_font.h"
#include "zrhudshader_batch_state.h"
#include "zrhudshader_gl_features.h"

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
        // The pass's texturing: unit 0's 2-D texture modulated by the colour.
        glEnable(GL_TEXTURE_2D);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        features = ReadGlFeatures();
    }

    // Draws what waits in the batch, in the batches' drawing state.
    void DrawWaiting(DrawBatch& batch) {
        BatchStateBackup backup;
        BeginBatchDrawing(features, &backup);
        batch.BeginDrawing(features);
        batch.Draw();
        batch.EndDrawing();
        EndBatchDrawing(backup);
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

    // Laid out in the drawing state, where a full atlas draws what waits and starts over.
    Framebuffer DrawWhileDrawing(BatchedFont& font, const char* text, FTPoint pen,
                                 FTPoint spacing) {
        Clear();
        glColor4f(0.9f, 0.6f, 0.3f, 0.8f);
        BatchStateBackup backup;
        BeginBatchDrawing(features, &backup);
        font.Batch().BeginDrawing(features);
        font.Render(text, -1, pen, spacing, FTGL::RENDER_ALL);
        font.Batch().Draw();
        font.Batch().EndDrawing();
        EndBatchDrawing(backup);
        glFinish();
        return context.ReadPixels();
    }

    Framebuffer DrawBatched(BatchedFont& font, const char* text, FTPoint pen, FTPoint spacing) {
        Clear();
        glColor4f(0.9f, 0.6f, 0.3f, 0.8f);
        font.Render(text, -1, pen, spacing, FTGL::RENDER_ALL);
        glColor4f(0, 0, 1, 1); // the quads keep the colour of their string
        DrawWaiting(font.Batch());
        glFinish();
        return context.ReadPixels();
    }

    hostkit::GlContext context;
    GlFeatures features;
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
        DrawBatch batch;
        BatchedFont batched(bytes.data(), bytes.size(), batch);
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

TEST_F(BatchedFontTest, RasterisesEachGlyphOnceAndDrawsTheFontsOfABatchInOrderInOneCall) {
    const std::vector<unsigned char> valueFace = ReadFace("OratorStd.otf");
    const std::vector<unsigned char> labelFace = ReadFace("Arial.ttf");
    DrawBatch batch;
    BatchedFont value(valueFace.data(), valueFace.size(), batch);
    BatchedFont label(labelFace.data(), labelFace.size(), batch);
    ASSERT_TRUE(value.FaceSize(48, 72));
    ASSERT_TRUE(label.FaceSize(16, 72));
    value.Warm("0123456789", features);
    EXPECT_EQ(value.GlyphsMade(), 10);
    EXPECT_EQ(batch.Quads(), 0) << "warming draws nothing";
    glColor4f(1, 1, 1, 1);
    value.Render("00:12", -1, FTPoint(10, 100, 0), FTPoint(-5, 0, 0), FTGL::RENDER_ALL);
    value.Render("1 2", -1, FTPoint(10, 200, 0), FTPoint(-5, 0, 0), FTGL::RENDER_ALL);
    EXPECT_EQ(value.GlyphsMade(), 12) << "only ':' and ' ' are new";
    EXPECT_EQ(batch.Quads(), 7) << "the blank has no quad";

    // Two fonts, overlapping strings in two colours: the batch keeps the order they were laid
    // out in, as FTGL draws them one after the other.
    Clear();
    glColor4f(1, 0, 0, 0.5f);
    label.Render("OVERLAP", -1, FTPoint(12, 102, 0), FTPoint(0, 0, 0), FTGL::RENDER_ALL);
    glColor4f(0, 1, 0, 0.7f);
    value.Render("0", -1, FTPoint(14, 100, 0), FTPoint(0, 0, 0), FTGL::RENDER_ALL);
    EXPECT_EQ(label.GlyphsMade(), 7);
    DrawWaiting(batch);
    EXPECT_EQ(batch.Quads(), 0);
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

TEST_F(BatchedFontTest, QuadsWhollyOutsideTheViewportAreLeftOut) {
    const std::vector<unsigned char> bytes = ReadFace("Arial.ttf");
    DrawBatch counted, drawn;
    BatchedFont counting(bytes.data(), bytes.size(), counted);
    BatchedFont font(bytes.data(), bytes.size(), drawn);
    FTTextureFont reference(bytes.data(), bytes.size());
    ASSERT_TRUE(counting.FaceSize(16, 72));
    ASSERT_TRUE(font.FaceSize(16, 72));
    ASSERT_TRUE(reference.FaceSize(16, 72));
    counted.SetViewport(kWidth, kHeight);
    drawn.SetViewport(kWidth, kHeight);
    // Far longer than the view, and starting left of it: only what the view shows is kept.
    std::string text;
    for (int i = 0; i < 2000; ++i) {
        text += "MARKER ";
    }
    const FTPoint pen(-3000.5, 200, 0);
    counting.Render(text.c_str(), -1, pen, FTPoint(0, 0, 0), FTGL::RENDER_ALL);
    const int kept = counted.Quads();
    EXPECT_GT(kept, 0);
    EXPECT_LT(kept, kWidth / 8) << "a 16-pixel capital is wider than 8 pixels";
    counting.Render("below", -1, FTPoint(10, -20, 0), FTPoint(0, 0, 0), FTGL::RENDER_ALL);
    counting.Render("above", -1, FTPoint(10, kHeight + 20, 0), FTPoint(0, 0, 0), FTGL::RENDER_ALL);
    EXPECT_EQ(counted.Quads(), kept);
    const Framebuffer expected =
        DrawWithTextureFont(reference, text.c_str(), pen, FTPoint(0, 0, 0));
    const Framebuffer actual = DrawBatched(font, text.c_str(), pen, FTPoint(0, 0, 0));
    std::string first;
    EXPECT_EQ(Differences(actual, expected, &first), 0) << first;
}

TEST_F(BatchedFontTest, TheAtlasStartsSmallGrowsWithWhatIsDrawnAndForgets) {
    const std::vector<unsigned char> bytes = ReadFace("Arial.ttf");
    DrawBatch batch;
    BatchedFont font(bytes.data(), bytes.size(), batch);
    FTTextureFont reference(bytes.data(), bytes.size());
    ASSERT_TRUE(font.FaceSize(256, 72));
    ASSERT_TRUE(reference.FaceSize(256, 72));
    EXPECT_EQ(batch.Atlas().Width(), 0) << "nothing drawn, nothing held";

    font.Warm("S", features);
    EXPECT_LE(batch.Atlas().Width() * batch.Atlas().Height(), 256 * 256);

    // One string whose glyphs grow the atlas several times while it is batched.
    const char* many = "Saving...WXYZ&@%#Qgjpq";
    const Framebuffer expected =
        DrawWithTextureFont(reference, many, FTPoint(5, 120, 0), FTPoint(-40, 0, 0));
    const Framebuffer actual = DrawBatched(font, many, FTPoint(5, 120, 0), FTPoint(-40, 0, 0));
    std::string first;
    EXPECT_EQ(Differences(actual, expected, &first), 0) << first;
    const int bytesHeld = batch.Atlas().Width() * batch.Atlas().Height();
    EXPECT_GT(bytesHeld, 256 * 256);
    EXPECT_LE(bytesHeld, 4 * 1024 * 1024) << "22 glyphs, not the face's thousands";

    font.Forget();
    EXPECT_EQ(batch.Atlas().Width(), 0);
    EXPECT_EQ(font.GlyphsRasterised(), 0);
    EXPECT_EQ(font.GlyphsMade(), 0);
    // And draws as before, from glyphs made anew.
    const Framebuffer again = DrawBatched(font, many, FTPoint(5, 120, 0), FTPoint(-40, 0, 0));
    EXPECT_EQ(Differences(again, expected, &first), 0) << first;
}

// An atlas a quarter of a glyph row high: the text's glyphs fill it again and again while the
// text is laid out, and each time what waits is drawn and the atlas starts over.
TEST_F(BatchedFontTest, ATextNeedingMoreThanAWholeAtlasAndOneMetAfterItDrawAsFtglsFont) {
    const std::vector<unsigned char> bytes = ReadFace("OratorStd.otf");
    DrawBatch batch(128);
    BatchedFont font(bytes.data(), bytes.size(), batch);
    FTTextureFont reference(bytes.data(), bytes.size());
    ASSERT_TRUE(font.FaceSize(48, 72));
    ASSERT_TRUE(reference.FaceSize(48, 72));
    const struct {
        const char* text;
        FTPoint pen;
    } texts[] = {{"ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789", FTPoint(10, 300, 0)},
                 {"later: qwz", FTPoint(40, 120, 0)}};
    for (const auto& t : texts) {
        SCOPED_TRACE(t.text);
        const Framebuffer expected = DrawWithTextureFont(reference, t.text, t.pen, FTPoint());
        const Framebuffer actual = DrawWhileDrawing(font, t.text, t.pen, FTPoint());
        std::string first;
        EXPECT_EQ(Differences(actual, expected, &first), 0) << first;
        EXPECT_GT(Lit(expected), 1000);
    }
    EXPECT_GE(batch.Epoch(), 2) << "the atlas started over twice while the first text was laid out";
    EXPECT_LE(batch.Atlas().Width(), 128);
}

// FTGL makes a glyph for every character code; the characters a face lacks all show its one
// box, which is rasterised and placed once.
TEST_F(BatchedFontTest, CharactersMissingFromTheFaceShareOneBox) {
    const std::vector<unsigned char> bytes = ReadFace("Arial.ttf");
    DrawBatch batch;
    BatchedFont font(bytes.data(), bytes.size(), batch);
    FTTextureFont reference(bytes.data(), bytes.size());
    ASSERT_TRUE(font.FaceSize(16, 72));
    ASSERT_TRUE(reference.FaceSize(16, 72));
    // 150 ideographs (three bytes each in UTF-8), none of them in the face.
    std::string text;
    for (unsigned int code = 0x4E00; code < 0x4E00 + 150; ++code) {
        text += static_cast<char>(0xE0 | (code >> 12));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
    const Framebuffer expected =
        DrawWithTextureFont(reference, text.c_str(), FTPoint(10, 200, 0), FTPoint());
    const Framebuffer actual = DrawBatched(font, text.c_str(), FTPoint(10, 200, 0), FTPoint());
    std::string first;
    EXPECT_EQ(Differences(actual, expected, &first), 0) << first;
    EXPECT_GT(Lit(expected), 150 * 10) << "a box for each";
    EXPECT_EQ(font.GlyphsMade(), 150);
    EXPECT_EQ(font.GlyphsRasterised(), 1);
    // Read as a value: the constant is defined once, in the plug-in's own language.
    EXPECT_EQ(batch.Atlas().Width(), int{GlyphAtlas::kStartSize});
}

} // namespace
