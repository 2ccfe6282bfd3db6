#pragma once
// Whether a timecode item has drifted from the scene's timecode of the same pass, and by how
// many frames. Both timecodes are counted in frames at the scene's rate.

// A timecode rate: the frame numbers of one second, and whether it is a drop-frame count (29.97
// or 59.94 frames a second counted as 30 or 60, with the first 2 or 4 numbers of every minute
// left out but those of every tenth minute, so that the count keeps to the clock).
struct TimecodeRate {
    int framesPerSecond;
    bool dropFrame;
};

struct TimecodeFields {
    int hour;
    int minute;
    int second;
    int frame;
};

// The frames from 00:00:00:00 to the timecode, at the rate. Negative fields count backwards.
long long FrameNumberOf(const TimecodeFields& timecode, const TimecodeRate& rate);

struct TimecodeDrift {
    bool drifts;      // further from the scene than the tolerance
    long long frames; // the item's frame number less the scene's
    // The difference with its sign, as the HUD shows it: "+3", "-12", "0".
    char text[24];
};

// Compares an item's timecode with the scene's. An unbound item (whose fields the user gives)
// and a tolerance below 0 (off) never drift; neither does anything at a rate of no frames. A
// difference of exactly the tolerance does not drift; one frame more does.
TimecodeDrift CompareWithScene(const TimecodeFields& item, bool itemBound,
                               const TimecodeFields& scene, const TimecodeRate& rate,
                               int toleranceFrames);
