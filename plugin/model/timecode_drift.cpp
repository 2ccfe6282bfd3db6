#include "timecode_drift.h"

#include <cstdio>
#include <cstdlib>

long long FrameNumberOf(const TimecodeFields& timecode, const TimecodeRate& rate) {
    const long long perSecond = rate.framesPerSecond;
    const long long minutes = 60LL * timecode.hour + timecode.minute;
    long long frames = (60LL * minutes + timecode.second) * perSecond + timecode.frame;
    if (rate.dropFrame) {
        // 2 numbers a minute at 30, 4 at 60; none in the minutes 0, 10, 20 ...
        const long long dropped = perSecond / 15;
        frames -= dropped * (minutes - minutes / 10);
    }
    return frames;
}

TimecodeDrift CompareWithScene(const TimecodeFields& item, bool itemBound,
                               const TimecodeFields& scene, const TimecodeRate& rate,
                               int toleranceFrames) {
    TimecodeDrift drift = {false, 0, {}};
    if (rate.framesPerSecond > 0) {
        drift.frames = FrameNumberOf(item, rate) - FrameNumberOf(scene, rate);
    }
    // The texts the HUD's fonts draw are its own printf's: a minus is "-", as in "-0012".
    std::snprintf(drift.text, sizeof(drift.text), drift.frames == 0 ? "%lld" : "%+lld",
                  drift.frames);
    drift.drifts = itemBound && toleranceFrames >= 0 && std::llabs(drift.frames) > toleranceFrames;
    return drift;
}
