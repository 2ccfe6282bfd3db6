// The viewer draws the host's pass in the window at the viewer's size in device pixels, a resize
// resizes the viewport, and the viewer draws when something changes or plays, and else not.

#include <QEventLoop>
#include <QImage>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include "host_program.h"
#include "transport_bar.h"
#include "viewer_widget.h"
#include "viewer_window.h"

using namespace window_testing;

namespace {

// The height of one mask bar for the default aspect of 2.35, as the HUD computes it.
int MaskBar(int width, int height) {
    return static_cast<int>(
        (static_cast<float>(height) - static_cast<float>(static_cast<float>(width) / 2.35)) * 0.5f);
}

// Whether the row of the picture at HUD height y lies under the mask at x = 5, where only the
// background and the mask are drawn: the mask darkens the background to a quarter.
bool Masked(const QImage& picture, int y) {
    return qGreen(HudPixel(picture, 5, y)) < 30;
}

// Turns the event loop round this many times, each turn handling what was posted before it: a
// viewer that asked for its next pass after every pass would draw on every turn.
void TurnEventLoop(int turns) {
    QEventLoop loop;
    std::function<void()> turn = [&]() {
        if (--turns <= 0) {
            loop.quit();
        } else {
            QTimer::singleShot(0, &loop, turn);
        }
    };
    QTimer::singleShot(0, &loop, turn);
    loop.exec();
}

TEST_F(ViewerWindow, DrawsOnAChangeAndOnWhilePlayingAndNothingOtherwise) {
    ASSERT_NO_FATAL_FAILURE(Open(viewer::ViewerOptions(), 640, 360));
    const int opened = Passes();
    TurnEventLoop(50);
    EXPECT_EQ(Passes(), opened) << "nothing draws while nothing changes";
    EXPECT_FALSE(window->IdleScheduled()) << "and nothing is due";

    QWidget* frame = window->Transport()->findChild<QWidget*>("frame");
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(RedrawsAfter([&]() { TypeInto(frame, "42"); })) << "a move of the transport";
    const int moved = Passes();
    TurnEventLoop(50);
    EXPECT_EQ(Passes(), moved);

    // Nothing but the transport playing asks for these passes.
    viewer::TransportBar* transport = window->Transport();
    QTest::mouseClick(transport->findChild<QPushButton*>("play"), Qt::LeftButton);
    ASSERT_TRUE(transport->IsPlaying());
    ASSERT_TRUE(WaitFor([&]() { return Passes() >= moved + 20; }));
    QTest::mouseClick(transport->findChild<QPushButton*>("stop"), Qt::LeftButton);
    ASSERT_FALSE(transport->IsPlaying());
    ASSERT_TRUE(Settled());
    const int stopped = Passes();
    TurnEventLoop(50);
    EXPECT_EQ(Passes(), stopped) << "stopped, the viewer draws no more";
}

TEST_F(ViewerWindow, ShowsThePassTheOffscreenHostDrawsForTheSameSceneAndSize) {
    ASSERT_NO_FATAL_FAILURE(Open(viewer::ViewerOptions(), 640, 360));
    EXPECT_EQ(window->Viewer()->Width(), 640);
    EXPECT_EQ(window->Viewer()->Height(), 360);
    const QImage picture = ViewerPicture();
    ASSERT_EQ(picture.size(), QSize(640, 360));

    QTemporaryDir folder;
    const QString reference = folder.filePath("reference.png");
    const testing_support::Outcome outcome =
        testing_support::RunHost({"render", "--size", "640x360", "-o", reference});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const QImage expected(reference);
    ASSERT_EQ(expected.size(), picture.size());
    EXPECT_TRUE(picture.convertToFormat(QImage::Format_RGB32) ==
                expected.convertToFormat(QImage::Format_RGB32))
        << "the window's viewer and the offscreen host draw the same pixels";
}

TEST_F(ViewerWindow, AResizeResizesTheViewportAndMovesTheMask) {
    ASSERT_NO_FATAL_FAILURE(Open(viewer::ViewerOptions(), 640, 360));
    const struct { int width, height; } sizes[] = {{640, 360}, {800, 600}, {900, 500}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(::testing::Message() << size.width << "x" << size.height);
        if (window->Viewer()->size() != QSize(size.width, size.height)) {
            window->ResizeViewer(size.width, size.height);
            ASSERT_TRUE(WaitFor(
                [&]() { return window->Viewer()->size() == QSize(size.width, size.height); }));
            ASSERT_TRUE(Redrawn());
        }
        const QImage picture = ViewerPicture();
        ASSERT_EQ(picture.size(), QSize(size.width, size.height));
        const int bar = MaskBar(size.width, size.height);
        ASSERT_GT(bar, 1);
        EXPECT_TRUE(Masked(picture, bar - 1)) << "bottom bar's top row " << bar - 1;
        EXPECT_FALSE(Masked(picture, bar));
        EXPECT_TRUE(Masked(picture, size.height - bar)) << "top bar's lowest row";
        EXPECT_FALSE(Masked(picture, size.height - bar - 1));
    }

    // The window itself, grown by hand through the X server: the viewer takes the room and the
    // mask follows.
    const QSize before = window->Viewer()->size();
    window->windowHandle()->resize(window->size() + QSize(0, 200));
    ASSERT_TRUE(WaitFor([&]() { return window->Viewer()->height() > before.height(); }));
    ASSERT_TRUE(Redrawn());
    const QImage grown = ViewerPicture();
    ASSERT_EQ(grown.size(), window->Viewer()->size());
    const int bar = MaskBar(grown.width(), grown.height());
    EXPECT_TRUE(Masked(grown, bar - 1));
    EXPECT_FALSE(Masked(grown, bar));
}

} // namespace
