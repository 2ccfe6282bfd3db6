#include "viewer_window.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include "layout_view.h"
#include "viewer_widget.h"

namespace window_testing {

namespace {

template <class T> T* OnlyDirectChild(QWidget* parent) {
    // Direct children only: a spin box has a line edit of its own.
    QList<T*> found = parent->findChildren<T*>(QString(), Qt::FindDirectChildrenOnly);
    return found.size() == 1 ? found[0] : nullptr;
}

} // namespace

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
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    ASSERT_TRUE(started.count() > 0 || started.wait(10000))
        << (failed.isEmpty() ? "no start" : failed.at(0).at(0).toString().toStdString());
    ASSERT_NE(window->Host(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&]() { return window->Viewer()->PassesDrawn() > 0; }, 5000));
}

int ViewerWindow::Passes() {
    return window->Viewer()->PassesDrawn();
}

bool ViewerWindow::PassSince(int count) {
    return QTest::qWaitFor([&]() { return Passes() > count; }, 5000);
}

bool ViewerWindow::RedrawsAfter(const std::function<void()>& action) {
    if (!Redrawn()) {
        return false;
    }
    const int before = Passes();
    action();
    return PassSince(before);
}

bool ViewerWindow::Redrawn() {
    const int before = Passes();
    window->Viewer()->update();
    return PassSince(before);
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

QRgb HudPixel(const QImage& picture, int x, int y) {
    return picture.pixel(x, picture.height() - 1 - y);
}

} // namespace window_testing
