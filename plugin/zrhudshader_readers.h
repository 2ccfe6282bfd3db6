#pragma once
// Small readers that more than one of the shader's files needs.

#include <fbsdk/fbsdk.h>

// The text of a string property without copying it; "" when it has none.
inline const char* TextOf(ORSDK2015::FBProperty& property) {
    const char* text = nullptr;
    property.GetData(&text, sizeof(text));
    return text ? text : "";
}
