#include "zrhudshader_shader.h"

#include "zrhudshader_batched_font.h"
#include "zrhudshader_context_objects.h"
#include "zrhudshader_readers.h"
#include "zrhudshader_utf8.h"

// Glyphs are rasterised when a font first meets them. What the HUD always draws is met at
// creation, with the GL context current, so that no pass stalls on it; a text first seen later
// (a new camera name, a marker's name) costs its new glyphs alone.

namespace {

// What every view's values and status draw: numbers in every format of the items, and the
// three status words.
const char* const kValueCharacters = "0123456789-:. REC STDBYREADY";
// The item labels.
const char* const kLabels = "FRAME SCENE CHARACTER CAMERA FOCAL LENGTH IO CONVERGENCE FQN SLATE "
                            "FRAMERATE";

void Warm(BatchedFont* font, const char* text, const GlFeatures& features) {
    if (Usable(font)) {
        std::string valid;
        font->Warm(ValidUtf8(text, valid), features);
    }
}

} // namespace

// In the context the shader works in.
void ZRHUDShader::_warmFonts() {
    const GlFeatures& gl = mWorkingIn->features;
    Warm(mValueFont, kValueCharacters, gl);
    Warm(mValueFont, TextOf(FQN), gl);
    Warm(mValueFont, TextOf(Slate), gl);
    FBCamera* camera = mSystem.Renderer->CurrentCamera;
    if (camera) {
        Warm(mValueFont, TextOf(camera->Name), gl);
    }
    Warm(mLabelFont, kLabels, gl);
    Warm(mLabelFont, TextOf(Value1Label), gl);
    Warm(mLabelFont, TextOf(Value2Label), gl);
    for (MarkerSlot& slot : mMarkers) {
        Warm(mLabelFont, TextOf(slot.Name), gl);
    }
    _warmSaveMessage();
}

// The message font holds the glyphs of the current "Save Message" alone: a new message drops
// the old one's glyphs and makes its own, on the first pass that sees it, which is before the
// message is shown unless "Saving" came on with it.
void ZRHUDShader::_warmSaveMessage() {
    const char* message = TextOf(SaveMessage);
    if (!Usable(mMessageFont) || mWarmedMessage == message) {
        return;
    }
    mMessageFont->Forget();
    mMessageFont->Warm(ValidUtf8(message, mValidText), mWorkingIn->features);
    mWarmedMessage = message;
}
