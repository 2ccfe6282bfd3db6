#pragma once
// Small readers that more than one of the shader's files needs.

#include <FTGL/ftgl.h>

#include <fbsdk/fbsdk.h>

// The text of a string property without copying it; "" when it has none.
inline const char* TextOf(ORSDK2015::FBPropertyString& property) {
    const char* text = nullptr;
    property.GetData(&text, sizeof(text));
    return text ? text : "";
}

// FTGL crashes when asked to draw with a font that failed to load its face.
inline bool Usable(FTFont* font) {
    return font && font->Error() == 0;
}
