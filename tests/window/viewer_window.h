#pragma once
// The viewer's main window as a person meets it, for tests: shown on the X server, its host
// started in the viewer's context and its first pass drawn.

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
    // Waits for the viewer's next pass; false when none comes within a few seconds.
    bool NextPass();
    // The viewer's part of the window's screenshot, top row first.
    QImage ViewerPicture();

    // The shader's panel in the window's layout view, and its parts.
    QWidget* Panel();
    std::vector<PanelRow> PanelRows();
    QPushButton* PanelButton(const char* text);

    std::unique_ptr<viewer::MainWindow> window;
};

// The pixel of a viewer picture at (x, y) in the HUD's frame: origin bottom-left, y up.
QRgb HudPixel(const QImage& picture, int x, int y);

} // namespace window_testing
