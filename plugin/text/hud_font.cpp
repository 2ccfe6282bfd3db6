#include "text/hud_font.h"

#include "text/hud_glyph.h"
#include "text/utf8.h"

namespace {

// The outlines as FTGL's texture font loads them: unhinted, never the face's own bitmaps.
const FT_Int32 kLoadFlags = FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP;

} // namespace

HudFont::HudFont(const unsigned char* bytes, std::size_t size, DrawList& list)
    : FTFont(bytes, size), mList(list), mImages(list, kLoadFlags) {
    GlyphLoadFlags(kLoadFlags);
}

bool HudFont::FaceSize(const unsigned int size, const unsigned int res) {
    mGlyphsMade = 0;
    ++mGeneration;
    mSize = size;
    mResolution = res;
    const bool sized = FTFont::FaceSize(size, res);
    // FTGL has deleted the glyphs that pointed at the images.
    mImages.Clear();
    return sized;
}

FTPoint HudFont::Draw(const char* text, FTPoint position, FTPoint spacing, const float color[4]) {
    mList.SetColor(color);
    return FTFont::Render(text, -1, position, spacing, FTGL::RENDER_ALL);
}

FTPoint HudFont::Draw(LaidOutText& laid, const char* text, FTPoint position, FTPoint spacing,
                      const float color[4]) {
    mList.SetColor(color);
    const int width = mList.ViewportWidth();
    const int height = mList.ViewportHeight();
    const int epoch = mList.Atlas().Epoch();
    if (laid.font == this && laid.generation == mGeneration && laid.epoch == epoch &&
        laid.position == position && laid.spacing == spacing && laid.viewportWidth == width &&
        laid.viewportHeight == height && laid.text == text) {
        mList.AddKept(laid);
        return laid.end;
    }
    laid.font = this;
    laid.generation = mGeneration;
    laid.text.assign(text);
    laid.position = position;
    laid.spacing = spacing;
    laid.viewportWidth = width;
    laid.viewportHeight = height;
    mList.StartKeeping();
    laid.end = FTFont::Render(ValidUtf8(text, laid.valid), -1, position, spacing, FTGL::RENDER_ALL);
    mList.StopKeeping(laid);
    // Quads laid out while the atlas was full may be missing: none are kept then.
    laid.epoch = mList.Overflowed() ? -1 : epoch;
    return laid.end;
}

void HudFont::Warm(const char* text) {
    // FTGL makes the glyphs of whatever it measures.
    Advance(text);
    mImages.PlaceAll();
}

void HudFont::Forget() {
    FaceSize(mSize, mResolution);
}

FTGlyph* HudFont::MakeGlyph(FT_GlyphSlot slot) {
    ++mGlyphsMade;
    return new HudGlyph(slot, mImages, mImages.For(slot), mList);
}
