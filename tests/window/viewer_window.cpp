#include "viewer_window.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include "layout_view.h"
#include "viewer_widget.h"

namespace window_testing {

namespace {

// Only a hang comes near this: a wait that ends here has failed, whatever the machine's load.
const int kHangMs = 60000;

template <class T> T* OnlyDirectChild(QWidget* parent) {
    // Direct children only: a spin box has a line edit of its own.
    QList<T*> found = parent->findChildren<T*>(QString(), Qt::FindDirectChildrenOnly);
    return found.size() == 1 ? found[0] : nullptr;
}

} // namespace

bool WaitFor(const std::function<bool()>& condition) {
    return QTest::qWaitFor(condition, kHangMs);
}

void ViewerWindow::TearDown() {
    window.reset();
}

void ViewerWindow::Open(viewer::ViewerOptions options, int width, int height) {
    options.width = width;
    options.height = height;
    window = std::make_unique<viewer::MainWindow>(options);
    QSignalSpy started(window.get(), &viewer::MainWindow::started);
    QSignalSpy failed(window.get(), &viewer::MainWindow::failed);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), kHangMs));
    ASSERT_TRUE(WaitFor([&]() { return !started.isEmpty() || !failed.isEmpty(); }));
    ASSERT_TRUE(failed.isEmpty()) << failed.at(0).at(0).toString().toStdString();
    ASSERT_NE(window->Host(), nullptr);
    ASSERT_TRUE(WaitFor([&]() { return Passes() > 0; })) << "the first pass";
    ASSERT_TRUE(Settled()) << "the window comes to rest: no pass asked for, no idle due";
}

int ViewerWindow::Passes() {
    return window->Viewer()->PassesDrawn();
}

bool ViewerWindow::Settled() {
    viewer::ViewerWidget* viewer = window->Viewer();
    auto atRest = [&]() {
        // A window grows to hold a viewer given a larger size once Qt lays it out again.
        const bool held =
            window->rect().contains(QRect(viewer->mapTo(window.get(), QPoint()), viewer->size()));
        return held && !viewer->PassRequested() && !window->IdleScheduled();
    };
    // The X server's answers to what the window asked of it (the size it grew to, say) may come
    // after the window has moved on, and resize it again: it is at rest once it stays so after
    // every answer to its requests so far has been handled.
    for (int round = 0; round < 100; ++round) {
        if (!WaitFor(atRest)) {
            return false;
        }
        QGuiApplication::sync();
        if (atRest()) {
            return true;
        }
    }
    return false;
}

bool ViewerWindow::Redrawn() {
    const int before = Passes();
    window->Viewer()->RequestPass();
    return WaitFor([&]() { return Passes() > before; }) && Settled();
}

bool ViewerWindow::RedrawsAfter(const std::function<void()>& action) {
    if (!Settled()) {
        return false;
    }
    const int before = Passes();
    action();
    return WaitFor([&]() { return Passes() > before; }) && Settled();
}

QImage ViewerWindow::ViewerPicture() {
    const QImage screenshot = window->Screenshot();
    viewer::ViewerWidget* viewer = window->Viewer();
    const qreal ratio = screenshot.devicePixelRatio();
    const QPoint origin = viewer->mapTo(window.get(), QPoint(0, 0)) * ratio;
    return screenshot.copy(QRect(origin, QSize(viewer->Width(), viewer->Height())));
}

QImage ViewerWindow::LastPass() {
    return window->Host()->Context().ReadPixels().ToImage();
}

void ViewerWindow::TypeInto(QWidget* field, const QString& text) {
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

QWidget* ViewerWindow::Panel() {
    for (QWidget* widget : window->ShaderLayout()->findChildren<QWidget*>()) {
        if (QByteArray(widget->metaObject()->className()) == "QtWidget") {
            return widget;
        }
    }
    ADD_FAILURE() << "the layout view shows no panel";
    return nullptr;
}

std::vector<PanelRow> ViewerWindow::PanelRows() {
    std::vector<PanelRow> rows;
    QWidget* panel = Panel();
    if (!panel) {
        return rows;
    }
    for (QWidget* widget : panel->findChildren<QWidget*>()) {
        if (QByteArray(widget->metaObject()->className()) == "MarkerWidget") {
            PanelRow row;
            row.enable = OnlyDirectChild<QCheckBox>(widget);
            row.name = OnlyDirectChild<QLineEdit>(widget);
            row.frame = OnlyDirectChild<QSpinBox>(widget);
            row.markNow = OnlyDirectChild<QPushButton>(widget);
            rows.push_back(row);
        }
    }
    return rows;
}

QPushButton* ViewerWindow::PanelButton(const char* text) {
    QWidget* panel = Panel();
    for (QPushButton* button :
         panel ? panel->findChildren<QPushButton*>() : QList<QPushButton*>()) {
        if (button->text() == text) {
            return button;
        }
    }
    ADD_FAILURE() << "the panel has no button " << text;
    return nullptr;
}

PassLog::PassLog(viewer::MainWindow& window) {
    // Called right after the pass, its context still current.
    mConnection =
        QObject::connect(window.Viewer(), &viewer::ViewerWidget::passDrawn, [&window, this]() {
            mPictures.push_back(window.Host()->Context().ReadPixels().ToImage());
        });
}

PassLog::~PassLog() {
    QObject::disconnect(mConnection);
}

bool PassLog::Holds(std::size_t count) {
    return WaitFor([&]() { return mPictures.size() >= count; });
}

QRgb HudPixel(const QImage& picture, int x, int y) {
    return picture.pixel(x, picture.height() - 1 - y);
}

} // namespace window_testing
