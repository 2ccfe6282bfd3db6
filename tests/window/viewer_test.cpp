// The viewer draws the host's pass in the window at the viewer's size in device pixels, a resize
// resizes the viewport, and the viewer draws when something changes or plays, and else not.

#include <QEventLoop>
#include <QImage>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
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

TEST(ViewerSize, TheDefaultWindowIs16By9AsTheScreenAllowsWithAViewerOfTheHudsWidth) {
    // The side column and the splitter beside the viewer; menu, transport and status bar.
    const QSize around(546, 130);
    const struct {
        QRect screen;
        qreal ratio;
        QSize viewer;
    } screens[] = {
        {QRect(0, 0, 2560, 1440), 1, QSize(1920, 1257)}, // as wide as the HUD is laid out
        {QRect(0, 0, 3840, 2160), 1, QSize(1920, 1257)}, // and no wider
        {QRect(0, 0, 1920, 1080), 1, QSize(1302, 909)},  // what the screen allows
        {QRect(0, 0, 1920, 1080), 2, QSize(1280, 897)},  // 1280 at least, though 960 is 1920
        {QRect(0, 0, 1366, 768), 1, QSize(748, 597)},    // a small screen
        {QRect(0, 0, 1920, 700), 1, QSize(627, 529)},    // a short one
    };
    for (const auto& s : screens) {
        SCOPED_TRACE(::testing::Message()
                     << s.screen.width() << "x" << s.screen.height() << " at " << s.ratio);
        const QSize viewer = viewer::DefaultViewerSize(s.screen, s.ratio, around);
        EXPECT_EQ(viewer, s.viewer);
        const QSize window = viewer + around;
        EXPECT_NEAR(window.width() * 9.0 / 16.0, window.height(), 1.0) << "a 16:9 window";
    }
}

TEST_F(ViewerWindow, OpensAtTheDefaultSizeForTheScreenAndGoesDownToAboutNineHundredWide) {
    ASSERT_NO_FATAL_FAILURE(Open(viewer::ViewerOptions(), 0, 0));
    const QRect room = window->screen()->availableGeometry();
    const QSize viewer = window->Viewer()->size();
    EXPECT_GE(viewer.width(), 1280) << "the test's screen is 1920 wide";
    EXPECT_TRUE(room.contains(window->frameGeometry())) << "the whole window on the screen";
    EXPECT_NEAR(window->width() * 9.0 / 16.0, window->height(), 8.0) << "about 16:9";
    EXPECT_EQ(window->Viewer()->Width(), LastPass().width()) << "the viewer draws at its size";

    // Made as narrow as it goes by hand, about 900: every part of the window has its room.
    const int narrowest = window->minimumSize().width();
    EXPECT_LE(narrowest, 920);
    window->windowHandle()->resize(narrowest, window->height());
    ASSERT_TRUE(WaitFor([&]() { return window->width() == narrowest; }));
    ASSERT_TRUE(Redrawn());
    QWidget* transport = window->Transport();
    EXPECT_GE(transport->width(), transport->minimumSizeHint().width());
    EXPECT_LT(window->Viewer()->width(), viewer.width()) << "the viewer gave way";
    EXPECT_EQ(window->Viewer()->Width(), LastPass().width()) << "and draws at its new size";
}

TEST_F(ViewerWindow, TheSplitterMovesWithThePointerAndNeverFoldsTheSideColumnAway) {
    ASSERT_NO_FATAL_FAILURE(Open(viewer::ViewerOptions(), 960, 540));
    QSplitter* splitter = window->findChild<QSplitter*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(splitter, nullptr);
    ASSERT_EQ(splitter->count(), 2);
    QWidget* side = splitter->widget(1);
    const int sideWidth = side->width();
    QWidget* handle = splitter->handle(1);
    Pointer pointer;
    ASSERT_TRUE(pointer.MoveTo(handle));
    ASSERT_TRUE(pointer.Press());
    // Step by step, the column follows the pointer the whole way.
    for (int step = 1; step <= 4; ++step) {
        ASSERT_TRUE(pointer.MoveTo(handle, handle->rect().center() - QPoint(50, 0)));
        ASSERT_TRUE(WaitFor([&]() { return side->width() == sideWidth + 50 * step; }))
            << "step " << step << ": " << side->width();
    }
    // Far the other way: the column stops at its least width, and stays there.
    for (int step = 1; step <= 6; ++step) {
        ASSERT_TRUE(pointer.MoveTo(handle, handle->rect().center() + QPoint(200, 0)));
    }
    ASSERT_TRUE(pointer.Release());
    ASSERT_TRUE(Settled());
    EXPECT_EQ(side->width(), side->minimumWidth());
    EXPECT_GE(side->width(), 300);
    EXPECT_EQ(window->Viewer()->Width(), LastPass().width()) << "the viewer draws at its size";
}

} // namespace
