#pragma once
// What a pass draws from one texture, waiting to be drawn with one call: glyph quads whose
// coverage lies in the batch's atlas, and flat shapes that sample a white block of the same
// atlas, so that text and shapes share one draw. One or more batched fonts add glyphs as they
// lay text out. Quads keep the order they were added in, each with the colour current when it
// was added.

#include <vector>

#include "zrhudshader_glyph_atlas.h"

struct LaidOutText;

class DrawBatch {
public:
    DrawBatch();

    // Where a glyph's coverage lies in the atlas, in texels.
    struct AtlasArea {
        int x = 0, y = 0, width = 0, height = 0;
    };
    // Places a rasterised glyph's coverage (rows top-down, pitch bytes apart) in the atlas;
    // false when it finds no room.
    bool Place(const unsigned char* rows, int width, int height, int pitch, AtlasArea* area);

    // The colour of the quads added from now on.
    void SetColor(const float rgba[4]);
    void SetColor(float r, float g, float b, float a);
    // The viewport, in pixels from its bottom-left corner: glyph quads wholly outside it draw
    // nothing and are left out, so a text far longer than the view costs no memory for what is
    // unseen. Until it is set, every quad is kept.
    void SetViewport(int width, int height);
    // Adds one glyph's quad with its top-left corner at (left, top), in pixels.
    void AddQuad(float left, float top, const AtlasArea& area);
    // Adds again the quads a text kept when it was laid out in this viewport.
    void AddKeptQuads(const LaidOutText& text);
    // While a text is laid out: every glyph quad added that lies in the viewport is also kept in
    // text, to be added again later without the layout (null stops keeping them).
    void KeepQuadsIn(LaidOutText* text) { mKeeping = text; }
    // Adds a flat quad, corners in order, covering the pixels a GL_QUADS quad of the same
    // corners covers; a triangle is a quad with its last corner given twice.
    void AddShape(int x0, int y0, int x1, int y1, int x2, int y2, int x3, int y3);
    // An axis-aligned rectangle of pixels: columns left to right - 1, rows bottom to top - 1.
    void AddRect(int left, int bottom, int right, int top);
    // Draws what waits, then a flat line loop through count corners (x, y pairs) in the
    // current colour, where no rectangles can stand for the lines.
    void DrawLineLoop(const int* corners, int count);

    // Makes the atlas texture hold every placed glyph, the GL context current; the 2-D texture
    // binding is left as it was.
    void Upload();
    // Draws the quads with one call and empties the batch. The caller has set the drawing
    // state (BeginBatchDrawing) and blending.
    void Draw();
    // Draws one quad of no area with the batch's texture, in the drawing state, so that the
    // driver makes ready what a real draw needs without a pixel changing.
    void DrawNothing();
    // Forgets every quad and every placed glyph, and the atlas's texture memory.
    void Clear();

    int Quads() const { return static_cast<int>(mVertices.size() / 4); }
    int ViewportWidth() const { return static_cast<int>(mViewportWidth); }
    int ViewportHeight() const { return static_cast<int>(mViewportHeight); }
    const GlyphAtlas& Atlas() const { return mAtlas; }

private:
    struct Vertex {
        float x, y;
        float s, t;
        float r, g, b, a;
    };
    void Rescale(int oldWidth, int oldHeight);
    bool PlaceWhite();
    void WhiteTexel(float* s, float* t) const;
    void AddGlyphCorners(float left, float top, const AtlasArea& area);
    void Add(float x, float y, float s, float t);

    GlyphAtlas mAtlas;
    std::vector<Vertex> mVertices;
    float mColor[4] = {1, 1, 1, 1};
    bool mCulling = false;
    float mViewportWidth = 0;
    float mViewportHeight = 0;
    LaidOutText* mKeeping = nullptr;
    // The white block shapes sample, placed with the first shape after the atlas was cleared.
    AtlasArea mWhite;
};
