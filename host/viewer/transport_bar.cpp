#include "transport_bar.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include <QHBoxLayout>
#include <QLabel>
#include <QProxyStyle>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace viewer {

using namespace ORSDK2015;

namespace {

const int kFarthestFrame = 9999999;

// Taken from the system's time and not from the widgets, which may lag behind it or clamp it.
int CurrentFrame() {
    FBSystem system;
    return static_cast<int>(FBTime(system.LocalTime).GetFrame());
}

long long FramesPerSecond() {
    return fbhost::TimeOf(0, 0, 1, 0).GetFrame();
}

QSpinBox* FrameSpinBox(QWidget* parent, const char* name, const char* tip) {
    QSpinBox* box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setToolTip(tip);
    box->setKeyboardTracking(false);
    box->setRange(-kFarthestFrame, kFarthestFrame);
    box->setMinimumWidth(72);
    return box;
}

QToolButton* IconButton(QWidget* parent, const char* name, QStyle::StandardPixmap icon,
                        const char* tip) {
    QToolButton* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setToolTip(tip);
    button->setAutoRaise(true);
    return button;
}

// A slider that jumps to where its track is clicked, as a timeline does, rather than a page
// toward it.
class JumpToClickStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        if (hint == QStyle::SH_Slider_AbsoluteSetButtons) {
            return Qt::LeftButton;
        }
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

} // namespace

TransportBar::TransportBar(QWidget* parent) : QWidget(parent) {
    mStartButton =
        IconButton(this, "goToStart", QStyle::SP_MediaSkipBackward, "Go to the loop start (Home)");
    mStepBackButton =
        IconButton(this, "stepBack", QStyle::SP_MediaSeekBackward, "One frame back (Left)");
    mPlayButton = new QPushButton("Play", this);
    mStopButton = new QPushButton("Stop", this);
    mRecordButton = new QPushButton("Record", this);
    mStepForwardButton =
        IconButton(this, "stepForward", QStyle::SP_MediaSeekForward, "One frame forward (Right)");
    mEndButton =
        IconButton(this, "goToEnd", QStyle::SP_MediaSkipForward, "Go to the loop end (End)");
    mPlayButton->setObjectName("play");
    mStopButton->setObjectName("stop");
    mRecordButton->setObjectName("record");
    mPlayButton->setToolTip("Play or stop (Space)");
    mStopButton->setToolTip("Stop (Space)");
    mRecordButton->setToolTip("Record from the current frame (R)");
    mPlayButton->setCheckable(true);
    mRecordButton->setCheckable(true);
    mFrameSlider = new QSlider(Qt::Horizontal, this);
    mFrameSlider->setObjectName("frameSlider");
    JumpToClickStyle* jumping = new JumpToClickStyle();
    jumping->setParent(mFrameSlider);
    mFrameSlider->setStyle(jumping);
    mFrameSpinBox = FrameSpinBox(this, "frame", "The current frame");
    mTimecodeLabel = new QLabel(this);
    mTimecodeLabel->setObjectName("timecode");
    mTimecodeLabel->setToolTip("The scene timecode of the current frame");
    // As wide as the widest timecode, so that the row does not move as it counts.
    mTimecodeLabel->setMinimumWidth(
        mTimecodeLabel->fontMetrics().horizontalAdvance("-00:00:00:00") + 8);
    mLoopStartSpinBox = FrameSpinBox(this, "loopStart", "The loop's first frame");
    mLoopStopSpinBox = FrameSpinBox(this, "loopStop", "The loop's last frame");

    QVBoxLayout* layout = new QVBoxLayout(this);
    QHBoxLayout* frameRow = new QHBoxLayout();
    layout->addLayout(frameRow);
    frameRow->addWidget(mFrameSlider, 1);
    frameRow->addWidget(mFrameSpinBox);
    frameRow->addWidget(mTimecodeLabel);
    QHBoxLayout* controls = new QHBoxLayout();
    layout->addLayout(controls);
    const std::vector<QWidget*> buttons = {mStartButton, mStepBackButton, mPlayButton,
                                           mStopButton,  mRecordButton,   mStepForwardButton,
                                           mEndButton};
    for (QWidget* button : buttons) {
        controls->addWidget(button);
    }
    controls->addStretch(1);
    controls->addWidget(new QLabel("Loop", this));
    controls->addWidget(mLoopStartSpinBox);
    controls->addWidget(mLoopStopSpinBox);

    // The buttons show the transport's state; clicking them asks for a change.
    connect(mStartButton, &QToolButton::clicked, this, &TransportBar::GoToStart);
    connect(mStepBackButton, &QToolButton::clicked, this, &TransportBar::StepBack);
    connect(mPlayButton, &QPushButton::clicked, this, &TransportBar::Play);
    connect(mStopButton, &QPushButton::clicked, this, &TransportBar::Stop);
    connect(mRecordButton, &QPushButton::clicked, this, &TransportBar::Record);
    connect(mStepForwardButton, &QToolButton::clicked, this, &TransportBar::StepForward);
    connect(mEndButton, &QToolButton::clicked, this, &TransportBar::GoToEnd);
    connect(mFrameSlider, &QSlider::valueChanged, this, &TransportBar::FrameChosen);
    connect(mFrameSpinBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &TransportBar::FrameChosen);
    connect(mLoopStartSpinBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &TransportBar::RangeChosen);
    connect(mLoopStopSpinBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &TransportBar::RangeChosen);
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
    const fbhost::Transport& transport = fbhost::TransportState();
    ShowRange(static_cast<int>(transport.loopStart.GetFrame()),
              static_cast<int>(transport.loopStop.GetFrame()));
    const int frame = std::clamp(CurrentFrame(), LoopStart(), LoopStop());
    if (mHost && frame != CurrentFrame()) {
        mHost->SetFrame(frame);
    }
    ShowFrame(frame);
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
    int frame = mPlayStartFrame + static_cast<int>(mPlayClock.elapsed() * FramesPerSecond() / 1000);
    if (frame > LoopStop()) {
        mPlayStartFrame = LoopStart();
        mPlayClock.restart();
        frame = LoopStart();
    }
    mHost->SetFrame(frame);
    ShowFrame(frame);
}

void TransportBar::SetRange(int start, int stop) {
    if (!mHost) {
        return;
    }
    mHost->SetRange(start, stop);
    Sync();
    emit changed();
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

void TransportBar::PlayOrStop() {
    if (IsPlaying()) {
        Stop();
    } else {
        Play();
    }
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

void TransportBar::Step(int frames) {
    FrameChosen(CurrentFrame() + frames);
}

void TransportBar::GoToStart() {
    FrameChosen(LoopStart());
}

void TransportBar::GoToEnd() {
    FrameChosen(LoopStop());
}

void TransportBar::FrameChosen(int frame) {
    if (!mHost) {
        return;
    }
    frame = std::clamp(frame, LoopStart(), LoopStop());
    mHost->SetFrame(frame);
    // Playing goes on from the chosen frame.
    mPlayStartFrame = frame;
    mPlayClock.restart();
    ShowFrame(frame);
    emit changed();
}

void TransportBar::RangeChosen() {
    if (!mHost) {
        return;
    }
    const fbhost::Transport& transport = fbhost::TransportState();
    const int oldStart = static_cast<int>(transport.loopStart.GetFrame());
    const int oldStop = static_cast<int>(transport.loopStop.GetFrame());
    const int start = LoopStart();
    const int stop = LoopStop();
    if (start == oldStart && stop == oldStop) {
        return;
    }
    mHost->SetRange(start, stop);
    Sync();
    emit rangeEdited(oldStart, oldStop, start, stop);
    emit changed();
}

void TransportBar::ShowFrame(int frame) {
    const QSignalBlocker sliderBlocker(mFrameSlider);
    const QSignalBlocker spinBlocker(mFrameSpinBox);
    mFrameSlider->setValue(frame);
    mFrameSpinBox->setValue(frame);
    mTimecodeLabel->setText(TimecodeOf(frame));
}

// Each end keeps to its side of the other, so the range is never reversed, and the frame's
// boxes take only frames inside it.
void TransportBar::ShowRange(int start, int stop) {
    const QSignalBlocker startBlocker(mLoopStartSpinBox);
    const QSignalBlocker stopBlocker(mLoopStopSpinBox);
    const QSignalBlocker sliderBlocker(mFrameSlider);
    const QSignalBlocker spinBlocker(mFrameSpinBox);
    mLoopStartSpinBox->setRange(-kFarthestFrame, stop);
    mLoopStopSpinBox->setRange(start, kFarthestFrame);
    mLoopStartSpinBox->setValue(start);
    mLoopStopSpinBox->setValue(stop);
    mFrameSlider->setRange(start, stop);
    mFrameSpinBox->setRange(start, stop);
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

QString TransportBar::TimecodeOf(int frame) {
    const long long rate = FramesPerSecond();
    const long long frames = std::llabs(static_cast<long long>(frame));
    const long long seconds = frames / rate;
    return QString("%1%2:%3:%4:%5")
        .arg(frame < 0 ? "-" : "")
        .arg(seconds / 3600, 2, 10, QChar('0'))
        .arg(seconds / 60 % 60, 2, 10, QChar('0'))
        .arg(seconds % 60, 2, 10, QChar('0'))
        .arg(frames % rate, 2, 10, QChar('0'));
}

} // namespace viewer
