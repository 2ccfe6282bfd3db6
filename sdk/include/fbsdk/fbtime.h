#pragma once
// Host time and timecodes.

#include "fbtypes.h"

namespace ORSDK2015 {

// Frame rates a time can be read in. kFBTimeModeDefault is the host's own rate, 30 frames a
// second unless the host is set otherwise.
enum FBTimeMode {
    kFBTimeModeDefault = 0,
};

// A point in time, counted in the host's ticks.
class FBTime {
public:
    FBTime(kLongLong ticks = 0) : mTime(ticks) {}

    // The frame that contains this time (rounded down), in the given mode.
    kLongLong GetFrame(FBTimeMode mode = kFBTimeModeDefault) const;

    // Whole milliseconds, rounded down.
    kLongLong GetMilliSeconds() const;

    // Splits the time into hours, minutes, seconds, frames, fields and milliseconds of the
    // given mode. A negative time is split by its size and every part is negated.
    bool GetTime(int& hour, int& minute, int& second, int& frame, int& field, int& millisecond,
                 FBTimeMode mode = kFBTimeModeDefault) const;

private:
    kLongLong mTime;
};

// A timecode: whole seconds (hours, minutes and seconds together), a frame within the second,
// and the code of its frame rate. Its raw value is exactly these three doubles, 24 bytes.
class FBTimeCode {
public:
    // Frame-rate codes; a timecode made without one has code 0.
    enum FrameRate {
        DEFAULT = 0,
        NTSC_DROP = 3,
    };

    FBTimeCode(FrameRate rate = DEFAULT) : mSeconds(0.0), mFrame(0.0), mFrameRate(rate) {}

    // Sets the value from its fields; the frame may carry a fraction. Fields that make no
    // timecode (a negative one, minutes or seconds above 59) leave the value as it was.
    void SetTimeCode(int hour, int minute, int second, float frame);

private:
    double mSeconds;
    double mFrame;
    double mFrameRate;
};

static_assert(sizeof(FBTimeCode) == 24, "a timecode's raw value is three doubles");

} // namespace ORSDK2015
