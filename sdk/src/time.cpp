#include <fbsdk/fbtime.h>

#include <cstdlib>
#include <cstring>

#include "host_state.h"

using namespace ORSDK2015;

namespace ORSDK2015 {

namespace {

using fbhost::kTicksPerSecond;
using fbhost::TimeMode;

struct Rate {
    kLongLong numerator;   // frames ...
    kLongLong denominator; // ... per this many seconds
};

Rate RateOf(TimeMode mode) {
    switch (mode) {
    case TimeMode::Frames1000:
        return {1000, 1};
    case TimeMode::Frames120:
        return {120, 1};
    case TimeMode::Frames100:
        return {100, 1};
    case TimeMode::Frames60:
        return {60, 1};
    case TimeMode::Frames50:
        return {50, 1};
    case TimeMode::Frames48:
        return {48, 1};
    case TimeMode::Frames2997:
        return {30000, 1001};
    case TimeMode::Frames25:
        return {25, 1};
    case TimeMode::Frames24:
        return {24, 1};
    case TimeMode::Frames23976:
        return {24000, 1001};
    case TimeMode::Frames30:
    default:
        return {30, 1};
    }
}

// The rate of a time mode: every mode a plug-in can name is the host's default.
Rate RateOf(FBTimeMode) {
    return RateOf(TheHostState().defaultTimeMode);
}

// Whole frames per second (rounded up) for splitting a time into frames within a second.
kLongLong FramesPerSecond(const Rate& rate) {
    // For 30000/1001 this gives 31000 / 1001 = 30.
    return (rate.numerator + rate.denominator - 1) / rate.denominator;
}

// C++ division truncates toward zero; stepping down makes one tick before zero frame -1 at 30
// frames per second, not a second frame 0.
kLongLong FloorDivide(__int128 a, __int128 b) {
    __int128 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) {
        --q;
    }
    return static_cast<kLongLong>(q);
}

kLongLong TicksOfFrame(kLongLong frame, const Rate& rate) {
    return FloorDivide(static_cast<__int128>(frame) * rate.denominator * kTicksPerSecond,
                       rate.numerator);
}

} // namespace

kLongLong FBTime::GetFrame(FBTimeMode mode) const {
    const Rate rate = RateOf(mode);
    return FloorDivide(static_cast<__int128>(mTime) * rate.numerator,
                       static_cast<__int128>(rate.denominator) * kTicksPerSecond);
}

kLongLong FBTime::GetMilliSeconds() const {
    return FloorDivide(mTime, kTicksPerSecond / 1000);
}

bool FBTime::GetTime(int& hour, int& minute, int& second, int& frame, int& field, int& millisecond,
                     FBTimeMode mode) const {
    const Rate rate = RateOf(mode);
    const bool negative = mTime < 0;
    // Splitting the magnitude gives all components one sign: -1.5 seconds at 30 frames is second
    // -1, frame -15, whereas GetFrame rounds down.
    const kLongLong ticks = negative ? -mTime : mTime;
    const kLongLong seconds = ticks / kTicksPerSecond;
    const kLongLong inSecond = ticks % kTicksPerSecond;
    const kLongLong frameInSecond = FBTime(inSecond).GetFrame(mode);
    // Odd means the frame's second half: 0.05 seconds at 30 frames is 3 half-frames, so frame 1,
    // field 1.
    const kLongLong halfFrames =
        FloorDivide(static_cast<__int128>(inSecond) * rate.numerator * 2,
                    static_cast<__int128>(rate.denominator) * kTicksPerSecond);
    const int sign = negative ? -1 : 1;
    hour = sign * static_cast<int>(seconds / 3600);
    minute = sign * static_cast<int>((seconds / 60) % 60);
    second = sign * static_cast<int>(seconds % 60);
    frame =
        sign * static_cast<int>(frameInSecond < FramesPerSecond(rate) ? frameInSecond
                                                                      : FramesPerSecond(rate) - 1);
    field = sign * static_cast<int>(halfFrames % 2);
    // Counted from the start of the second, not of the frame.
    millisecond = sign * static_cast<int>(inSecond / (kTicksPerSecond / 1000));
    return true;
}

void FBTimeCode::SetTimeCode(int hour, int minute, int second, float frame) {
    // A rejected time code leaves the previous value in place.
    if (!fbhost::IsTimeCode(hour, minute, second, frame)) {
        return;
    }
    mSeconds = hour * 3600.0 + minute * 60.0 + second;
    mFrame = frame;
}

} // namespace ORSDK2015

namespace fbhost {

kLongLong TicksOf(FBTime time) {
    // A time is its count of ticks and nothing else.
    static_assert(sizeof(FBTime) == sizeof(kLongLong), "a time is its ticks");
    kLongLong ticks = 0;
    std::memcpy(&ticks, &time, sizeof(ticks));
    return ticks;
}

FBTime TimeOfFrame(kLongLong frame) {
    return FBTime(TicksOfFrame(frame, RateOf(kFBTimeModeDefault)));
}

FBTime TimeOf(int hour, int minute, int second, int frame, int field) {
    const Rate rate = RateOf(kFBTimeModeDefault);
    const kLongLong seconds = hour * 3600LL + minute * 60LL + second;
    return FBTime(seconds * kTicksPerSecond + TicksOfFrame(frame, rate) +
                  TicksOfFrame(field, rate) / 2);
}

double SecondsOf(const FBTimeCode& timecode) {
    double raw[3];
    std::memcpy(raw, &timecode, sizeof(raw));
    return raw[0];
}

double FrameOf(const FBTimeCode& timecode) {
    double raw[3];
    std::memcpy(raw, &timecode, sizeof(raw));
    return raw[1];
}

int RateCodeOf(const FBTimeCode& timecode) {
    double raw[3];
    std::memcpy(raw, &timecode, sizeof(raw));
    return static_cast<int>(raw[2]);
}

bool IsTimeCode(int hour, int minute, int second, float frame) {
    // Hours and frames have no upper limit here; a NaN frame fails the comparison.
    return hour >= 0 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59 && frame >= 0.0f;
}

} // namespace fbhost
