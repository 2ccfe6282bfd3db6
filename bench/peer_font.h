#pragma once
// One of the HUD's faces for the peer: FreeType rasterises its glyphs as the HUD's fonts do
// (the unhinted outline at the HUD's em, 72 dpi, normal anti-aliased rendering) into rectangles
// of Dear ImGui's font atlas, and lays text out as FTGL does (the outline's advances, the face's
// kerning, the spacing argument, each glyph's corner on the whole pixel under the pen). ImGui's
// own text path cannot give the HUD's pixels: its rasterisers size a face by its line height in
// whole pixels, and it places each glyph at the fractional pen instead of on the pixel under it.
// So the peer draws ImGui's atlas and draw list, with this layout in place of ImFont's.

#include <string>
#include <vector>

#include <imgui.h>

class PeerFont {
public:
    // The glyphs of the printable ASCII characters and of extra (UTF-8), each given a rectangle
    // of atlas; the face's bytes stay the caller's for the font's lifetime.
    PeerFont(const std::vector<unsigned char>& face, int em, const std::string& extra,
             ImFontAtlas& atlas);
    PeerFont(const PeerFont&) = delete;
    PeerFont& operator=(const PeerFont&) = delete;

    // Once the atlas is built: copies each glyph's coverage into the atlas's pixels (before
    // ImGui uploads them) and notes where it lies.
    void Fill(ImFontAtlas& atlas);

    // The upper corner of the text's outline box with the pen at the origin, as FTGL's BBox
    // gives it: what the HUD centres its message and marker names by.
    struct Corner {
        double x, y;
    };
    Corner Upper(const char* text) const;
    // Adds the text's glyph quads to draw in colour, the pen at (x, y) in pixels up from the
    // bottom of a viewport of width x height; quads wholly outside it are left out.
    void AddText(ImDrawList& draw, const char* text, double x, double y, double spacing,
                 ImU32 colour, int width, int height) const;

private:
    struct Glyph {
        unsigned int index = 0; // in the face
        int slot = 0;           // in the order made, for the kerning table
        float advance = 0;
        float boxLeft = 0, boxBottom = 0, boxRight = 0, boxTop = 0;
        int left = 0, top = 0, width = 0, height = 0; // the bitmap, top down from top
        std::vector<unsigned char> coverage;
        int rect = -1; // in the atlas
        ImVec2 uv0, uv1;
    };
    const Glyph* Find(unsigned int character) const;
    float Kerning(const Glyph& left, const Glyph& right) const;

    std::vector<Glyph> mGlyphs;          // by character, up to the largest one made
    std::vector<unsigned char> mPresent; // which characters of mGlyphs were made
    // The face's kerning of each pair of glyphs made, by slot: left * mMade + right.
    std::vector<float> mKerning;
    int mMade = 0;
};
