#include "text/scaled_fonts.h"

#include <cmath>

#include "text/hud_font.h"

ScaledFonts::ScaledFonts(DrawList& list) : mList(list) {}

ScaledFonts::~ScaledFonts() = default;

void ScaledFonts::SetOwn(Role role, HudFont* own, const unsigned char* bytes, std::size_t size) {
    Face& face = mFaces[role];
    face.own = own;
    face.bytes = bytes;
    face.size = size;
    face.second.reset();
}

HudFont* ScaledFonts::AtSize(Role role, unsigned int pixels) {
    Face& face = mFaces[role];
    if (!Usable(face.own)) {
        return nullptr;
    }
    if (pixels == face.own->PixelSize()) {
        return face.own;
    }
    if (!face.second) {
        face.second.reset(new HudFont(face.bytes, face.size, mList));
        if (!Usable(face.second.get())) {
            face.second.reset();
            return nullptr;
        }
    }
    if (face.second->PixelSize() != pixels) {
        face.second->FaceSize(pixels, 72);
    }
    return face.second.get();
}

unsigned int ScaledPixels(unsigned int pixels, double scale) {
    const double scaled = std::floor(pixels * scale + 0.5);
    return scaled < 1.0 ? 1u : static_cast<unsigned int>(scaled);
}
