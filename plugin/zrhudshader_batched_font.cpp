#include "zrhudshader_batched_font.h"

#include <GL/gl.h>

#include "zrhudshader_batched_glyph.h"
#include "zrhudshader_utf8.h"

BatchedFont::BatchedFont(const unsigned char* bytes, std::size_t size, DrawBatch& batch)
    : FTFont(bytes, size), mBatch(batch) {
    // The outlines as FTGL's texture font loads them: unhinted, never the face's own bitmaps.
    GlyphLoadFlags(FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP);
}

bool BatchedFont::FaceSize(const unsigned int size, const unsigned int res) {
    mGlyphsMade = 0;
    ++mGeneration;
    mSize = size;
    mResolution = res;
    return FTFont::FaceSize(size, res);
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
    if (laid.font == this && laid.generation == mGeneration && laid.position == position &&
        laid.spacing == spacing && laid.viewportWidth == width && laid.viewportHeight == height &&
        laid.text == text) {
        mBatch.AddKeptQuads(laid);
        return laid.end;
    }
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
    return laid.end;
}

void BatchedFont::Warm(const char* text) {
    // FTGL makes the glyphs of whatever it measures.
    Advance(text);
    mBatch.Upload();
}

void BatchedFont::Forget() {
    mBatch.Clear();
    FaceSize(mSize, mResolution);
}

FTGlyph* BatchedFont::MakeGlyph(FT_GlyphSlot slot) {
    ++mGlyphsMade;
    return new BatchedGlyph(slot, mBatch);
}
