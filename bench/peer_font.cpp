/*
 * Rasterises a face's glyphs with FreeType, packs them into ImGui's atlas and lays out text with
 * FTGL's pen arithmetic. The constructor keeps each glyph's metrics and coverage and only reserves
 * its place in the atlas; Fill copies the coverage in and sets the texture coordinates that
 * AddText draws with. Fonts that share an atlas must therefore all be constructed before the first
 * Fill, which has the atlas built, and Fill must run before the texture is uploaded. Upper needs
 * only the metrics. Glyphs are looked up by code point, kerning by the order in which glyphs were
 * made.
 */
#include "peer_font.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <imgui_internal.h>

namespace {

// The outlines as the HUD's fonts load them: unhinted, never the face's own bitmaps.
const FT_Int32 kLoadFlags = FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP;

// The characters of text (UTF-8), in order.
std::vector<unsigned int> Characters(const char* text) {
    std::vector<unsigned int> characters;
    const char* end = text + std::strlen(text);
    while (text < end) {
        unsigned int character = 0;
        const int length = ImTextCharFromUtf8(&character, text, end);
        // Stops when nothing was consumed, since the loop would otherwise stay on the same byte.
        if (length <= 0) {
            break;
        }
        text += length;
        characters.push_back(character);
    }
    return characters;
}

} // namespace

// Makes the glyphs of printable ASCII (0x20 to 0x7e) and of extra. If FreeType or the face fails
// to open, the font is left without glyphs: Upper then gives 0, 0 and AddText draws nothing.
PeerFont::PeerFont(const std::vector<unsigned char>& face, int em, const std::string& extra,
                   ImFontAtlas& atlas) {
    std::string wanted;
    for (char c = 0x20; c < 0x7f; ++c) {
        wanted += c;
    }
    wanted += extra;
    FT_Library library = nullptr;
    FT_Face ftFace = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        return;
    }
    // Sizes are in 64ths of a point, and at 72 dpi a point is a pixel: an em of 20 is passed as
    // 1280 and gives 20 pixels. FreeType reads the face's bytes in place, so they must stay put
    // until FT_Done_Face below.
    if (FT_New_Memory_Face(library, face.data(), static_cast<FT_Long>(face.size()), 0, &ftFace) !=
            0 ||
        FT_Set_Char_Size(ftFace, 0, em * 64, 72, 72) != 0) {
        FT_Done_FreeType(library);
        return;
    }
    for (unsigned int character : Characters(wanted.c_str())) {
        // A character repeated in extra would otherwise take a second slot and a second place in
        // the atlas.
        if (character < mPresent.size() && mPresent[character]) {
            continue;
        }
        // A character the face lacks gets index 0, the face's missing-glyph shape, which is kept
        // and drawn like others but gets no kerning.
        const FT_UInt index = FT_Get_Char_Index(ftFace, character);
        if (FT_Load_Glyph(ftFace, index, kLoadFlags) != 0) {
            continue;
        }
        const FT_GlyphSlot slot = ftFace->glyph;
        Glyph glyph;
        glyph.index = index;
        glyph.slot = mMade++;
        // FreeType's metrics are in 64ths of a pixel: 608 becomes 9.5.
        glyph.advance = static_cast<float>(slot->advance.x) / 64.0f;
        FT_BBox box;
        FT_Outline_Get_CBox(&slot->outline, &box);
        glyph.boxLeft = static_cast<float>(box.xMin) / 64.0f;
        glyph.boxBottom = static_cast<float>(box.yMin) / 64.0f;
        glyph.boxRight = static_cast<float>(box.xMax) / 64.0f;
        glyph.boxTop = static_cast<float>(box.yMax) / 64.0f;
        // A blank such as the space has no bitmap and skips this block, but its advance still
        // moves the pen.
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0 && slot->bitmap.width > 0 &&
            slot->bitmap.rows > 0) {
            const FT_Bitmap& bitmap = slot->bitmap;
            glyph.left = slot->bitmap_left;
            glyph.top = slot->bitmap_top;
            glyph.width = static_cast<int>(bitmap.width);
            glyph.height = static_cast<int>(bitmap.rows);
            // Copies only the width of each row, without the pitch's padding, top row first, so
            // that Fill can find a row at row * width.
            for (int row = 0; row < glyph.height; ++row) {
                // A negative pitch starts the buffer at the bottom row.
                const unsigned char* from =
                    bitmap.pitch >= 0 ? bitmap.buffer + row * bitmap.pitch
                                      : bitmap.buffer + (glyph.height - 1 - row) * -bitmap.pitch;
                glyph.coverage.insert(glyph.coverage.end(), from, from + glyph.width);
            }
            glyph.rect = atlas.AddCustomRectRegular(glyph.width, glyph.height);
        }
        // Both arrays grow together. After ASCII they hold 127 entries; adding U+00B0 (176) makes
        // 177, and mPresent stays 0 for the gap between.
        if (character >= mGlyphs.size()) {
            mGlyphs.resize(character + 1);
            mPresent.resize(character + 1, 0);
        }
        mGlyphs[character] = glyph;
        mPresent[character] = 1;
    }
    // FTGL's kerning: the face's kerning table, unfitted, in pixels; but for pairs of the
    // face's first 128 glyphs FTGL 2.4 reads a table it filled before the face had a size,
    // which holds no kerning (FTTextureFont's Advance("AV") is Advance("A") + Advance("V")).
    mKerning.assign(static_cast<std::size_t>(mMade) * mMade, 0.0f);
    if (FT_HAS_KERNING(ftFace)) {
        for (const Glyph& left : mGlyphs) {
            for (const Glyph& right : mGlyphs) {
                FT_Vector kerning{0, 0};
                const bool precomputed = left.index < 128 && right.index < 128;
                if (left.index && right.index && !precomputed &&
                    FT_Get_Kerning(ftFace, left.index, right.index, FT_KERNING_UNFITTED,
                                   &kerning) == 0) {
                    // One row for each left glyph: with 95 glyphs, left slot 2 and right slot 5
                    // meet at 2 * 95 + 5 = 195. Pairs not written here keep 0.
                    mKerning[left.slot * mMade + right.slot] =
                        static_cast<float>(kerning.x) / 64.0f;
                }
            }
        }
    }
    FT_Done_Face(ftFace);
    FT_Done_FreeType(library);
}

void PeerFont::Fill(ImFontAtlas& atlas) {
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    // Builds the atlas if that has not been done yet, which is what gives the reserved rectangles
    // their positions.
    atlas.GetTexDataAsAlpha8(&pixels, &width, &height);
    for (std::size_t character = 0; character < mGlyphs.size(); ++character) {
        Glyph& glyph = mGlyphs[character];
        if (!mPresent[character] || glyph.rect < 0) {
            continue;
        }
        const ImFontAtlasCustomRect* rect = atlas.GetCustomRectByIndex(glyph.rect);
        for (int row = 0; row < glyph.height; ++row) {
            // Rows of the atlas are its full width apart: in one 512 wide, row 2 of a glyph at X
            // 10, Y 4 starts at 6 * 512 + 10 = 3082.
            std::memcpy(pixels + (rect->Y + row) * width + rect->X,
                        &glyph.coverage[row * glyph.width], glyph.width);
        }
        atlas.CalcCustomRectUV(rect, &glyph.uv0, &glyph.uv1);
    }
}

const PeerFont::Glyph* PeerFont::Find(unsigned int character) const {
    // Null stands for a character that was not made; Upper and AddText pass over it without moving
    // the pen by an advance.
    return character < mPresent.size() && mPresent[character] ? &mGlyphs[character] : nullptr;
}

float PeerFont::Kerning(const Glyph& left, const Glyph& right) const {
    return mKerning[left.slot * mMade + right.slot];
}

PeerFont::Corner PeerFont::Upper(const char* text) const {
    // FTGL's box: each glyph's outline box at the pen, joined; the pen moves by FTGL's advance,
    // summed in single precision.
    double pen = 0;
    // Text without a known glyph gives 0, 0. Otherwise the first glyph replaces these zeros rather
    // than being compared with them, so a top below the baseline stays negative.
    Corner upper{0, 0};
    bool first = true;
    const std::vector<unsigned int> characters = Characters(text);
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const Glyph* glyph = Find(characters[i]);
        if (!glyph) {
            continue;
        }
        const double right = pen + glyph->boxRight;
        const double top = glyph->boxTop;
        upper.x = first ? right : std::max(upper.x, right);
        upper.y = first ? top : std::max(upper.y, top);
        first = false;
        const Glyph* next = i + 1 < characters.size() ? Find(characters[i + 1]) : nullptr;
        // With an advance of 10, no kerning and right edges at 8 and 9, two glyphs reach max(8, 10
        // + 9) = 19.
        pen += glyph->advance + (next ? Kerning(*glyph, *next) : 0.0f);
    }
    return upper;
}

// Draws text from the pen position x, y, with y counted upwards from the bottom of a width by
// height viewport. The quads use the draw list's current texture, which has to be the atlas's.
void PeerFont::AddText(ImDrawList& draw, const char* text, double x, double y, double spacing,
                       ImU32 colour, int width, int height) const {
    const std::size_t length = std::strlen(text);
    // As ImGui's own text does: room for every byte a glyph, what is left over given back.
    draw.PrimReserve(static_cast<int>(length) * 6, static_cast<int>(length) * 4);
    int drawn = 0;
    double penX = x;
    const float penY = static_cast<float>(y);
    const char* end = text + length;
    const Glyph* glyph = nullptr;
    unsigned int character = 0;
    int read = ImTextCharFromUtf8(&character, text, end);
    while (read > 0 && text < end) {
        text += read;
        glyph = Find(character);
        unsigned int nextCharacter = 0;
        // Reads one character ahead, as the kerning depends on the next glyph. At the end of the
        // text read becomes 0, which ends the loop.
        read = text < end ? ImTextCharFromUtf8(&nextCharacter, text, end) : 0;
        const Glyph* next = read > 0 ? Find(nextCharacter) : nullptr;
        if (glyph) {
            if (glyph->rect >= 0) {
                // The whole pixel under the bitmap's corner, in single precision as FTGL takes it.
                const float left = std::floor(static_cast<float>(penX) + glyph->left);
                const float top = std::floor(penY + glyph->top);
                const float right = left + glyph->width;
                const float bottom = top - glyph->height;
                // Quads wholly outside the viewport are left out, but their glyphs still move the
                // pen.
                if (right > 0 && left < width && top > 0 && bottom < height) {
                    // ImGui counts y downwards, so the edges are flipped: a top of 100 in a height
                    // of 1080 lands at 980.
                    draw.PrimRectUV(ImVec2(left, height - top), ImVec2(right, height - bottom),
                                    glyph->uv0, glyph->uv1, colour);
                    ++drawn;
                }
            }
            // The kerning and the advance each widened, as FTGL adds them to its pen.
            penX += static_cast<double>(next ? Kerning(*glyph, *next) : 0.0f) +
                    static_cast<double>(glyph->advance);
        }
        // Spacing goes between characters, including those without a glyph, and not after the
        // last.
        if (read > 0) {
            penX += spacing;
        }
        character = nextCharacter;
    }
    // Blanks, culled glyphs and the extra bytes of multi-byte characters leave room unused. For "a
    // b", 18 indices and 12 vertices were reserved and two quads drawn, so 6 and 4 go back; kept,
    // they would be drawn unwritten.
    const int unused = static_cast<int>(length) - drawn;
    draw.PrimUnreserve(unused * 6, unused * 4);
}
