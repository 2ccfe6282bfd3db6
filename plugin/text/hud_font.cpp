#include "text/hud_font.h"

#include <string>
#include <vector>

#include "text/hud_glyph.h"
#include "text/utf8.h"

namespace {

// The outlines as FTGL's texture font loads them: unhinted, never the face's own bitmaps.
const FT_Int32 kLoadFlags = FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP;

// The character of the text laid holds from which text (valid UTF-8), laid out the same way,
// is laid out again, the quads before it kept: the last of the characters the two share whole,
// since the pen after a character depends on the one that follows it (kerning). 0, all laid out
// again, when they share none.
std::size_t ResumeAt(const LaidOutText& laid, const char* text) {
    const std::string& before = laid.utf8;
    std::size_t same = 0;
    while (same < before.size() && text[same] == before[same]) {
        ++same;
    }
    const std::vector<LaidOutText::Character>& characters = laid.characters;
    std::size_t whole = 0;
    while (whole < characters.size() &&
           (whole + 1 < characters.size() ? characters[whole + 1].offset : before.size()) <= same) {
        ++whole;
    }
    return whole > 0 ? whole - 1 : 0;
}

// Completes what the glyphs noted of the characters laid out from the first one on, byte from
// of text (valid UTF-8): their offsets, and their vertices counted from the text's first one,
// listStart in the list. False when FTGL gave some character no glyph.
bool NoteOffsets(LaidOutText& laid, std::size_t first, const char* text, std::size_t from,
                 std::size_t listStart) {
    std::vector<LaidOutText::Character>& characters = laid.characters;
    std::size_t i = first;
    for (std::size_t at = from; text[at] != '\0'; at += CharacterBytes(text + at), ++i) {
        if (i == characters.size()) {
            return false;
        }
        characters[i].offset = at;
        characters[i].verticesBefore -= listStart;
    }
    return i == characters.size();
}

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
    const bool sameWay = laid.font == this && laid.generation == mGeneration &&
                         laid.epoch == epoch && laid.position == position &&
                         laid.spacing == spacing && laid.viewportWidth == width &&
                         laid.viewportHeight == height;
    if (sameWay && laid.text == text) {
        mList.AddKept(laid);
        return laid.end;
    }
    const char* utf8 = ValidUtf8(text, laid.valid);
    const std::size_t resumeAt = sameWay ? ResumeAt(laid, utf8) : 0;
    const std::size_t listStart = mList.Added();
    mList.StartKeeping();
    FTPoint pen = position;
    std::size_t from = 0;
    if (resumeAt > 0) {
        const LaidOutText::Character& resumed = laid.characters[resumeAt];
        mList.AddKept(laid, resumed.verticesBefore);
        pen = resumed.pen;
        from = resumed.offset;
    }
    laid.characters.erase(laid.characters.begin() + static_cast<std::ptrdiff_t>(resumeAt),
                          laid.characters.end());
    laid.font = this;
    laid.generation = mGeneration;
    laid.text.assign(text);
    laid.position = position;
    laid.spacing = spacing;
    laid.viewportWidth = width;
    laid.viewportHeight = height;
    mLaying = &laid;
    laid.end = FTFont::Render(utf8 + from, -1, pen, spacing, FTGL::RENDER_ALL);
    mLaying = nullptr;
    mList.StopKeeping(laid);
    mCharactersLaidOut += static_cast<int>(laid.characters.size() - resumeAt);
    if (!NoteOffsets(laid, resumeAt, utf8, from, listStart)) {
        laid.characters.clear();
    }
    laid.utf8.assign(utf8);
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
    return new HudGlyph(slot, mImages, mImages.For(slot), mList, mLaying);
}
