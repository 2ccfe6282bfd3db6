#pragma once
// Objects a person adds to the scene to try the HUD's timecode sources by hand.

#include <string>

#include <fbsdk/fbsdk.h>

namespace viewer {

// A device, like a timecode reader, whose "Timecode" runs with the transport's clock from its
// "Timecode Start", given as hh:mm:ss:ff; named apart from the scene's objects, and not in the
// scene yet. Null, with the reason, for a start that is not a timecode.
ORSDK2015::FBDevice* MakeTimecodeDevice(const std::string& start, std::string* error);
// A model that carries a character's four timecode fields, "TCHour", "TCMinute", "TCSecond"
// and "TCFrame", at 0; named apart from the scene's objects, and not in the scene yet.
ORSDK2015::FBModel* MakeCharacter();
// Sets the "Timecode" of every such device of the scene to its start plus the current time.
void RunTimecodeDevices();

} // namespace viewer
