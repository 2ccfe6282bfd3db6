#pragma once
// A texture font whose text becomes quads of a draw list. FTGL still reads the face and lays
// the text out (advances, kerning, the spacing argument, boxes); its glyphs are ours: each
// glyph of the face is rasterised into the atlas when it is first drawn in view, and drawing a
// string only adds the glyphs' quads, in the colour it is given, to the list, which several
// fonts share. The pictures are those of FTGL's FTTextureFont for the same face, size and pen
// positions.

#include <cstddef>

#include <FTGL/ftgl.h>

#include "text/glyph_images.h"
#include "text/laid_out_text.h"

// FTGL crashes when asked to draw with a font that failed to load its face.
inline bool Usable(const FTFont* font) {
    return font && font->Error() == 0;
}

class HudFont : public FTFont {
public:
    // A font over a face in memory, adding its quads to list; the caller keeps the bytes and
    // the list alive for the font's lifetime.
    HudFont(const unsigned char* bytes, std::size_t size, DrawList& list);

    using FTFont::FaceSize;
    // Sizes the face as FTGL does; FTGL forgets the glyphs made at the old size.
    bool FaceSize(const unsigned int size, const unsigned int res) override;

    // Adds the quads of text (valid UTF-8) in color, laid out by FTGL from the pen position
    // with the spacing. Returns the pen position after the text, as FTGL does.
    FTPoint Draw(const char* text, FTPoint position, FTPoint spacing, const float color[4]);
    // The same for text of any bytes, which FTGL gets mended into valid UTF-8. When laid holds
    // what this font last laid out for the same text, pen, spacing and viewport, with the glyphs
    // it has now, its quads are added without laying the text out again; for a text that
    // shares a start with it, only the rest is laid out. Either way laid then holds this layout.
    FTPoint Draw(LaidOutText& laid, const char* text, FTPoint position, FTPoint spacing,
                 const float color[4]);

    // Rasterises the glyphs of text (valid UTF-8) now and places them in the atlas, so that
    // drawing them later costs only their quads.
    void Warm(const char* text);
    // Forgets every glyph; the face keeps its size. Their images stay in the atlas until it
    // starts over.
    void Forget();

    // Changes whenever the font forgets its glyphs (a new size, Forget).
    int Generation() const { return mGeneration; }
    // The face size in pixels, at 72 dots an inch.
    unsigned int PixelSize() const { return mSize; }

    // Characters FTGL made a glyph for since the font was sized.
    int GlyphsMade() const { return mGlyphsMade; }
    // Glyph images rasterised since then: one for all the characters of one glyph.
    int GlyphsRasterised() const { return mImages.Rasterised(); }
    // Characters FTGL laid out into kept texts since the font was made.
    int CharactersLaidOut() const { return mCharactersLaidOut; }

protected:
    FTGlyph* MakeGlyph(FT_GlyphSlot slot) override;

private:
    DrawList& mList;
    GlyphImages mImages;
    unsigned int mSize = 0;
    unsigned int mResolution = 72;
    int mGlyphsMade = 0;
    int mCharactersLaidOut = 0;
    // The kept text being laid out, where the glyphs note each character's pen.
    LaidOutText* mLaying = nullptr;
    // Counts the times the font forgot its glyphs (a new size, Forget): what it laid out
    // before then may lie in other places of the atlas now.
    int mGeneration = 1;
};
