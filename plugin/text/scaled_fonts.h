#pragma once
// The HUD's fonts at the pixel sizes a pass asks for. A font is never stretched: each size is
// rasterised as such. The shader's own fonts serve their own sizes; any other size of a face is
// drawn with that face's second font, made when first needed and sized again when another size
// is asked, so that whatever scales the user tries, at most two fonts of each face are kept,
// and their glyph images live in the one atlas, which starts over when it fills.

#include <cstddef>
#include <memory>

class DrawList;
class HudFont;

class ScaledFonts {
public:
    // The faces: the value font's, and the Arial of the labels and the message.
    enum Role { kValue, kLabel, kMessage, kRoles };

    explicit ScaledFonts(DrawList& list);
    ~ScaledFonts();

    // The shader's own font of a role, over the face's bytes (kept alive by the caller).
    void SetOwn(Role role, HudFont* own, const unsigned char* bytes, std::size_t size);
    // The role's font at that size: its own font when the size is the own's, else the second
    // one at that size. Null when the own font is missing or unusable.
    HudFont* AtSize(Role role, unsigned int pixels);

private:
    struct Face {
        HudFont* own = nullptr;
        const unsigned char* bytes = nullptr;
        std::size_t size = 0;
        std::unique_ptr<HudFont> second;
    };
    DrawList& mList;
    Face mFaces[kRoles];
};

// The pixel size of a font of that size at the HUD's scale: the nearest whole one, at least 1.
unsigned int ScaledPixels(unsigned int pixels, double scale);
