#pragma once
// How the property editor groups an object's properties. The HUD shader's are grouped by the
// item of the HUD they drive, as its properties are declared: an item's show switch, value and
// offset together, then the timeline, the labels, the bloop light, the reticle and the markers.
// A group may carry a note that the editor shows under it while it has something to say.

#include <vector>

#include <QString>

#include <fbsdk/fbsdk.h>

namespace viewer {

struct Note {
    QString text; // empty: nothing to say now
    bool fault;   // a setting that does not do what it seems to
};

using NoteFunction = Note (*)(ORSDK2015::FBComponent& object);

struct PropertyGroup {
    QString title;
    std::vector<ORSDK2015::FBProperty*> properties; // in the order shown
    NoteFunction note;                              // null for none
};

// The groups of the object's properties, in order, none empty. Every property of the object
// but its events is in one of them: those the table does not name come first, in a group of
// their own.
std::vector<PropertyGroup> GroupsOf(ORSDK2015::FBComponent& object);

} // namespace viewer
