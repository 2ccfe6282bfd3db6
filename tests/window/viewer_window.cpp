#include "viewer_window.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QWindow>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include "layout_view.h"
#include "viewer_widget.h"

using namespace ORSDK2015;

namespace window_testing {

bool BoolOf(FBProperty& property) {
    bool value = false;
    EXPECT_TRUE(property.GetData(&value, sizeof(value))) << fbhost::PropertyName(property);
    return value;
}

int IntOf(FBProperty& property) {
    int value = 0;
    EXPECT_TRUE(property.GetData(&value, sizeof(value))) << fbhost::PropertyName(property);
    return value;
}

double NumberOf(FBProperty& property) {
    double value = 0.0;
    EXPECT_TRUE(property.GetData(&value, sizeof(value))) << fbhost::PropertyName(property);
    return value;
}

FBColorAndAlpha ColorOf(FBProperty& property) {
    FBColorAndAlpha value;
    EXPECT_TRUE(property.GetData(&value, sizeof(value))) << fbhost::PropertyName(property);
    return value;
}

std::string TextOf(FBProperty& property) {
    const char* text = nullptr;
    EXPECT_TRUE(property.GetData(&text, sizeof(text))) << fbhost::PropertyName(property);
    return text ? text : "";
}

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

namespace {

// Counts the pointer's events as Qt hands them to its windows.
class PointerEventCounter : public QObject {
public:
    PointerEventCounter() { qApp->installEventFilter(this); }
    ~PointerEventCounter() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched->isWindowType()) {
            switch (event->type()) {
            case QEvent::MouseMove:
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::Wheel:
                ++count;
                break;
            default:
                break;
            }
        }
        return false;
    }
    int count = 0;
};

} // namespace

struct Pointer::Connection {
    xcb_connection_t* xcb = nullptr;
    xcb_window_t root = 0;
    PointerEventCounter counter;
    QPoint at;
};

Pointer::Pointer() : mConnection(new Connection) {
    mConnection->xcb = xcb_connect(nullptr, nullptr);
    mConnection->root = xcb_setup_roots_iterator(xcb_get_setup(mConnection->xcb)).data->root;
}

Pointer::~Pointer() {
    xcb_disconnect(mConnection->xcb);
    delete mConnection;
}

bool Pointer::Send(unsigned char type, unsigned char detail, QPoint global, int countBefore) {
    xcb_test_fake_input(mConnection->xcb, type, detail, XCB_CURRENT_TIME, mConnection->root,
                        static_cast<int16_t>(global.x()), static_cast<int16_t>(global.y()), 0);
    xcb_flush(mConnection->xcb);
    return WaitFor([&]() { return mConnection->counter.count > countBefore; });
}

bool Pointer::MoveTo(QWidget* widget, QPoint point) {
    const QPoint global = widget->mapToGlobal(point);
    mConnection->at = global;
    // A move onto where the pointer is already is no event, for the server nor for Qt.
    xcb_query_pointer_reply_t* where = xcb_query_pointer_reply(
        mConnection->xcb, xcb_query_pointer(mConnection->xcb, mConnection->root), nullptr);
    const bool there = where && where->root_x == global.x() && where->root_y == global.y();
    free(where);
    return there || Send(XCB_MOTION_NOTIFY, 0, global, mConnection->counter.count);
}

void Pointer::Park() {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(mConnection->xcb)).data;
    xcb_test_fake_input(mConnection->xcb, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, mConnection->root,
                        static_cast<int16_t>(screen->width_in_pixels - 1),
                        static_cast<int16_t>(screen->height_in_pixels - 1), 0);
    // Once the server has it: a request answered comes after every request before it.
    free(xcb_get_input_focus_reply(mConnection->xcb, xcb_get_input_focus(mConnection->xcb),
                                   nullptr));
}

bool Pointer::Press() {
    return Send(XCB_BUTTON_PRESS, 1, mConnection->at, mConnection->counter.count);
}

bool Pointer::Release() {
    return Send(XCB_BUTTON_RELEASE, 1, mConnection->at, mConnection->counter.count);
}

bool Pointer::TurnWheel(int notches) {
    // Buttons 4 and 5 are the wheel's turns up and down.
    const unsigned char button = notches > 0 ? 4 : 5;
    for (int i = 0; i < std::abs(notches); ++i) {
        const int before = mConnection->counter.count;
        xcb_test_fake_input(mConnection->xcb, XCB_BUTTON_PRESS, button, XCB_CURRENT_TIME,
                            mConnection->root, 0, 0, 0);
        xcb_test_fake_input(mConnection->xcb, XCB_BUTTON_RELEASE, button, XCB_CURRENT_TIME,
                            mConnection->root, 0, 0, 0);
        xcb_flush(mConnection->xcb);
        if (!WaitFor([&]() { return mConnection->counter.count > before; })) {
            return false;
        }
    }
    return true;
}

void ViewerWindow::TearDown() {
    window.reset();
}

void ViewerWindow::Open(viewer::ViewerOptions options, int width, int height) {
    // The pointer away in the screen's corner, where no window of a test reaches: where the last
    // test left it, it would hover over this one's widgets.
    {
        Pointer pointer;
        pointer.Park();
    }
    options.width = width;
    options.height = height;
    window = std::make_unique<viewer::MainWindow>(options);
    QSignalSpy started(window.get(), &viewer::MainWindow::started);
    QSignalSpy failed(window.get(), &viewer::MainWindow::failed);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), kHangMs));
    // Active, as a window the person works in: the focus and the keys go to it.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), kHangMs));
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

void ViewerWindow::Choose(QFileDialog* dialog, const QString& path) {
    QLineEdit* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr) << "Qt's own file dialog has its file name field";
    name->setText(path);
    QTest::keyClick(name, Qt::Key_Return);
}

QString ViewerWindow::ShownTitle() {
    return window->windowHandle()->title();
}

int ViewerWindow::Frame() {
    ORSDK2015::FBSystem system;
    return static_cast<int>(ORSDK2015::FBTime(system.LocalTime).GetFrame());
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
