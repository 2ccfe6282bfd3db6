#pragma once
// The kinds of property values the host knows, as its value-kind table (host/src/value_kinds.h)
// holds them: what a property editor or a scene file goes by.

#include <fbsdk/fbsdk.h>

namespace hostkit {

enum class Kind { Bool, Int, Enum, Number, Text, Timecode, Color, Objects };

// The property's kind; false for a kind the host does not know (an event, say).
bool KindOfProperty(ORSDK2015::FBProperty& property, Kind* kind);

} // namespace hostkit
