/*
 * Gathers glyph quads and flat shapes as coloured vertices over one shared atlas texture, so that
 * a single call draws them all. Place puts an image into the atlas, the Add methods turn areas of
 * it into corners, and Draw sends what waits and empties the batch. Until BeginDrawing is called,
 * Draw does nothing and the corners wait. A full atlas starts over, which raises mEpoch: areas
 * handed out under an earlier epoch must not be used again.
 */
#include "zrhudshader_draw_batch.h"

#include "zrhudshader_laid_out_text.h"

#include <GL/gl.h>

DrawBatch::DrawBatch(int atlasMaxSize) : mAtlas(atlasMaxSize) {
    // Room for a screenful of HUD text, so that steady passes never grow the batch.
    mVertices.reserve(4 * 1024);
}

DrawBatch::Placement DrawBatch::Place(const unsigned char* rows, int width, int height, int pitch,
                                      AtlasArea* area) {
    GlyphAtlas::Placement placed = PlaceInAtlas(rows, width, height, pitch, area);
    // What waits is drawn from the atlas as it is before the atlas starts over; with nothing
    // waiting there is nothing to draw first.
    if (placed == GlyphAtlas::kFull && (mDrawing || mVertices.empty())) {
        Draw();
        StartOver();
        placed = PlaceInAtlas(rows, width, height, pitch, area);
    }
    // Still full here means either that quads wait and cannot be drawn yet, so the texels they use
    // must stay, or that even the restarted atlas had no room. The area is written only for
    // kPlaced.
    switch (placed) {
    case GlyphAtlas::kPlaced:
        return kPlaced;
    case GlyphAtlas::kTooLarge:
        return kNothing;
    case GlyphAtlas::kFull:
        break;
    }
    return kNoRoom;
}

GlyphAtlas::Placement DrawBatch::PlaceInAtlas(const unsigned char* rows, int width, int height,
                                              int pitch, AtlasArea* area) {
    const int oldWidth = mAtlas.Width();
    const int oldHeight = mAtlas.Height();
    int x = 0, y = 0;
    const GlyphAtlas::Placement placed = mAtlas.Place(rows, width, height, pitch, &x, &y);
    if (placed != GlyphAtlas::kPlaced) {
        return placed;
    }
    // Placing may have grown the atlas. From a width of 0 there is nothing to rescale, and the
    // factor would be 0.
    if (oldWidth != 0 && (mAtlas.Width() != oldWidth || mAtlas.Height() != oldHeight)) {
        Rescale(oldWidth, oldHeight);
    }
    area->x = x;
    area->y = y;
    area->width = width;
    area->height = height;
    return placed;
}

void DrawBatch::StartOver() {
    mAtlas.Clear();
    ++mEpoch;
}

// Quads already batched keep their texels when the atlas grows; their coordinates shrink by
// the growth, a power of two, so exactly.
void DrawBatch::Rescale(int oldWidth, int oldHeight) {
    // Growing from 256 x 256 to 256 x 512 gives factors 1 and 0.5: texel row 64 moves from t =
    // 0.25 to 0.125, which is 64 / 512.
    const float s = static_cast<float>(oldWidth) / static_cast<float>(mAtlas.Width());
    const float t = static_cast<float>(oldHeight) / static_cast<float>(mAtlas.Height());
    for (Vertex& vertex : mVertices) {
        vertex.s *= s;
        vertex.t *= t;
    }
}

// Each corner copies the colour when it is added, so a change affects only what is added later.
void DrawBatch::SetColor(const float rgba[4]) {
    for (int i = 0; i < 4; ++i) {
        mColor[i] = rgba[i];
    }
}

void DrawBatch::SetColor(float r, float g, float b, float a) {
    mColor[0] = r;
    mColor[1] = g;
    mColor[2] = b;
    mColor[3] = a;
}

void DrawBatch::SetViewport(int width, int height) {
    mCulling = true;
    mViewportWidth = static_cast<float>(width);
    mViewportHeight = static_cast<float>(height);
}

// Before SetViewport everything may show. A box that merely touches an edge is out: in a view 640
// wide, left = 640 is culled and 639.5 is not.
bool DrawBatch::MayShow(float left, float bottom, float right, float top) const {
    return !mCulling ||
           !(right <= 0 || left >= mViewportWidth || top <= 0 || bottom >= mViewportHeight);
}

void DrawBatch::AddQuad(float left, float top, const AtlasArea& area) {
    const float right = left + static_cast<float>(area.width);
    const float bottom = top - static_cast<float>(area.height);
    if (!MayShow(left, bottom, right, top)) {
        return;
    }
    // Only quads in view are kept, so a kept layout holds good only for the viewport it was made
    // with. The area is kept in texels, which stay right when the atlas grows.
    if (mKeeping) {
        mKeeping->quads.push_back({left, top, area});
    }
    AddGlyphCorners(left, top, area);
}

// For an area at x = 32, 16 wide, in an atlas 256 wide, s runs from 0.125 to 0.1875. The first row
// of the image is its top, while y grows upwards.
void DrawBatch::AddGlyphCorners(float left, float top, const AtlasArea& area) {
    const float width = static_cast<float>(mAtlas.Width());
    const float height = static_cast<float>(mAtlas.Height());
    const float s0 = static_cast<float>(area.x) / width;
    const float s1 = static_cast<float>(area.x + area.width) / width;
    const float t0 = static_cast<float>(area.y) / height;
    const float t1 = static_cast<float>(area.y + area.height) / height;
    const float right = left + static_cast<float>(area.width);
    const float bottom = top - static_cast<float>(area.height);
    // Corners in FTGL's order: top-left, bottom-left, bottom-right, top-right.
    Add(left, top, s0, t0);
    Add(left, bottom, s0, t1);
    Add(right, bottom, s1, t1);
    Add(right, top, s1, t0);
}

// As AddQuad adds each of them, without the culling the text was laid out with.
void DrawBatch::AddKeptQuads(const LaidOutText& text) {
    for (const LaidOutText::GlyphQuad& quad : text.quads) {
        AddGlyphCorners(quad.left, quad.top, quad.area);
    }
}

// Corners are drawn as GL_QUADS, so callers add them in fours; a stray one would shift every quad
// after it.
void DrawBatch::Add(float x, float y, float s, float t) {
    const float* c = mColor;
    mVertices.push_back({x, y, s, t, c[0], c[1], c[2], c[3]});
}

// A block of full coverage, so that a flat shape modulated by it keeps its colour exactly. Its
// middle lies between texels of the block, so filtering reads nothing else.
bool DrawBatch::PlaceWhite() {
    if (mWhiteEpoch == mEpoch) {
        return true;
    }
    const int side = 4;
    const unsigned char white[side * side] = {255, 255, 255, 255, 255, 255, 255, 255,
                                              255, 255, 255, 255, 255, 255, 255, 255};
    if (Place(white, side, side, side, &mWhite) != kPlaced) {
        return false;
    }
    // Taken after Place, which may itself have started the atlas over and raised mEpoch.
    mWhiteEpoch = mEpoch;
    return true;
}

// Worked out at each use, since growth changes it: a block at x = 8 in an atlas 256 wide gives s =
// 10 / 256.
void DrawBatch::WhiteTexel(float* s, float* t) const {
    *s = static_cast<float>(mWhite.x + mWhite.width / 2) / static_cast<float>(mAtlas.Width());
    *t = static_cast<float>(mWhite.y + mWhite.height / 2) / static_cast<float>(mAtlas.Height());
}

void DrawBatch::AddShape(int x0, int y0, int x1, int y1, int x2, int y2, int x3, int y3) {
    // The block comes before any corner is added, because placing it may draw and empty the batch.
    // Without room the shape is dropped.
    if (!PlaceWhite()) {
        return;
    }
    float s = 0, t = 0;
    WhiteTexel(&s, &t);
    Add(static_cast<float>(x0), static_cast<float>(y0), s, t);
    Add(static_cast<float>(x1), static_cast<float>(y1), s, t);
    Add(static_cast<float>(x2), static_cast<float>(y2), s, t);
    Add(static_cast<float>(x3), static_cast<float>(y3), s, t);
}

void DrawBatch::AddRect(int left, int bottom, int right, int top) {
    AddShape(left, top, left, bottom, right, bottom, right, top);
}

void DrawBatch::DrawLineLoop(const int* corners, int count) {
    // What was batched earlier is drawn first, so the lines lie over it; the emptied batch also
    // lets a full atlas start over for the white block.
    Draw();
    if (!mDrawing || !PlaceWhite()) {
        return;
    }
    // Draw binds nothing when the batch is empty, and the white block may have been placed since.
    mAtlas.Bind(*mDrawing);
    float s = 0, t = 0;
    WhiteTexel(&s, &t);
    // Set outright, because drawing from enabled arrays leaves GL's current colour and coordinates
    // undefined.
    glColor4f(mColor[0], mColor[1], mColor[2], mColor[3]);
    glTexCoord2f(s, t);
    glBegin(GL_LINE_LOOP);
    for (int corner = 0; corner < count; ++corner) {
        glVertex2i(corners[2 * corner], corners[2 * corner + 1]);
    }
    glEnd();
}

void DrawBatch::BeginDrawing(const GlFeatures& features) {
    // Only the address is kept, so the features must outlive the drawing.
    mDrawing = &features;
}

void DrawBatch::Upload(const GlFeatures& features) {
    if (mAtlas.Width() == 0) {
        return;
    }
    // This may run outside a pass, so the texture that was bound is put back.
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    mAtlas.Bind(features);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
}

void DrawBatch::Draw() {
    if (mVertices.empty() || !mDrawing) {
        return;
    }
    mAtlas.Bind(*mDrawing);
    // Set at every draw, since the vector's storage moves when it grows. GL takes these as
    // addresses only while no array buffer is bound.
    glVertexPointer(2, GL_FLOAT, sizeof(Vertex), &mVertices[0].x);
    glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), &mVertices[0].s);
    glColorPointer(4, GL_FLOAT, sizeof(Vertex), &mVertices[0].r);
    glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(mVertices.size()));
    mVertices.clear();
}

void DrawBatch::DrawNothing() {
    // Four corners at one point cover no pixel, yet Draw still binds the atlas and issues its
    // call.
    AddShape(0, 0, 0, 0, 0, 0, 0, 0);
    Draw();
}

void DrawBatch::Clear() {
    // Waiting quads are dropped undrawn, as their texels are about to go.
    mVertices.clear();
    StartOver();
}
