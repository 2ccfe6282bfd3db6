#include "zrhudshader_batched_font.h"

#include <GL/gl.h>

#include "zrhudshader_batched_glyph.h"

BatchedFont::BatchedFont(const unsigned char* bytes, std::size_t size) : FTFont(bytes, size) {
    // The outlines as FTGL's texture font loads them: unhinted, never the face's own bitmaps.
    GlyphLoadFlags(FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP);
    // Room for a screenful of HUD text, so that steady passes never grow the batch.
    mBatch.reserve(4 * 512);
}

BatchedFont::~BatchedFont() = default;

bool BatchedFont::FaceSize(const unsigned int size, const unsigned int res) {
    // FTGL drops its glyphs on resizing; their atlas places go with them.
    mBatch.clear();
    mAtlas.Clear();
    mGlyphsMade = 0;
    mSize = size;
    mResolution = res;
    return FTFont::FaceSize(size, res);
}

FTPoint BatchedFont::Render(const char* string, const int len, FTPoint position, FTPoint spacing,
                            int renderMode) {
    // Read once a string: the quads take the colour the caller set, as FTGL's glyphs do.
    glGetFloatv(GL_CURRENT_COLOR, mColor);
    return FTFont::Render(string, len, position, spacing, renderMode);
}

void BatchedFont::Warm(const char* text) {
    // FTGL makes the glyphs of whatever it measures.
    Advance(text);
    if (mAtlas.Width() > 0) {
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        mAtlas.Bind();
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    }
}

void BatchedFont::Forget() {
    FaceSize(mSize, mResolution);
}

FTGlyph* BatchedFont::MakeGlyph(FT_GlyphSlot slot) {
    ++mGlyphsMade;
    return new BatchedGlyph(slot, *this);
}

bool BatchedFont::PlaceInAtlas(const unsigned char* rows, int width, int height, int pitch,
                               AtlasArea* area) {
    const int oldWidth = mAtlas.Width();
    const int oldHeight = mAtlas.Height();
    int x = 0, y = 0;
    if (!mAtlas.Place(rows, width, height, pitch, &x, &y)) {
        return false;
    }
    if (oldWidth != 0 && (mAtlas.Width() != oldWidth || mAtlas.Height() != oldHeight)) {
        Rescale(oldWidth, oldHeight);
    }
    *area = {x, y, width, height};
    return true;
}

// Quads already batched keep their texels when the atlas grows; their coordinates shrink by
// the growth, a power of two, so exactly.
void BatchedFont::Rescale(int oldWidth, int oldHeight) {
    const float s = static_cast<float>(oldWidth) / static_cast<float>(mAtlas.Width());
    const float t = static_cast<float>(oldHeight) / static_cast<float>(mAtlas.Height());
    for (Vertex& vertex : mBatch) {
        vertex.s *= s;
        vertex.t *= t;
    }
}

void BatchedFont::AddQuad(float left, float top, const AtlasArea& area) {
    const float width = static_cast<float>(mAtlas.Width());
    const float height = static_cast<float>(mAtlas.Height());
    const float s0 = static_cast<float>(area.x) / width;
    const float s1 = static_cast<float>(area.x + area.width) / width;
    const float t0 = static_cast<float>(area.y) / height;
    const float t1 = static_cast<float>(area.y + area.height) / height;
    const float right = left + static_cast<float>(area.width);
    const float bottom = top - static_cast<float>(area.height);
    const float* c = mColor;
    // Corners in FTGL's order: top-left, bottom-left, bottom-right, top-right.
    mBatch.push_back({left, top, s0, t0, c[0], c[1], c[2], c[3]});
    mBatch.push_back({left, bottom, s0, t1, c[0], c[1], c[2], c[3]});
    mBatch.push_back({right, bottom, s1, t1, c[0], c[1], c[2], c[3]});
    mBatch.push_back({right, top, s1, t0, c[0], c[1], c[2], c[3]});
}

void BatchedFont::DrawBatch() {
    if (mBatch.empty()) {
        return;
    }
    mAtlas.Bind();
    glVertexPointer(2, GL_FLOAT, sizeof(Vertex), &mBatch[0].x);
    glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), &mBatch[0].s);
    glColorPointer(4, GL_FLOAT, sizeof(Vertex), &mBatch[0].r);
    glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(mBatch.size()));
    mBatch.clear();
}
