#pragma once
// What each of the HUD's two timecodes is bound to, told from the connections the HUD made:
// a source object's timecode property, its four timecode fields, nothing (the HUD's own four
// fields are the timecode), or a source with no timecode the HUD can read, which leaves the
// timecode unbound and says so.

#include <QString>

#include <fbsdk/fbsdk.h>

namespace viewer {

// One of the HUD's timecodes, by the names of its properties.
struct TimecodeGroup {
    const char* what;     // "character timecode"
    const char* source;   // the object list naming the source
    const char* timecode; // the timecode property bound to a source's timecode
    const char* hour;     // the first of the four fields bound to a source's fields
};

extern const TimecodeGroup kCharacterTimecode;
extern const TimecodeGroup kCameraTimecode;

struct Binding {
    QString text;
    bool fault; // a source is chosen but nothing could be bound to it
};

// How the group of this shader is bound now; an empty text for an object without the group.
Binding BindingOf(ORSDK2015::FBComponent& shader, const TimecodeGroup& group);
// The group whose source list this property is; null for any other.
const TimecodeGroup* GroupOfSource(ORSDK2015::FBProperty& property);

} // namespace viewer
