#include "property_groups.h"

#include <cstring>
#include <set>

#include <fbhost/fbhost.h>

#include "timecode_binding.h"

namespace viewer {

using namespace ORSDK2015;

namespace {

// Copies the property's data straight into an int, so the name must be that of an integer
// property. A missing property reads as 0.
int IntOf(FBComponent& object, const char* name) {
    int value = 0;
    if (FBProperty* property = object.PropertyList.Find(name)) {
        property->GetData(&value, sizeof(value));
    }
    return value;
}

// NoteFunction takes the object alone, so each of the two timecodes needs a function of its own to
// pick its group for BindingOf.
Note CharacterBinding(FBComponent& hud) {
    const Binding binding = BindingOf(hud, kCharacterTimecode);
    return {binding.text, binding.fault};
}

Note CameraBinding(FBComponent& hud) {
    const Binding binding = BindingOf(hud, kCameraTimecode);
    return {binding.text, binding.fault};
}

// The HUD clamps the band so that it is never reversed: an out frame before the in frame draws
// no band at all, which looks like a timeline without one.
Note InAfterOut(FBComponent& hud) {
    const int in = IntOf(hud, "In Frame");
    const int out = IntOf(hud, "Out Frame");
    // Equal frames still make a band: 10 and 10 give no note, 20 and 10 do. An object with neither
    // property compares 0 with 0 and stays quiet as well.
    if (in <= out) {
        return {QString(), false};
    }
    return {QString("\u201cIn Frame\u201d %1 is after \u201cOut Frame\u201d %2: the timeline "
                    "shows no in/out band")
                .arg(in)
                .arg(out),
            true};
}

// A row's order of names is the order shown. The title and names are plain pointers, which string
// literals keep valid for the life of the program.
struct GroupRow {
    const char* title;
    std::vector<const char*> properties;
    NoteFunction note;
};

const std::vector<GroupRow>& HudGroups() {
    static const std::vector<GroupRow> groups = {
        {"Mask and colours", {"Mask Color", "Font Color", "Aspect"}, nullptr},
        {"Size", {"HUD Scale", "Keep On Screen"}, nullptr},
        {"Focal length", {"Show Focal Length", "Focal Length Offset"}, nullptr},
        {"Camera name", {"Show Camera Name", "Camera Name Offset"}, nullptr},
        {"Take name (FQN)", {"Show FQN", "FQN", "FQN Offset"}, nullptr},
        {"Slate", {"Show Slate", "Slate", "Slate Offset"}, nullptr},
        {"Frame rate", {"Show FPS", "FPS Offset"}, nullptr},
        {"Scene frame", {"Show Scene Frame", "Frame Offset"}, nullptr},
        {"Scene timecode", {"Show Scene Timecode", "Scene TC Offset"}, nullptr},
        {"Interocular", {"Show Interoccular", "Interoccular", "Interoccular Offset"}, nullptr},
        {"Convergence", {"Show Convergence", "Convergence", "Convergence Offset"}, nullptr},
        {"Character timecode",
         {"Show Character Timecode", "Character Timecode Source", "Character Hour",
          "Character Minute", "Character Second", "Character Frame", "Character Timecode",
          "Character TC Offset"},
         CharacterBinding},
        {"Camera timecode",
         {"Show Camera Timecode", "Camera Timecode Source", "Camera Hour", "Camera Minute",
          "Camera Second", "Camera Frame", "Camera Timecode", "Camera TC Offset"},
         CameraBinding},
        {"Timecode drift", {"Timecode Tolerance", "Drift Color"}, nullptr},
        {"Value 1",
         {"Show Value 1", "Value 1", "Value 1 Label", "Value 1 Offset X", "Value 1 Offset Y"},
         nullptr},
        {"Value 2",
         {"Show Value 2", "Value 2", "Value 2 Label", "Value 2 Offset X", "Value 2 Offset Y"},
         nullptr},
        {"Status", {"Status Offset", "Saving", "Save Message", "Standby"}, nullptr},
        {"Timeline", {"Show Timeline", "Timeline Offset", "In Frame", "Out Frame"}, InAfterOut},
        {"Labels", {"Show Labels"}, nullptr},
        {"Bloop light",
         {"Bloop Light Duration", "Last Bloop Frame", "Last Bloop Timecode"},
         nullptr},
        {"Reticle",
         {"Reticle Color", "Reticle Size", "Show Reticle", "Reticle Bound Property"},
         nullptr},
        {"Marker 1", {"Show Marker 1", "Marker 1 Name", "Marker 1 Frame"}, nullptr},
        {"Marker 2", {"Show Marker 2", "Marker 2 Name", "Marker 2 Frame"}, nullptr},
        {"Marker 3", {"Show Marker 3", "Marker 3 Name", "Marker 3 Frame"}, nullptr},
        {"Marker 4", {"Show Marker 4", "Marker 4 Name", "Marker 4 Frame"}, nullptr},
    };
    return groups;
}

bool IsHud(FBComponent& object) {
    return std::strcmp(object.ClassName(), "ZRHUDShader") == 0;
}

} // namespace

std::vector<PropertyGroup> GroupsOf(FBComponent& object) {
    std::vector<PropertyGroup> groups;
    std::set<FBProperty*> grouped;
    if (IsHud(object)) {
        for (const GroupRow& row : HudGroups()) {
            PropertyGroup group = {row.title, {}, row.note};
            for (const char* name : row.properties) {
                FBProperty* property = object.PropertyList.Find(name);
                if (property && grouped.insert(property).second) {
                    group.properties.push_back(property);
                }
            }
            if (!group.properties.empty()) {
                groups.push_back(group);
            }
        }
    }
    PropertyGroup rest = {IsHud(object) ? "Shader" : "Properties", {}, nullptr};
    for (int i = 0; i < fbhost::PropertyCount(object); ++i) {
        FBProperty* property = fbhost::PropertyAt(object, i);
        if (property->GetPropertyType() != kFBPT_event && !grouped.count(property)) {
            rest.properties.push_back(property);
        }
    }
    if (!rest.properties.empty()) {
        groups.insert(groups.begin(), rest);
    }
    return groups;
}

} // namespace viewer
