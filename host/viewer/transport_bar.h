#pragma once
// The transport: the current frame (a slider that jumps where it is clicked, a spin box, the
// scene timecode beside them), go to start and end, step, play, stop and record, and the loop
// range. The current frame stays within the loop range. It drives the host's transport; while
// playing, the clock runs in real time.

#include <QElapsedTimer>
#include <QWidget>

#include <hostkit/host.h>

class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;
class QToolButton;

namespace viewer {

class TransportBar : public QWidget {
    Q_OBJECT
public:
    explicit TransportBar(QWidget* parent = nullptr);

    // The host whose transport the bar drives; null disables the bar.
    void SetHost(hostkit::Host* host);
    // Shows the host's transport as it is now (after a scene was opened, say); a current frame
    // outside the loop range moves into it.
    void Sync();
    bool IsPlaying() const;
    // While playing, moves the current frame to where real time has taken it since play began,
    // back to the loop start after the loop stop. Called before every pass.
    void Advance();
    // Sets the loop range, as an undo does.
    void SetRange(int start, int stop);
    int LoopStart() const;
    int LoopStop() const;
    // The scene timecode of a frame at the host's rate: "00:00:04:17".
    static QString TimecodeOf(int frame);

public slots:
    void Play();
    void Stop();
    // Stops while playing, plays while stopped.
    void PlayOrStop();
    // Starts a recording: recording and playing from the current frame.
    void Record();
    // Moves the current frame by frames, within the loop range.
    void Step(int frames);
    void StepBack() { Step(-1); }
    void StepForward() { Step(1); }
    void GoToStart();
    void GoToEnd();

signals:
    // The transport changed.
    void changed();
    // The loop range was changed by hand, from oldStart to oldStop.
    void rangeEdited(int oldStart, int oldStop, int start, int stop);
    // A recording stopped: the HUD must draw a pass that sees it stopped, or the next recording
    // would not flash its bloop light.
    void recordingStopped();

private slots:
    void FrameChosen(int frame);
    void RangeChosen();

private:
    void ShowFrame(int frame);
    void ShowRange(int start, int stop);
    void ShowState();

    hostkit::Host* mHost = nullptr;
    QToolButton* mStartButton;
    QToolButton* mStepBackButton;
    QPushButton* mPlayButton;
    QPushButton* mStopButton;
    QPushButton* mRecordButton;
    QToolButton* mStepForwardButton;
    QToolButton* mEndButton;
    QSlider* mFrameSlider;
    QSpinBox* mFrameSpinBox;
    QLabel* mTimecodeLabel;
    QSpinBox* mLoopStartSpinBox;
    QSpinBox* mLoopStopSpinBox;
    QElapsedTimer mPlayClock;
    int mPlayStartFrame = 0;
};

} // namespace viewer
