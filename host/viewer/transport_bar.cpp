/*
 * Shows the host's transport and passes the user's changes on to it. Widget signals lead to slots
 * that call the host and then emit changed; in the other direction Sync, ShowFrame and ShowState
 * write the host's state into the widgets without setting those slots off. Playing needs an
 * outside caller: each call of Advance works out the frame from the frame and clock noted when
 * play began. Those two belong together, so code that moves one has to reset the other. Without a
 * host the slots do nothing.
 */
#include "transport_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

namespace viewer {

using namespace ORSDK2015;

namespace {

// Taken from the system's time and not from the widgets, which may lag behind it or clamp it.
int CurrentFrame() {
    FBSystem system;
    return static_cast<int>(FBTime(system.LocalTime).GetFrame());
}

long long FramesPerSecond() {
    return FBTime(0, 0, 1, 0).GetFrame();
}

QSpinBox* FrameSpinBox(QWidget* parent, const char* name) {
    QSpinBox* box = new QSpinBox(parent);
    box->setObjectName(name);
    // The value is reported when typing is finished and not at each digit, so typing 120 does not
    // first jump to frames 1 and 12.
    box->setKeyboardTracking(false);
    box->setMinimumWidth(90);
    // A spin box runs from 0 to 99 by default and would clamp later frames and negative ones.
    box->setRange(-9999999, 9999999);
    return box;
}

} // namespace

TransportBar::TransportBar(QWidget* parent) : QWidget(parent) {
    mPlayButton = new QPushButton("Play", this);
    mStopButton = new QPushButton("Stop", this);
    mRecordButton = new QPushButton("Record", this);
    mPlayButton->setObjectName("play");
    mStopButton->setObjectName("stop");
    mRecordButton->setObjectName("record");
    mPlayButton->setCheckable(true);
    mRecordButton->setCheckable(true);
    mFrameSlider = new QSlider(Qt::Horizontal, this);
    mFrameSlider->setObjectName("frameSlider");
    mFrameSpinBox = FrameSpinBox(this, "frame");
    mLoopStartSpinBox = FrameSpinBox(this, "loopStart");
    mLoopStopSpinBox = FrameSpinBox(this, "loopStop");

    QVBoxLayout* layout = new QVBoxLayout(this);
    layout->addWidget(mFrameSlider);
    QHBoxLayout* controls = new QHBoxLayout();
    layout->addLayout(controls);
    controls->addWidget(mPlayButton);
    controls->addWidget(mStopButton);
    controls->addWidget(mRecordButton);
    controls->addStretch(1);
    controls->addWidget(new QLabel("Frame", this));
    controls->addWidget(mFrameSpinBox);
    controls->addWidget(new QLabel("Loop", this));
    controls->addWidget(mLoopStartSpinBox);
    controls->addWidget(mLoopStopSpinBox);

    // The buttons show the transport's state; clicking them asks for a change.
    connect(mPlayButton, &QPushButton::clicked, this, &TransportBar::Play);
    connect(mStopButton, &QPushButton::clicked, this, &TransportBar::Stop);
    connect(mRecordButton, &QPushButton::clicked, this, &TransportBar::Record);
    connect(mFrameSlider, &QSlider::valueChanged, this, &TransportBar::FrameChosen);
    connect(mFrameSpinBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &TransportBar::FrameChosen);
    connect(mLoopStartSpinBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &TransportBar::RangeChosen);
    connect(mLoopStopSpinBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &TransportBar::RangeChosen);
    // Leaves the bar disabled until a host is set.
    SetHost(nullptr);
}

void TransportBar::SetHost(hostkit::Host* host) {
    mHost = host;
    setEnabled(mHost != nullptr);
    if (mHost) {
        Sync();
    }
}

void TransportBar::Sync() {
    FBPlayerControl player(nullptr);
    {
        const QSignalBlocker startBlocker(mLoopStartSpinBox);
        const QSignalBlocker stopBlocker(mLoopStopSpinBox);
        // A new range can clamp the slider's value, and the signal for that would reach
        // FrameChosen and move the host's frame.
        const QSignalBlocker sliderBlocker(mFrameSlider);
        mLoopStartSpinBox->setValue(static_cast<int>(FBTime(player.LoopStart).GetFrame()));
        mLoopStopSpinBox->setValue(static_cast<int>(FBTime(player.LoopStop).GetFrame()));
        // LoopStart and LoopStop read the spin boxes, so those have to be filled first.
        mFrameSlider->setRange(LoopStart(), LoopStop());
    }
    ShowFrame(CurrentFrame());
    ShowState();
}

bool TransportBar::IsPlaying() const {
    FBPlayerControl player(nullptr);
    return mHost && player.IsPlaying;
}

void TransportBar::Advance() {
    if (!IsPlaying()) {
        return;
    }
    // Counted from the start of play rather than added up call by call, so uneven calls cause no
    // drift. From frame 100 at 24 frames a second, 1500 ms give 1500 * 24 / 1000 = 36, so frame
    // 136. Dividing first would lose the half second.
    int frame = mPlayStartFrame + static_cast<int>(mPlayClock.elapsed() * FramesPerSecond() / 1000);
    // The stop frame itself is still played: with a loop of 0 to 48, frame 49 goes back to 0 and
    // the clock starts afresh. With a stop before the start there is no wrapping.
    if (frame > LoopStop() && LoopStop() >= LoopStart()) {
        mPlayStartFrame = LoopStart();
        mPlayClock.restart();
        frame = LoopStart();
    }
    mHost->SetFrame(frame);
    ShowFrame(frame);
}

void TransportBar::Play() {
    if (!mHost) {
        return;
    }
    // A click while playing leaves start frame and clock alone; ShowState then presses the button
    // again, which the click had released.
    if (!IsPlaying()) {
        mPlayStartFrame = CurrentFrame();
        mPlayClock.start();
        mHost->SetPlaying(true);
    }
    ShowState();
    emit changed();
}

void TransportBar::Stop() {
    if (!mHost) {
        return;
    }
    FBPlayerControl player(nullptr);
    // Has to be read before recording is switched off below, or recordingStopped would not be
    // emitted.
    const bool wasRecording = player.IsRecording;
    mHost->SetPlaying(false);
    mHost->SetRecording(false);
    ShowState();
    if (wasRecording) {
        emit recordingStopped();
    }
    emit changed();
}

void TransportBar::Record() {
    if (!mHost) {
        return;
    }
    // Set before Play, whose ShowState and changed signal then already see the recording. If the
    // transport is playing, it goes on without a restart.
    mHost->SetRecording(true);
    Play();
}

void TransportBar::FrameChosen(int frame) {
    if (!mHost) {
        return;
    }
    mHost->SetFrame(frame);
    // Playing goes on from the chosen frame.
    mPlayStartFrame = frame;
    // Without the restart, the time already played would be added on top of the chosen frame.
    mPlayClock.restart();
    ShowFrame(frame);
    emit changed();
}

void TransportBar::RangeChosen() {
    if (!mHost) {
        return;
    }
    mHost->SetRange(LoopStart(), LoopStop());
    // Keeps a clamp by the new range from passing for a frame chosen by the user.
    const QSignalBlocker blocker(mFrameSlider);
    mFrameSlider->setRange(LoopStart(), LoopStop());
    mFrameSlider->setValue(CurrentFrame());
    emit changed();
}

// Slider and spin box both report to FrameChosen, so both are blocked: otherwise each frame shown
// during play would be sent back to the host and restart the clock.
void TransportBar::ShowFrame(int frame) {
    const QSignalBlocker sliderBlocker(mFrameSlider);
    const QSignalBlocker spinBlocker(mFrameSpinBox);
    mFrameSlider->setValue(frame);
    mFrameSpinBox->setValue(frame);
}

// Checkable buttons flip themselves when clicked, so this sets them back to what the host really
// does. No blocker is needed, because setChecked does not emit clicked, the one signal connected.
void TransportBar::ShowState() {
    FBPlayerControl player(nullptr);
    mPlayButton->setChecked(player.IsPlaying);
    mRecordButton->setChecked(player.IsRecording);
}

// The spin boxes hold the bar's copy of the loop range; the slider's range is set from them.
int TransportBar::LoopStart() const {
    return mLoopStartSpinBox->value();
}

int TransportBar::LoopStop() const {
    return mLoopStopSpinBox->value();
}

} // namespace viewer
