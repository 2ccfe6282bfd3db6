#pragma once
// One glyph of a BatchedFont: rasterised once when FTGL first meets it, drawn by adding its
// quad to the font's batch.

#include <FTGL/ftgl.h>

#include "zrhudshader_draw_batch.h"

class BatchedGlyph : public FTGlyph {
public:
    // Renders the slot FTGL loaded (FreeType's normal, anti-aliased mode) into the batch's
    // atlas.
    BatchedGlyph(FT_GlyphSlot slot, DrawBatch& batch);

    // Adds the glyph's quad at the pen to the batch; returns the glyph's advance.
    const FTPoint& Render(const FTPoint& pen, int renderMode) override;

private:
    DrawBatch& mBatch;
    DrawBatch::AtlasArea mArea;
    // The bitmap's top-left corner from the pen, in pixels (y up).
    float mLeft = 0;
    float mTop = 0;
    FTPoint mAdvance;
};
