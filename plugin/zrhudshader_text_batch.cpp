/*
 * Collects textured, coloured quads in client memory and draws them with a single OpenGL call, all
 * from one shared atlas. Place puts an image in the atlas and gives back its area in texels;
 * AddQuad turns such an area into four vertices, using the atlas size and colour of that moment.
 * Draw submits the vertices and empties the batch but keeps the atlas, so areas can be used again
 * in later batches.
 */
#include "zrhudshader_text_batch.h"

#include <GL/gl.h>

TextBatch::TextBatch() {
    // Room for a screenful of HUD text, so that steady passes never grow the batch.
    mVertices.reserve(4 * 1024);
}

bool TextBatch::Place(const unsigned char* rows, int width, int height, int pitch,
                      AtlasArea* area) {
    // Read before placing, because placing can enlarge the atlas.
    const int oldWidth = mAtlas.Width();
    const int oldHeight = mAtlas.Height();
    int x = 0, y = 0;
    if (!mAtlas.Place(rows, width, height, pitch, &x, &y)) {
        return false;
    }
    // At width 0 there was no atlas to scale from. Growing from 256 to 512 wide halves s: texel 64
    // moves from 0.25 to 0.125.
    if (oldWidth != 0 && (mAtlas.Width() != oldWidth || mAtlas.Height() != oldHeight)) {
        Rescale(oldWidth, oldHeight);
    }
    *area = {x, y, width, height};
    return true;
}

// Quads already batched keep their texels when the atlas grows; their coordinates shrink by
// the growth, a power of two, so exactly.
void TextBatch::Rescale(int oldWidth, int oldHeight) {
    const float s = static_cast<float>(oldWidth) / static_cast<float>(mAtlas.Width());
    const float t = static_cast<float>(oldHeight) / static_cast<float>(mAtlas.Height());
    for (Vertex& vertex : mVertices) {
        vertex.s *= s;
        vertex.t *= t;
    }
}

void TextBatch::SetColor(const float rgba[4]) {
    for (int i = 0; i < 4; ++i) {
        mColor[i] = rgba[i];
    }
}

void TextBatch::SetViewport(int width, int height) {
    mCulling = true;
    mViewportWidth = static_cast<float>(width);
    mViewportHeight = static_cast<float>(height);
}

// y points up while t grows down the image, so bottom is top minus the height. Quads that only
// touch the viewport's edge are dropped too.
void TextBatch::AddQuad(float left, float top, const AtlasArea& area) {
    const float width = static_cast<float>(mAtlas.Width());
    const float height = static_cast<float>(mAtlas.Height());
    const float s0 = static_cast<float>(area.x) / width;
    const float s1 = static_cast<float>(area.x + area.width) / width;
    const float t0 = static_cast<float>(area.y) / height;
    const float t1 = static_cast<float>(area.y + area.height) / height;
    const float right = left + static_cast<float>(area.width);
    const float bottom = top - static_cast<float>(area.height);
    if (mCulling &&
        (right <= 0 || left >= mViewportWidth || top <= 0 || bottom >= mViewportHeight)) {
        return;
    }
    const float* c = mColor;
    // Corners in FTGL's order: top-left, bottom-left, bottom-right, top-right.
    mVertices.push_back({left, top, s0, t0, c[0], c[1], c[2], c[3]});
    mVertices.push_back({left, bottom, s0, t1, c[0], c[1], c[2], c[3]});
    mVertices.push_back({right, bottom, s1, t1, c[0], c[1], c[2], c[3]});
    mVertices.push_back({right, top, s1, t0, c[0], c[1], c[2], c[3]});
}

void TextBatch::Upload() {
    if (mAtlas.Width() == 0) {
        return;
    }
    // The caller's texture binding is put back afterwards; Draw, in contrast, leaves the atlas
    // bound.
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    mAtlas.Bind();
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
}

void TextBatch::Draw() {
    if (mVertices.empty()) {
        return;
    }
    mAtlas.Bind();
    glVertexPointer(2, GL_FLOAT, sizeof(Vertex), &mVertices[0].x);
    glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), &mVertices[0].s);
    glColorPointer(4, GL_FLOAT, sizeof(Vertex), &mVertices[0].r);
    glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(mVertices.size()));
    // glDrawArrays has read the client arrays by the time it returns, so the vertices can go; the
    // vector keeps its capacity.
    mVertices.clear();
}

// Pending quads go too, since their coordinates point into the atlas being emptied.
void TextBatch::Clear() {
    mVertices.clear();
    mAtlas.Clear();
}
