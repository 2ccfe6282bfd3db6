#pragma once
// The viewer's main window as a person meets it, for tests: shown on the X server, its host
// started in the viewer's context and its first pass drawn.

#include <functional>
#include <memory>
#include <vector>

#include <QImage>
#include <gtest/gtest.h>

#include "main_window.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace window_testing {

// One marker row of the shader's panel.
struct PanelRow {
    QCheckBox* enable = nullptr;
    QLineEdit* name = nullptr;
    QSpinBox* frame = nullptr;
    QPushButton* markNow = nullptr;
};

class ViewerWindow : public ::testing::Test {
protected:
    void TearDown() override;

    // Opens the window with a viewer of this size (and the other options as given).
    void Open(viewer::ViewerOptions options = viewer::ViewerOptions(), int width = 640,
              int height = 360);
    // Passes the viewer has drawn so far.
    int Passes();
    // Waits until the viewer has drawn more than count passes; false when it does not within a
    // few seconds. Take the count before the change whose pass is awaited.
    bool PassSince(int count);
    // Asks for a pass and waits for it.
    bool Redrawn();
    // Draws what is pending, does the action, and waits for the pass the window draws by itself
    // for it (which may come while the action's events are being handled).
    bool RedrawsAfter(const std::function<void()>& action);
    // The viewer's part of the window's screenshot, top row first. Grabbing the window draws
    // the viewer once more.
    QImage ViewerPicture();
    // What the viewer's last pass drew, read back from its framebuffer, top row first.
    QImage LastPass();

    // The shader's panel in the window's layout view, and its parts.
    QWidget* Panel();
    std::vector<PanelRow> PanelRows();
    QPushButton* PanelButton(const char* text);

    // Types text into a spin box or line edit, replacing what it held, and presses Enter.
    static void TypeInto(QWidget* field, const QString& text);

    std::unique_ptr<viewer::MainWindow> window;
};

// The pixel of a viewer picture at (x, y) in the HUD's frame: origin bottom-left, y up.
QRgb HudPixel(const QImage& picture, int x, int y);

} // namespace window_testing
