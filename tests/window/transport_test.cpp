// The transport as a person works it: the scene timecode beside the frame, buttons to the loop's
// ends and a frame either way, a click on the slider's track that jumps there, frames that stay
// within the loop range, and a loop range that is never reversed.

#include <QLabel>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "edit_history.h"
#include "transport_bar.h"
#include "viewer_widget.h"
#include "viewer_window.h"

using namespace window_testing;

namespace {

class Transport : public ViewerWindow {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Open(viewer::ViewerOptions(), 640, 360));
        bar = window->Transport();
    }

    template <class T = QWidget> T* Part(const char* name) {
        T* part = bar->findChild<T*>(name);
        EXPECT_NE(part, nullptr) << name;
        return part;
    }

    QString Timecode() { return Part<QLabel>("timecode")->text(); }

    viewer::TransportBar* bar = nullptr;
};

TEST(TransportTimecode, AFrameIsShownAsTheSceneTimecodeAtTheHostsRate) {
    const struct {
        int frame;
        const char* timecode;
    } frames[] = {{0, "00:00:00:00"},      {137, "00:00:04:17"},    {29, "00:00:00:29"},
                  {30, "00:00:01:00"},     {108000, "01:00:00:00"}, {-10, "-00:00:00:10"},
                  {2592000, "24:00:00:00"}};
    for (const auto& f : frames) {
        EXPECT_EQ(viewer::TransportBar::TimecodeOf(f.frame).toStdString(), f.timecode) << f.frame;
    }
}

TEST_F(Transport, TheButtonsGoToTheLoopsEndsAndStepAFrameWithTheTimecodeBesideTheFrame) {
    TypeInto(Part("frame"), "137");
    EXPECT_EQ(Timecode(), "00:00:04:17");
    const struct {
        const char* button;
        int frame;
        const char* timecode;
    } clicks[] = {
        {"stepForward", 138, "00:00:04:18"}, {"stepBack", 137, "00:00:04:17"},
        {"goToEnd", 300, "00:00:10:00"},     {"stepForward", 300, "00:00:10:00"},
        {"goToStart", 0, "00:00:00:00"},     {"stepBack", 0, "00:00:00:00"},
    };
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(RedrawsAfter([&]() { QTest::mouseClick(Part(c.button), Qt::LeftButton); }))
            << "the viewer draws the frame";
        EXPECT_EQ(Frame(), c.frame);
        EXPECT_EQ(Part<QSpinBox>("frame")->value(), c.frame);
        EXPECT_EQ(Timecode(), c.timecode);
    }
}

TEST_F(Transport, AClickOnTheSlidersTrackJumpsThere) {
    QSlider* slider = Part<QSlider>("frameSlider");
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = Qt::Horizontal;
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->value();
    const QRect groove = slider->style()->subControlRect(QStyle::CC_Slider, &option,
                                                         QStyle::SC_SliderGroove, slider);
    const QPoint threeQuarters(groove.left() + groove.width() * 3 / 4, groove.center().y());
    Pointer pointer;
    ASSERT_TRUE(pointer.MoveTo(slider, threeQuarters));
    ASSERT_TRUE(pointer.Press());
    ASSERT_TRUE(pointer.Release());
    ASSERT_TRUE(Settled());
    // Where the click was, give or take the handle's half width; a page's step would be 10.
    EXPECT_NEAR(Frame(), 225, 10);
    EXPECT_GT(Frame(), 150);
    EXPECT_EQ(Part<QSpinBox>("frame")->value(), Frame());
}

TEST_F(Transport, FramesStayWithinTheLoopRangeAndTheRangeIsNeverReversed) {
    // The frame's box takes no frame outside the range, digit by digit.
    QSpinBox* frame = Part<QSpinBox>("frame");
    EXPECT_EQ(frame->minimum(), 0);
    EXPECT_EQ(frame->maximum(), 300);
    for (const char* typed : {"999", "-5", "301"}) {
        TypeInto(frame, typed);
        EXPECT_GE(Frame(), 0) << typed;
        EXPECT_LE(Frame(), 300) << typed;
    }
    TypeInto(frame, "250");
    // The range shrinks past the frame: the frame comes in with it.
    TypeInto(Part("loopStop"), "200");
    EXPECT_EQ(Frame(), 200);
    EXPECT_EQ(frame->maximum(), 200);
    EXPECT_EQ(Part<QSlider>("frameSlider")->maximum(), 200);
    TypeInto(Part("loopStart"), "500");
    EXPECT_LE(bar->LoopStart(), 200) << "a start goes no further than the end";
    EXPECT_EQ(fbhost::TransportState().loopStart.GetFrame(), bar->LoopStart());

    // The range is an edit of the scene: it undoes, a step for each end.
    EXPECT_TRUE(window->isWindowModified());
    QTest::keyClick(window->Viewer(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(bar->LoopStart(), 0);
    EXPECT_EQ(bar->LoopStop(), 200);
    QTest::keyClick(window->Viewer(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(bar->LoopStop(), 300);
    EXPECT_EQ(fbhost::TransportState().loopStop.GetFrame(), 300);
    EXPECT_FALSE(window->isWindowModified());
}

} // namespace
