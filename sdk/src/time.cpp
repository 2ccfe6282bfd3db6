/*
 * Converts between a 64-bit tick count and frames, clock components and milliseconds. Frame
 * conversions take their rate as an exact fraction from RateOf, so 29.97 is 30000/1001 and no
 * floating-point error builds up. The default mode is looked up in shared host state on each call,
 * so one time can give different frame numbers once that setting changes. Time codes are kept
 * apart from ticks, as seconds plus a frame.
 */
#include <fbsdk/fbtime.h>

#include <cstdlib>

#include "host_state.h"

namespace ORSDK2015 {

const kLongLong FBTime::kTicksPerSecond = 705600000LL;

namespace {

struct Rate {
    kLongLong numerator;   // frames ...
    kLongLong denominator; // ... per this many seconds
};

Rate RateOf(FBTimeMode mode) {
    // Resolved only once: if the host's own default is again the default mode, the switch falls
    // through to 30 frames.
    if (mode == kFBTimeModeDefault) {
        mode = TheHostState().defaultTimeMode;
    }
    switch (mode) {
    case kFBTimeMode1000Frames:
        return {1000, 1};
    case kFBTimeMode120Frames:
        return {120, 1};
    case kFBTimeMode100Frames:
        return {100, 1};
    case kFBTimeMode60Frames:
        return {60, 1};
    case kFBTimeMode50Frames:
        return {50, 1};
    case kFBTimeMode48Frames:
        return {48, 1};
    case kFBTimeMode2997Frames:
        return {30000, 1001};
    case kFBTimeMode25Frames:
        return {25, 1};
    case kFBTimeMode24Frames:
        return {24, 1};
    case kFBTimeMode23976Frames:
        return {24000, 1001};
    case kFBTimeMode30Frames:
    default:
        return {30, 1};
    }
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
    // The product needs 128 bits: at 30000/1001 it passes 64 bits after about 13 million frames.
    // For the rates above the division is exact, so GetFrame returns what SetFrame was given.
    return FloorDivide(static_cast<__int128>(frame) * rate.denominator * FBTime::kTicksPerSecond,
                       rate.numerator);
}

} // namespace

FBTime::FBTime(int hour, int minute, int second, int frame, int field, FBTimeMode mode) {
    const Rate rate = RateOf(mode);
    const kLongLong seconds = hour * 3600LL + minute * 60LL + second;
    // A field counts as half a frame.
    mTime = seconds * kTicksPerSecond + TicksOfFrame(frame, rate) + TicksOfFrame(field, rate) / 2;
}

kLongLong FBTime::GetFrame(FBTimeMode mode) const {
    const Rate rate = RateOf(mode);
    return FloorDivide(static_cast<__int128>(mTime) * rate.numerator,
                       static_cast<__int128>(rate.denominator) * kTicksPerSecond);
}

void FBTime::SetFrame(kLongLong frame, FBTimeMode mode) {
    mTime = TicksOfFrame(frame, RateOf(mode));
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

bool IsTimeCode(int hour, int minute, int second, float frame) {
    // Hours and frames have no upper limit here; a NaN frame fails the comparison.
    return hour >= 0 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59 && frame >= 0.0f;
}

} // namespace fbhost
