#pragma once
// The transport: play, stop, record, the current frame (slider and spin box) and the loop range.
// It drives the host's transport; while playing, the clock runs in real time.

#include <QElapsedTimer>
#include <QWidget>

#include <hostkit/host.h>

class QPushButton;
class QSlider;
class QSpinBox;

namespace viewer {

class TransportBar : public QWidget {
    Q_OBJECT
public:
    explicit TransportBar(QWidget* parent = nullptr);

    // The host whose transport the bar drives; null disables the bar.
    void SetHost(hostkit::Host* host);
    // Shows the host's transport as it is now (after a scene was opened, say).
    void Sync();
    bool IsPlaying() const;
    // While playing, moves the current frame to where real time has taken it since play began,
    // back to the loop start after the loop stop. Called before every pass.
    void Advance();

public slots:
    void Play();
    void Stop();
    // Starts a recording: recording and playing from the current frame.
    void Record();

signals:
    // The transport changed.
    void changed();
    // A recording stopped: the HUD must draw a pass that sees it stopped, or the next recording
    // would not flash its bloop light.
    void recordingStopped();

private slots:
    void FrameChosen(int frame);
    void RangeChosen();

private:
    void ShowFrame(int frame);
    void ShowState();
    int LoopStart() const;
    int LoopStop() const;

    hostkit::Host* mHost = nullptr;
    QPushButton* mPlayButton;
    QPushButton* mStopButton;
    QPushButton* mRecordButton;
    QSlider* mFrameSlider;
    QSpinBox* mFrameSpinBox;
    QSpinBox* mLoopStartSpinBox;
    QSpinBox* mLoopStopSpinBox;
    QElapsedTimer mPlayClock;
    int mPlayStartFrame = 0;
};

} // namespace viewer
