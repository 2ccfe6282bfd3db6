#pragma once
// A texture font that draws all its text of a pass with one GL call. FTGL still reads the face
// and lays the text out (advances, kerning, the spacing argument, boxes); its glyphs are ours:
// each is rasterised once into the font's atlas, and drawing a string only adds the glyphs'
// quads, in the current GL colour, to the font's batch. The pictures are those of FTGL's
// FTTextureFont for the same face, size and pen positions.

#include <cstddef>
#include <vector>

#include <FTGL/ftgl.h>

#include "zrhudshader_glyph_atlas.h"

class BatchedFont : public FTFont {
public:
    // A font over a face in memory; the caller keeps the bytes alive for the font's lifetime.
    BatchedFont(const unsigned char* bytes, std::size_t size);
    // Deletes the atlas texture: the GL context that drew with the font is current.
    ~BatchedFont() override;

    using FTFont::FaceSize;
    using FTFont::Render;
    // Sizes the face as FTGL does and forgets every glyph made at the old size.
    bool FaceSize(const unsigned int size, const unsigned int res) override;
    // Adds the string's quads to the batch, laid out by FTGL from the pen position; draws
    // nothing yet. Returns the pen position after the string, as FTGL does.
    FTPoint Render(const char* string, const int len, FTPoint position, FTPoint spacing,
                   int renderMode) override;

    // Rasterises the glyphs of text now, with the GL context current, so that drawing them later
    // costs only their quads.
    void Warm(const char* text);
    // Forgets every glyph (and their texture memory); the face keeps its size.
    void Forget();

    // Draws the batch with one call and empties it. The caller has set the drawing state:
    // 2-D texturing, blending, and vertex, texture-coordinate and colour arrays enabled from
    // client memory.
    void DrawBatch();
    // Glyph quads waiting in the batch.
    int BatchedQuads() const { return static_cast<int>(mBatch.size() / 4); }

    // Where a glyph's coverage lies in the atlas, in texels; empty glyphs have none.
    struct AtlasArea {
        int x = 0, y = 0, width = 0, height = 0;
    };
    // Places a rasterised glyph's coverage in the atlas; false (an empty area) when it finds
    // no room.
    bool PlaceInAtlas(const unsigned char* rows, int width, int height, int pitch, AtlasArea* area);
    // Adds one glyph's quad: its top-left corner at (left, top) in pixels.
    void AddQuad(float left, float top, const AtlasArea& area);

    const GlyphAtlas& Atlas() const { return mAtlas; }
    // Glyphs made since the font was sized.
    int GlyphsMade() const { return mGlyphsMade; }

protected:
    FTGlyph* MakeGlyph(FT_GlyphSlot slot) override;

private:
    struct Vertex {
        float x, y;
        float s, t;
        float r, g, b, a;
    };
    void Rescale(int oldWidth, int oldHeight);

    GlyphAtlas mAtlas;
    std::vector<Vertex> mBatch;
    float mColor[4] = {1, 1, 1, 1};
    unsigned int mSize = 0;
    unsigned int mResolution = 72;
    int mGlyphsMade = 0;
};
