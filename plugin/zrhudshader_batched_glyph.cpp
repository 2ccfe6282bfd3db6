#include "zrhudshader_batched_glyph.h"

#include <cmath>

BatchedGlyph::BatchedGlyph(FT_GlyphSlot slot, DrawBatch& batch)
    : FTGlyph(slot), mBatch(batch), mAdvance(slot->advance.x / 64.0f, slot->advance.y / 64.0f) {
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0 ||
        slot->format != FT_GLYPH_FORMAT_BITMAP) {
        return;
    }
    const FT_Bitmap& bitmap = slot->bitmap;
    const int width = static_cast<int>(bitmap.width);
    const int height = static_cast<int>(bitmap.rows);
    if (width == 0 || height == 0) {
        return; // a blank, such as the space: an advance and nothing to draw
    }
    // FreeType's rows run top-down; a negative pitch starts the buffer at the bottom row.
    const unsigned char* top = bitmap.pitch >= 0
                                   ? bitmap.buffer
                                   : bitmap.buffer - static_cast<long>(height - 1) * bitmap.pitch;
    if (!mBatch.Place(top, width, height, bitmap.pitch, &mArea)) {
        mArea = DrawBatch::AtlasArea(); // no room: the glyph draws nothing
    }
    mLeft = static_cast<float>(slot->bitmap_left);
    mTop = static_cast<float>(slot->bitmap_top);
}

const FTPoint& BatchedGlyph::Render(const FTPoint& pen, int) {
    if (mArea.width > 0) {
        // The whole pixel under the bitmap's corner, in single precision as FTGL takes it:
        // with texture coordinates on texel edges every fragment then samples one texel.
        mBatch.AddQuad(std::floor(pen.Xf() + mLeft), std::floor(pen.Yf() + mTop), mArea);
    }
    return mAdvance;
}
