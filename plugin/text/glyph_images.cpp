#include "text/glyph_images.h"

GlyphImages::GlyphImages(DrawList& list, FT_Int32 loadFlags) : mList(list), mLoadFlags(loadFlags) {}

GlyphImage& GlyphImages::For(FT_GlyphSlot slot) {
    mFace = slot->face;
    GlyphImage& image = mImages[slot->glyph_index];
    image.index = slot->glyph_index;
    return image;
}

// The glyph is loaded anew into FTGL's slot, which FTGL loads again for each glyph it makes
// and reads nothing from afterwards: FreeType's normal, anti-aliased rendering of the outline,
// which FTGL's texture font uploads too.
bool GlyphImages::Place(GlyphImage& image) {
    if (image.empty) {
        return false;
    }
    if (image.epoch == mList.Atlas().Epoch()) {
        return true;
    }
    if (!mFace || FT_Load_Glyph(mFace, image.index, mLoadFlags) != 0 ||
        FT_Render_Glyph(mFace->glyph, FT_RENDER_MODE_NORMAL) != 0 ||
        mFace->glyph->format != FT_GLYPH_FORMAT_BITMAP) {
        image.empty = true;
        return false;
    }
    ++mRasterised;
    const FT_GlyphSlot slot = mFace->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    const int width = static_cast<int>(bitmap.width);
    const int height = static_cast<int>(bitmap.rows);
    image.left = static_cast<float>(slot->bitmap_left);
    image.top = static_cast<float>(slot->bitmap_top);
    // FreeType's rows run top-down; a negative pitch starts the buffer at the bottom row.
    const unsigned char* top = bitmap.pitch >= 0
                                   ? bitmap.buffer
                                   : bitmap.buffer - static_cast<long>(height - 1) * bitmap.pitch;
    switch (mList.Place(top, width, height, bitmap.pitch, &image.area)) {
    case DrawList::kPlaced:
        image.epoch = mList.Atlas().Epoch();
        return true;
    case DrawList::kNothing:
        image.empty = true;
        return false;
    case DrawList::kNoRoom:
        break;
    }
    return false;
}

void GlyphImages::PlaceAll() {
    for (std::map<unsigned int, GlyphImage>::value_type& image : mImages) {
        Place(image.second);
    }
}

void GlyphImages::Clear() {
    mImages.clear();
    mFace = nullptr;
    mRasterised = 0;
}
