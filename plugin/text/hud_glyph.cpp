#include "text/hud_glyph.h"

#include <cmath>

HudGlyph::HudGlyph(FT_GlyphSlot slot, GlyphImages& images, GlyphImage& image, DrawList& list,
                   LaidOutText* const& laying)
    : FTGlyph(slot), mImages(images), mImage(image), mList(list), mLaying(laying),
      mAdvance(slot->advance.x / 64.0f, slot->advance.y / 64.0f) {}

const FTPoint& HudGlyph::Render(const FTPoint& pen, int) {
    if (mLaying) {
        // The font gives the offset once the layout is done.
        mLaying->characters.push_back({0, pen, mList.Added()});
    }
    // The outline's box, two pixels wider all round than the bitmap can reach, tells what is
    // out of view before anything is rasterised.
    const FTBBox& box = BBox();
    const float margin = 2.0f;
    if (!mList.MayShow(pen.Xf() + box.Lower().Xf() - margin, pen.Yf() + box.Lower().Yf() - margin,
                       pen.Xf() + box.Upper().Xf() + margin,
                       pen.Yf() + box.Upper().Yf() + margin)) {
        return mAdvance;
    }
    if (mImages.Place(mImage)) {
        // The whole pixel under the bitmap's corner, in single precision as FTGL takes it:
        // with texture coordinates on texel edges every fragment then samples one texel.
        mList.AddGlyph(std::floor(pen.Xf() + mImage.left), std::floor(pen.Yf() + mImage.top),
                       mImage.area);
    }
    return mAdvance;
}
