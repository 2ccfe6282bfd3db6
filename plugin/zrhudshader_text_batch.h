#pragma once
// Glyph quads waiting to be drawn, and the atlas their coverage lies in: one or more batched
// fonts add to it as they lay text out, and it is drawn with one call. Quads keep the order
// they were added in, each with the colour current when its string was laid out.

#include <vector>

#include "zrhudshader_glyph_atlas.h"

class TextBatch {
public:
    TextBatch();

    // Where a glyph's coverage lies in the atlas, in texels.
    struct AtlasArea {
        int x = 0, y = 0, width = 0, height = 0;
    };
    // Places a rasterised glyph's coverage (rows top-down, pitch bytes apart) in the atlas;
    // false when it finds no room.
    bool Place(const unsigned char* rows, int width, int height, int pitch, AtlasArea* area);

    // The colour of the quads added from now on.
    void SetColor(const float rgba[4]);
    // The viewport, in pixels from its bottom-left corner: quads wholly outside it draw nothing
    // and are left out, so a text far longer than the view costs no memory for what is unseen.
    // Until it is set, every quad is kept.
    void SetViewport(int width, int height);
    // Adds one glyph's quad with its top-left corner at (left, top), in pixels.
    void AddQuad(float left, float top, const AtlasArea& area);

    // Makes the atlas texture hold every placed glyph, the GL context current; the 2-D texture
    // binding is left as it was.
    void Upload();
    // Draws the quads with one call and empties the batch. The caller has set the drawing
    // state (BeginTextDrawing) and blending.
    void Draw();
    // Forgets every quad and every placed glyph, and the atlas's texture memory.
    void Clear();

    int Quads() const { return static_cast<int>(mVertices.size() / 4); }
    const GlyphAtlas& Atlas() const { return mAtlas; }

private:
    struct Vertex {
        float x, y;
        float s, t;
        float r, g, b, a;
    };
    void Rescale(int oldWidth, int oldHeight);

    GlyphAtlas mAtlas;
    std::vector<Vertex> mVertices;
    float mColor[4] = {1, 1, 1, 1};
    bool mCulling = false;
    float mViewportWidth = 0;
    float mViewportHeight = 0;
};
