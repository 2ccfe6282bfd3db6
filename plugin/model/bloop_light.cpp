#include "bloop_light.h"

BloopLight::BloopLight(bool recordingUnderway) : mDone(recordingUnderway), mPassesFlashed(0) {}

bool BloopLight::Step(bool recording, bool playing, int duration) {
    if (!recording) {
        mDone = false;
        mPassesFlashed = 0;
        return false;
    }
    if (!playing || mDone) {
        return false;
    }
    // Tested before drawing too, so a duration of 0 or less, or one lowered below the passes
    // already drawn, ends the flash instead of drawing it for the rest of the recording.
    if (mPassesFlashed >= duration) {
        mDone = true;
        return false;
    }
    ++mPassesFlashed;
    if (mPassesFlashed >= duration) {
        mDone = true;
    }
    return true;
}
