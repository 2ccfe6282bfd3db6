#pragma once
// A texture font whose text is drawn in batches. FTGL still reads the face and lays the text
// out (advances, kerning, the spacing argument, boxes); its glyphs are ours: each glyph of the
// face is rasterised into the atlas of the font's DrawBatch when it is first drawn in view, and
// drawing a string only adds the glyphs' quads, in the current GL colour, to that batch, which
// several fonts may share. The pictures are those of FTGL's FTTextureFont for the same face,
// size and pen positions.

#include <cstddef>

#include <FTGL/ftgl.h>

#include "zrhudshader_draw_batch.h"
#include "zrhudshader_glyph_images.h"
#include "zrhudshader_laid_out_text.h"

class BatchedFont : public FTFont {
public:
    // A font over a face in memory, adding its quads to batch; the caller keeps the bytes and
    // the batch alive for the font's lifetime.
    BatchedFont(const unsigned char* bytes, std::size_t size, DrawBatch& batch);

    using FTFont::FaceSize;
    using FTFont::Render;
    // Sizes the face as FTGL does; FTGL forgets the glyphs made at the old size.
    bool FaceSize(const unsigned int size, const unsigned int res) override;
    // Adds the string's quads to the batch, laid out by FTGL from the pen position; draws
    // nothing yet, unless the atlas is full (see DrawBatch). Returns the pen position after the
    // string, as FTGL does.
    FTPoint Render(const char* string, const int len, FTPoint position, FTPoint spacing,
                   int renderMode) override;

    // Adds text's quads as Render does, laid out from the pen position with the spacing; text
    // may be any bytes, and FTGL gets them mended into valid UTF-8. When laid holds what this
    // font last laid out for the same text, pen, spacing and viewport, with the glyphs it has
    // now, its quads are added without laying the text out again. Either way laid then holds
    // this layout. Returns the pen position after the text.
    FTPoint Render(LaidOutText& laid, const char* text, FTPoint position, FTPoint spacing);

    // Rasterises the glyphs of text now and makes the current context's atlas texture hold
    // them, so that drawing them later costs only their quads.
    void Warm(const char* text, const GlFeatures& features);
    // Forgets every glyph and clears the batch, texels and all; the face keeps its size. Only
    // for a font that has its batch to itself.
    void Forget();

    DrawBatch& Batch() { return mBatch; }
    // Characters FTGL made a glyph for since the font was sized.
    int GlyphsMade() const { return mGlyphsMade; }
    // Glyph images rasterised since then: one for all the characters of one glyph.
    int GlyphsRasterised() const { return mImages.Rasterised(); }

protected:
    FTGlyph* MakeGlyph(FT_GlyphSlot slot) override;

private:
    DrawBatch& mBatch;
    GlyphImages mImages;
    unsigned int mSize = 0;
    unsigned int mResolution = 72;
    int mGlyphsMade = 0;
    // Counts the times the font forgot its glyphs (a new size, Forget): what it laid out
    // before then may lie in other places of the atlas now.
    int mGeneration = 1;
};
