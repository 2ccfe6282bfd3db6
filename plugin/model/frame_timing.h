#pragma once
// The mean time between rendered frames, summed in windows of at least a second.

class FrameTiming {
public:
    FrameTiming();

    // One rendered frame at the host's system time ms (milliseconds).
    void Count(unsigned long long ms);
    // The next frame only starts a window: the time until it is no redraw period (the shader
    // was off meanwhile).
    void Restart();

    // Mean milliseconds per frame over the last closed window; 0 until one closes.
    double AverageFrameMs() const { return mAverageFrameMs; }

private:
    // False until a counted frame starts a window: at creation and after Restart.
    bool mStarted;
    unsigned long long mLastFrameMs;
    unsigned long long mAccumulatedMs;
    unsigned long long mAccumulatedFrames;
    double mAverageFrameMs;
};
