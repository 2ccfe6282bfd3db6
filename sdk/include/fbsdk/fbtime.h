#pragma once
// Host time and timecodes.

#include "fbtypes.h"

namespace ORSDK2015 {

// Frame rates a time can be read in. kFBTimeModeDefault is the host's own rate, 30 frames a
// second unless the host is set otherwise.
enum FBTimeMode {
    kFBTimeModeDefault = 0,
    kFBTimeMode1000Frames = 1,
    kFBTimeMode120Frames = 2,
    kFBTimeMode100Frames = 3,
    kFBTimeMode60Frames = 4,
    kFBTimeMode50Frames = 5,
    kFBTimeMode48Frames = 6,
    kFBTimeMode30Frames = 7,
    kFBTimeMode2997Frames = 8,
    kFBTimeMode25Frames = 9,
    kFBTimeMode24Frames = 10,
    kFBTimeMode23976Frames = 11,
};

// A point in time, counted in ticks.
class FBTime {
public:
    static const kLongLong kTicksPerSecond; // 705,600,000: whole for every rate above but NTSC

    FBTime(kLongLong ticks = 0) : mTime(ticks) {}
    // Hours, minutes, seconds and frames (and fields, two a frame) in the given mode.
    FBTime(int hour, int minute, int second, int frame, int field = 0,
           FBTimeMode mode = kFBTimeModeDefault);

    kLongLong Get() const { return mTime; }
    void Set(kLongLong ticks) { mTime = ticks; }

    // The frame that contains this time (rounded down), in the given mode.
    kLongLong GetFrame(FBTimeMode mode = kFBTimeModeDefault) const;
    void SetFrame(kLongLong frame, FBTimeMode mode = kFBTimeModeDefault);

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
    enum FrameRate {
        DEFAULT = 0,
        FRAMES_24 = 1,
        FRAMES_25 = 2,
        NTSC_DROP = 3,
        NTSC_FULL = 4,
        FRAMES_30 = 5,
        FRAMES_48 = 6,
        FRAMES_50 = 7,
        FRAMES_60 = 8,
    };

    FBTimeCode(FrameRate rate = DEFAULT) : mSeconds(0.0), mFrame(0.0), mFrameRate(rate) {}

    // Sets the value from its fields; the frame may carry a fraction. Fields that make no
    // timecode (a negative one, minutes or seconds above 59) leave the value as it was.
    void SetTimeCode(int hour, int minute, int second, float frame);

    double GetSeconds() const { return mSeconds; }
    double GetFrame() const { return mFrame; }
    FrameRate GetFrameRate() const { return static_cast<FrameRate>(static_cast<int>(mFrameRate)); }

private:
    double mSeconds;
    double mFrame;
    double mFrameRate;
};

static_assert(sizeof(FBTimeCode) == 24, "a timecode's raw value is three doubles");

} // namespace ORSDK2015
