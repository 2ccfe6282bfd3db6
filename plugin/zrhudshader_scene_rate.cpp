#include "zrhudshader_scene_rate.h"

#include <fbsdk/fbsdk.h>

using namespace ORSDK2015;

namespace {

bool AtLeastASecond(kLongLong ticks) {
    int hour = 0, minute = 0, second = 0, frame = 0, field = 0, millisecond = 0;
    FBTime(ticks).GetTime(hour, minute, second, frame, field, millisecond, kFBTimeModeDefault);
    return hour > 0 || minute > 0 || second > 0;
}

// The host's ticks in a second, which no time mode changes: the first time that reads as a
// whole second, found once by halving.
kLongLong TicksPerSecond() {
    static const kLongLong ticks = [] {
        kLongLong high = 1;
        while (!AtLeastASecond(high) && high < (1LL << 61)) {
            high *= 2;
        }
        kLongLong low = high / 2; // below a second (or 0)
        while (high - low > 1) {
            const kLongLong middle = low + (high - low) / 2;
            (AtLeastASecond(middle) ? high : low) = middle;
        }
        return high;
    }();
    return ticks;
}

} // namespace

TimecodeRate SceneTimecodeRate() {
    const kLongLong second = TicksPerSecond();
    int hour = 0, minute = 0, seconds = 0, frame = 0, field = 0, millisecond = 0;
    // The last frame number of the first second, one less than the numbers a second counts.
    FBTime(second - 1)
        .GetTime(hour, minute, seconds, frame, field, millisecond, kFBTimeModeDefault);
    const int perSecond = frame + 1;
    // A rate that is no whole number ends its first second inside a frame.
    const bool fractional = FBTime(second).GetFrame(kFBTimeModeDefault) < perSecond;
    return {perSecond, fractional && perSecond % 30 == 0};
}
