#include "zrhudshader_shader.h"

#include "compose/compose_hud.h"
#include "compose/text_items.h"
#include "text/glyph_atlas.h"
#include "text/hud_font.h"
#include "text/utf8.h"
#include "zrhudshader_readers.h"

// Glyphs are rasterised when a font first meets them. What the HUD always draws is met at
// creation, so that no pass stalls on it; a text first seen later (a new camera name, a
// marker's name) costs its new glyphs alone.

namespace {

// What every view's values and status draw: numbers in every format of the items, and the
// three status words.
const char* const kValueCharacters = "0123456789-:. REC STDBYREADY";

void Warm(HudFont* font, const char* text) {
    if (Usable(font)) {
        std::string valid;
        font->Warm(ValidUtf8(text, valid));
    }
}

} // namespace

void ZRHUDShader::_warmFonts(int width, int height) {
    _warmTexts();
    _warmSaveMessage(width, height);
}

// The values' characters and texts, the labels, the marker names.
void ZRHUDShader::_warmTexts() {
    Warm(mValueFont, kValueCharacters);
    Warm(mValueFont, TextOf(FQN));
    Warm(mValueFont, TextOf(Slate));
    FBCamera* camera = mSystem.Renderer->CurrentCamera;
    if (camera) {
        Warm(mValueFont, TextOf(camera->Name));
    }
    for (int i = 0; i < kTextItemCount; ++i) {
        const ItemProperties& properties = mItemProperties[i];
        if (kTextItems[i].label) {
            Warm(mLabelFont, kTextItems[i].label);
        } else if (properties.label) {
            const char* label = nullptr;
            properties.label->GetData(&label, sizeof(label));
            Warm(mLabelFont, label ? label : "");
        }
    }
    for (MarkerSlot& slot : mMarkers) {
        Warm(mLabelFont, TextOf(slot.Name));
    }
}

// The message font holds the glyphs of the current "Save Message" alone: a new message drops
// the old one's glyphs, and the atlas, which held them, starts over with what the HUD always
// draws; the new message's glyphs are made on the first pass that sees it, which is before the
// message is shown unless "Saving" came on with it. Only those that a viewport of that size
// shows are rasterised: a message far wider than the view needs no more.
void ZRHUDShader::_warmSaveMessage(int width, int height) {
    const char* message = TextOf(SaveMessage);
    if (!Usable(mMessageFont) || mWarmedMessage == message) {
        return;
    }
    if (mMessageFont->GlyphsMade() > 0) {
        mMessageFont->Forget();
        mAtlas->StartOver();
        _warmTexts();
    }
    LayOutSaveMessage(message, width, height, *mText, *mDrawList);
    // The list holds the message alone now.
    mComposed = false;
    mWarmedMessage = message;
}
