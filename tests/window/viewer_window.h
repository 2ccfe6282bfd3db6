#pragma once
// The viewer's main window as a person meets it, for tests: shown on the X server, its host
// started in the viewer's context and its first pass drawn. Tests wait for passes by their count
// and for the window to come to rest, never for a time.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QImage>
#include <gtest/gtest.h>

#include "main_window.h"
#include "property_lookup.h"

class QCheckBox;
class QFileDialog;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace window_testing {

using testing_support::Property;
// A property's value read as the kind it holds.
bool BoolOf(ORSDK2015::FBProperty& property);
int IntOf(ORSDK2015::FBProperty& property);
double NumberOf(ORSDK2015::FBProperty& property);
std::string TextOf(ORSDK2015::FBProperty& property);
ORSDK2015::FBColorAndAlpha ColorOf(ORSDK2015::FBProperty& property);

// One marker row of the shader's panel.
struct PanelRow {
    QCheckBox* enable = nullptr;
    QLineEdit* name = nullptr;
    QSpinBox* frame = nullptr;
    QPushButton* markNow = nullptr;
};

// Runs the event loop until condition holds; false when it never does (a hang: the wait is cut
// after a minute, which no working run comes near).
bool WaitFor(const std::function<bool()>& condition);

// The X server's pointer, moved and pressed through its test extension: the events come to the
// window as a person's do, through the server. Each call waits until Qt has had the event.
class Pointer {
public:
    Pointer();
    ~Pointer();
    Pointer(const Pointer&) = delete;
    Pointer& operator=(const Pointer&) = delete;

    // Moves onto the point of the widget; false when Qt does not see the pointer there.
    bool MoveTo(QWidget* widget, QPoint point);
    bool MoveTo(QWidget* widget) { return MoveTo(widget, widget->rect().center()); }
    // Into the screen's far corner, away from every window; waits only for the server.
    void Park();
    // The left button, pressed and released where the pointer is.
    bool Press();
    bool Release();
    // Turns the wheel by notches (up for more than 0) where the pointer is.
    bool TurnWheel(int notches);

private:
    bool Send(unsigned char type, unsigned char detail, QPoint global, int qtEventsBefore);
    struct Connection;
    Connection* mConnection;
};

class ViewerWindow : public ::testing::Test {
protected:
    void TearDown() override;

    // Opens the window with a viewer of this size (and the other options as given), and waits
    // until it has drawn its first pass and settled.
    void Open(viewer::ViewerOptions options = viewer::ViewerOptions(), int width = 640,
              int height = 360);
    // Passes the viewer has drawn so far.
    int Passes();
    // Waits until the window is at rest: it holds the whole viewer, every pass asked for is drawn
    // and the host's idle has run after the last thing that happened. Nothing draws from then on
    // until something changes, so LastPass() is the picture of every change made. While the
    // transport plays the window never comes to rest: a PassLog sees those passes.
    bool Settled();
    // Asks for a pass and waits for it, settled.
    bool Redrawn();
    // Does the action and waits, settled, for the pass the window draws by itself for it;
    // false when none comes.
    bool RedrawsAfter(const std::function<void()>& action);
    // The viewer's part of the window's screenshot, top row first. Grabbing the window draws
    // the viewer's next pass into it, at once.
    QImage ViewerPicture();
    // What the viewer's last pass drew, read back from its framebuffer, top row first.
    QImage LastPass();

    // The shader's panel in the window's layout view, and its parts.
    QWidget* Panel();
    std::vector<PanelRow> PanelRows();
    QPushButton* PanelButton(const char* text);

    // Types text into a spin box or line edit, replacing what it held, and presses Enter.
    static void TypeInto(QWidget* field, const QString& text);
    // A shown dialog (or other widget) of the window by its object name; null when none shows.
    template <class T = QWidget> T* Showing(const char* name) {
        for (T* widget : window->findChildren<T*>(name)) {
            if (widget->isVisible()) {
                return widget;
            }
        }
        return nullptr;
    }
    // Picks the file in a file dialog, as a person types its path and presses Enter.
    static void Choose(QFileDialog* dialog, const QString& path);
    // The window's title as the window system shows it, the modified mark resolved.
    QString ShownTitle();
    // The current frame of the host's transport.
    static int Frame();

    std::unique_ptr<viewer::MainWindow> window;
};

// The pictures of the passes a window's viewer draws while the log lives, each read back as
// soon as its pass is drawn: a test checks the pass it means, however many followed it.
class PassLog {
public:
    explicit PassLog(viewer::MainWindow& window);
    ~PassLog();
    PassLog(const PassLog&) = delete;
    PassLog& operator=(const PassLog&) = delete;

    // Pictures of the passes so far, the first pass drawn after the log was made first.
    const std::vector<QImage>& Pictures() const { return mPictures; }
    // Waits until count passes are in the log; false when they do not come (a hang).
    bool Holds(std::size_t count);

private:
    std::vector<QImage> mPictures;
    QMetaObject::Connection mConnection;
};

// The pixel of a viewer picture at (x, y) in the HUD's frame: origin bottom-left, y up.
QRgb HudPixel(const QImage& picture, int x, int y);

} // namespace window_testing
