#pragma once
// What a pass draws from one texture, waiting to be drawn with one call: glyph quads whose
// coverage lies in the batch's atlas, and flat shapes that sample a white block of the same
// atlas, so that text and shapes share one draw. One or more batched fonts add glyphs as they
// lay text out. Quads keep the order they were added in, each with the colour current when it
// was added.
//
// An atlas never stays full: when a glyph finds no room, the batch draws what waits (which
// lies in the atlas as it is) and starts the atlas over, empty, in a new epoch; whatever is
// drawn after that is placed anew.

#include <vector>

#include "zrhudshader_glyph_atlas.h"

struct GlFeatures;
struct LaidOutText;

class DrawBatch {
public:
    // An atlas whose sides grow up to atlasMaxSize.
    explicit DrawBatch(int atlasMaxSize = GlyphAtlas::kMaxSize);

    // Where a glyph's coverage lies in the atlas, in texels.
    struct AtlasArea {
        int x = 0, y = 0, width = 0, height = 0;
    };
    enum Placement { kPlaced, kNothing, kNoRoom };
    // Places a rasterised glyph's coverage (rows top-down, pitch bytes apart) in the atlas.
    // kNothing for a glyph of no size, or one larger than the largest atlas; kNoRoom when the
    // atlas is full and quads wait that the batch may not draw now (see BeginDrawing).
    Placement Place(const unsigned char* rows, int width, int height, int pitch, AtlasArea* area);
    // Counts the atlas's starts: an area placed in an earlier epoch is no longer there.
    int Epoch() const { return mEpoch; }

    // The colour of the quads added from now on.
    void SetColor(const float rgba[4]);
    void SetColor(float r, float g, float b, float a);
    // The viewport, in pixels from its bottom-left corner: glyph quads wholly outside it draw
    // nothing and are left out, so a text far longer than the view costs no memory for what is
    // unseen. Until it is set, every quad is kept.
    void SetViewport(int width, int height);
    // Whether anything from left to right and bottom to top, in pixels, may be in view.
    bool MayShow(float left, float bottom, float right, float top) const;
    // Adds one glyph's quad with its top-left corner at (left, top), in pixels; the area lies in
    // the atlas of this epoch.
    void AddQuad(float left, float top, const AtlasArea& area);
    // Adds again the quads a text kept when it was laid out in this viewport and epoch.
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

    // The caller has set the drawing state (BeginRenderState and BeginBatchDrawing, or their
    // like) in a context with these features, and blending: the batch may draw, when asked or
    // when its atlas is full, until EndDrawing.
    void BeginDrawing(const GlFeatures& features);
    void EndDrawing() { mDrawing = nullptr; }
    // Makes the current context's atlas texture hold every placed glyph; the 2-D texture
    // binding is left as it was.
    void Upload(const GlFeatures& features);
    // Draws the quads with one call and empties the batch; between BeginDrawing and EndDrawing.
    void Draw();
    // Draws one quad of no area with the batch's texture, in the drawing state, so that the
    // driver makes ready what a real draw needs without a pixel changing.
    void DrawNothing();
    // Forgets every quad and every placed glyph, and the atlas's texels; a new epoch.
    void Clear();
    // Deletes the atlas texture of the current context, of those features (none with null);
    // those of other contexts are left to those contexts' end.
    void Release(const GlFeatures* current) { mAtlas.Release(current); }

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
    GlyphAtlas::Placement PlaceInAtlas(const unsigned char* rows, int width, int height, int pitch,
                                       AtlasArea* area);
    void StartOver();
    void Rescale(int oldWidth, int oldHeight);
    bool PlaceWhite();
    void WhiteTexel(float* s, float* t) const;
    void AddGlyphCorners(float left, float top, const AtlasArea& area);
    void Add(float x, float y, float s, float t);

    GlyphAtlas mAtlas;
    int mEpoch = 0;
    std::vector<Vertex> mVertices;
    float mColor[4] = {1, 1, 1, 1};
    bool mCulling = false;
    float mViewportWidth = 0;
    float mViewportHeight = 0;
    LaidOutText* mKeeping = nullptr;
    const GlFeatures* mDrawing = nullptr;
    // The white block shapes sample, placed with the first shape of an epoch.
    AtlasArea mWhite;
    int mWhiteEpoch = -1;
};
