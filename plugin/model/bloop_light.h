#pragma once
// The bloop light's flash: drawn on the first "Bloop Light Duration" passes of each recording
// that records and plays, suspended while it pauses, armed again when recording stops.

class BloopLight {
public:
    // A recording already under way when the shader appears does not flash.
    explicit BloopLight(bool recordingUnderway = false);

    // Steps the light by one drawing pass; true when the flash is drawn on it. The duration is
    // the one in force on this pass.
    bool Step(bool recording, bool playing, int duration);
    // Passes that flashed in this recording so far: 1 right after the pass its flash began on.
    int PassesFlashed() const { return mPassesFlashed; }

private:
    // The flash of this recording is over: no flash until recording stops.
    bool mDone;
    // Passes that flashed in this recording.
    int mPassesFlashed;
};
