#pragma once
// Property records that properties leave behind, kept for the next ones.
//
// A drawing pass makes transient views (a player control, three times a pass) whose properties
// each need a record; taking the records of views that went away again means a steady pass
// takes nothing from the heap. The records kept number at most the properties ever alive at
// once.

#include "property_data.h"

namespace ORSDK2015 {

// A record with a fresh record's values: a released one when there is one, else a new one.
FBPropertyData* TakePropertyRecord();
// Keeps a record that its property no longer uses.
void ReleasePropertyRecord(FBPropertyData* record);

} // namespace ORSDK2015
