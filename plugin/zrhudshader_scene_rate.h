#pragma once
// The rate the host counts its scene timecode at, as its time splits into frames.

#include "model/timecode_drift.h"

// Frame numbers in a second of the host's default time mode, and whether they are counted as a
// drop-frame timecode (a rate just under 30 or 60 frames a second, such as 29.97).
TimecodeRate SceneTimecodeRate();
