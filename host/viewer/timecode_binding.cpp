#include "timecode_binding.h"

#include <cstring>

#include <fbhost/fbhost.h>

namespace viewer {

using namespace ORSDK2015;

const TimecodeGroup kCharacterTimecode = {"character timecode", "Character Timecode Source",
                                          "Character Timecode", "Character Hour"};
const TimecodeGroup kCameraTimecode = {"camera timecode", "Camera Timecode Source",
                                       "Camera Timecode", "Camera Hour"};

namespace {

QString NameOf(FBComponent& component) {
    return QString::fromUtf8(static_cast<const char*>(FBString(component.Name)));
}

// The property that the named one reads through; null when it has no source.
FBProperty* SourceOf(FBComponent& shader, const char* name) {
    FBProperty* property = shader.PropertyList.Find(name);
    if (!property || property->GetSrcCount() == 0) {
        return nullptr;
    }
    return fbhost::SourceAt(*property, 0);
}

} // namespace

Binding BindingOf(FBComponent& shader, const TimecodeGroup& group) {
    FBProperty* listProperty = shader.PropertyList.Find(group.source);
    FBPropertyBasicList* list = dynamic_cast<FBPropertyBasicList*>(listProperty);
    if (!list) {
        return {QString(), false};
    }
    FBComponent* source = list->GetAt(0);
    if (!source) {
        return {QString("No source: the %1 is its four fields").arg(group.what), false};
    }
    const QString name = NameOf(*source);
    if (FBProperty* timecode = SourceOf(shader, group.timecode)) {
        return {QString("Bound to \u201c%1\u201d of \u201c%2\u201d")
                    .arg(QString::fromUtf8(fbhost::PropertyName(*timecode)), name),
                false};
    }
    if (SourceOf(shader, group.hour)) {
        return {QString("Bound to \u201cTCHour\u201d, \u201cTCMinute\u201d, \u201cTCSecond\u201d "
                        "and \u201cTCFrame\u201d of \u201c%1\u201d")
                    .arg(name),
                false};
    }
    return {QString("\u201c%1\u201d has no timecode the HUD reads (a \u201cmaster\u201d, "
                    "\u201camc:timecode\u201d, \u201cTimecode\u201d, \u201ctimecode\u201d or "
                    "\u201cTimeCode\u201d property, or \u201cTCHour\u201d, \u201cTCMinute\u201d, "
                    "\u201cTCSecond\u201d and \u201cTCFrame\u201d): the %2 is not bound")
                .arg(name, group.what),
            true};
}

const TimecodeGroup* GroupOfSource(FBProperty& property) {
    for (const TimecodeGroup* group : {&kCharacterTimecode, &kCameraTimecode}) {
        if (std::strcmp(fbhost::PropertyName(property), group->source) == 0) {
            return group;
        }
    }
    return nullptr;
}

} // namespace viewer
