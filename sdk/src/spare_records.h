#pragma once
// Property records that properties leave behind, kept for the next ones, and their rare parts
// (property_data.h), kept apart for the next properties that need one.
//
// A drawing pass makes transient views (a player control, three times a pass) whose properties
// each need a record, and whose names are texts; taking the records and parts of views that went
// away again means a steady pass takes nothing from the heap. The records and parts kept number
// at most those ever in use at once.

#include "property_data.h"

namespace ORSDK2015 {

// A record with a fresh record's values: a released one when there is one, else a new one. Its
// rare part, when it needs one, is taken the same way (FBPropertyData::RareToChange).
FBPropertyData* TakePropertyRecord();
// Keeps a record that its property no longer uses, and its rare part.
void ReleasePropertyRecord(FBPropertyData* record);

} // namespace ORSDK2015
