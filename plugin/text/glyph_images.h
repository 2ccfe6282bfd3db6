#pragma once
// The glyphs of one sized face as images in the atlas: one image a glyph of the face, however
// many characters show it (every character the face lacks shows its one box). FTGL makes a
// glyph object for each character it meets, visible or not; the image is rasterised and placed
// in the atlas only when a glyph is first drawn in view, and again after the atlas has started
// over, so that the atlas holds what the passes show and nothing else.

#include <map>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "compose/draw_list.h"

struct GlyphImage {
    unsigned int index = 0; // in the face
    // The atlas's epoch the area lies in; -1 for none yet.
    int epoch = -1;
    // Nothing to draw: a blank (the space), or larger than the largest atlas.
    bool empty = false;
    AtlasArea area;
    // The bitmap's top-left corner from the pen, in pixels (y up).
    float left = 0;
    float top = 0;
};

class GlyphImages {
public:
    // Images rendered with FreeType's load flags, as FTGL loads the face's glyphs, placed in the
    // atlas through list.
    GlyphImages(DrawList& list, FT_Int32 loadFlags);

    // The image of the glyph FTGL has just loaded into slot, of the face it sized.
    GlyphImage& For(FT_GlyphSlot slot);
    // Rasterises the image and places it in the atlas unless it lies there already. False when
    // it has nothing to draw, or finds no room.
    bool Place(GlyphImage& image);
    // Places every image made so far.
    void PlaceAll();
    // Forgets every image: FTGL has forgotten its glyphs.
    void Clear();
    // Images rasterised since the last Clear.
    int Rasterised() const { return mRasterised; }

private:
    DrawList& mList;
    FT_Int32 mLoadFlags;
    // FTGL's face, which the glyphs are loaded from again: its size is the font's.
    FT_Face mFace = nullptr;
    std::map<unsigned int, GlyphImage> mImages;
    int mRasterised = 0;
};
