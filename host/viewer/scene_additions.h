#pragma once
// Objects a person adds to the scene to try the HUD's timecode sources by hand.

#include <string>

#include <fbsdk/fbsdk.h>

namespace viewer {

// A device, like a timecode reader, whose "Timecode" runs with the transport's clock from its
// "Timecode Start", given as hh:mm:ss:ff. Added to the scene, which owns it; null, with the
// reason, for a start that is not a timecode.
ORSDK2015::FBDevice* AddTimecodeDevice(const std::string& start, std::string* error);
// A model that carries a character's four timecode fields, "TCHour", "TCMinute", "TCSecond"
// and "TCFrame", at 0. Added to the scene, which owns it.
ORSDK2015::FBModel* AddCharacter();
// Sets the "Timecode" of every such device to its start plus the current time.
void RunTimecodeDevices();

} // namespace viewer
