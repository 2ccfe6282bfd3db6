#include "frame_timing.h"

namespace {

// A window sums at least this many milliseconds.
const unsigned long long kWindowMs = 1000;

} // namespace

FrameTiming::FrameTiming()
    : mStarted(false), mLastFrameMs(0), mAccumulatedMs(0), mAccumulatedFrames(0),
      mAverageFrameMs(0.0) {}

void FrameTiming::Restart() {
    mStarted = false;
}

void FrameTiming::Count(unsigned long long ms) {
    // The first frame since creation or a restart, and a clock set back, only start a window:
    // neither has a period before it.
    if (!mStarted || ms < mLastFrameMs) {
        mStarted = true;
        mLastFrameMs = ms;
        mAccumulatedMs = 0;
        mAccumulatedFrames = 0;
        return;
    }
    // A long pause is a real redraw period too: the viewer was redrawn that seldom.
    mAccumulatedMs += ms - mLastFrameMs;
    mAccumulatedFrames += 1;
    mLastFrameMs = ms;
    if (mAccumulatedMs >= kWindowMs) {
        mAverageFrameMs =
            static_cast<double>(mAccumulatedMs) / static_cast<double>(mAccumulatedFrames);
        mAccumulatedMs = 0;
        mAccumulatedFrames = 0;
    }
}
