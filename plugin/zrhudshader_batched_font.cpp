#include "zrhudshader_batched_font.h"

#include <GL/gl.h>

#include "zrhudshader_batched_glyph.h"
#include "zrhudshader_utf8.h"

namespace {

// The outlines as FTGL's texture font loads them: unhinted, never the face's own bitmaps.
const FT_Int32 kLoadFlags = FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP;

} // namespace

BatchedFont::BatchedFont(const unsigned char* bytes, std::size_t size, DrawBatch& batch)
    : FTFont(bytes, size), mBatch(batch), mImages(batch, kLoadFlags) {
    GlyphLoadFlags(kLoadFlags);
}

bool BatchedFont::FaceSize(const unsigned int size, const unsigned int res) {
    mGlyphsMade = 0;
    ++mGeneration;
    mSize = size;
    mResolution = res;
    const bool sized = FTFont::FaceSize(size, res);
    // FTGL has deleted the glyphs that pointed at the images.
    mImages.Clear();
    return sized;
}

FTPoint BatchedFont::Render(const char* string, const int len, FTPoint position, FTPoint spacing,
                            int renderMode) {
    // Read once a string: the quads take the colour the caller set, as FTGL's glyphs do.
    GLfloat color[4];
    glGetFloatv(GL_CURRENT_COLOR, color);
    mBatch.SetColor(color);
    return FTFont::Render(string, len, position, spacing, renderMode);
}

FTPoint BatchedFont::Render(LaidOutText& laid, const char* text, FTPoint position,
                            FTPoint spacing) {
    GLfloat color[4];
    glGetFloatv(GL_CURRENT_COLOR, color);
    mBatch.SetColor(color);
    const int width = mBatch.ViewportWidth();
    const int height = mBatch.ViewportHeight();
    if (laid.font == this && laid.generation == mGeneration && laid.epoch == mBatch.Epoch() &&
        laid.position == position && laid.spacing == spacing && laid.viewportWidth == width &&
        laid.viewportHeight == height && laid.text == text) {
        mBatch.AddKeptQuads(laid);
        return laid.end;
    }
    const int epoch = mBatch.Epoch();
    laid.font = this;
    laid.generation = mGeneration;
    laid.text.assign(text);
    laid.position = position;
    laid.spacing = spacing;
    laid.viewportWidth = width;
    laid.viewportHeight = height;
    laid.quads.clear();
    mBatch.KeepQuadsIn(&laid);
    laid.end = FTFont::Render(ValidUtf8(text, laid.valid), -1, position, spacing, FTGL::RENDER_ALL);
    mBatch.KeepQuadsIn(nullptr);
    // Quads kept across a start of the atlas lie in two atlases: none are kept then.
    laid.epoch = mBatch.Epoch() == epoch ? epoch : -1;
    return laid.end;
}

void BatchedFont::Warm(const char* text, const GlFeatures& features) {
    // FTGL makes the glyphs of whatever it measures.
    Advance(text);
    mImages.PlaceAll();
    mBatch.Upload(features);
}

void BatchedFont::Forget() {
    mBatch.Clear();
    FaceSize(mSize, mResolution);
}

FTGlyph* BatchedFont::MakeGlyph(FT_GlyphSlot slot) {
    ++mGlyphsMade;
    return new BatchedGlyph(slot, mImages, mImages.For(slot), mBatch);
}
