#include "run_viewer.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <system_error>

#include <QApplication>
#include <QOpenGLContext>
#include <QSurfaceFormat>

#include <xcb/xcb.h>

#include <hostkit/message_text.h>

namespace viewer {

namespace {

const int kNoDisplay = 2;

// This program as the user can type it from where they are: relative to the current folder
// when it lies below it (build/host/zrhud-host from the clone's root), else its whole path.
std::string ProgramPath() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return "zrhud-host";
    }
    const std::filesystem::path relative =
        program.lexically_relative(std::filesystem::current_path(error));
    if (error || relative.empty() || *relative.begin() == "..") {
        return program.string();
    }
    return relative.has_parent_path() ? relative.string() : "./" + relative.string();
}

void SayNoDisplay(const std::string& why) {
    std::cerr << "zrhud-host: view needs a display: " << why
              << "; run it on one, or on a virtual one: xvfb-run -a " << ProgramPath()
              << " view ...\n";
}

// Whether Qt is to use this platform (QT_QPA_PLATFORM names it, with options after a colon).
bool PlatformIs(const std::string& platform, const char* wanted) {
    const std::string name = platform.substr(0, platform.find(':'));
    return name == wanted;
}

// Why the viewer cannot show its window where Qt is to start, found before Qt starts: on X11
// (Qt's platform here unless told otherwise) Qt aborts the program when it cannot open the
// display, and on its offscreen platform the viewer's GL widget draws only with an X display
// beside it (Qt 5) or crashes (Qt 6). Empty when the display opens, or when another platform is
// to say for itself.
std::string NoDisplayBeforeStart() {
    const char* given = std::getenv("QT_QPA_PLATFORM");
    const std::string platform = given ? given : "";
    if (PlatformIs(platform, "offscreen")) {
        return "Qt's platform \"offscreen\" shows no window (QT_QPA_PLATFORM is set to it)";
    }
    const char* session = std::getenv("XDG_SESSION_TYPE");
    const bool wayland = session && std::string(session) == "wayland";
    const bool onX11 = platform.empty() ? !wayland : PlatformIs(platform, "xcb");
    if (!onX11) {
        return "";
    }
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        return "none was found (DISPLAY is not set)";
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool opened = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return opened ? "" : "cannot open " + hostkit::Quoted(display);
}

// Whether the platform Qt started on can make the viewer's GL context: without one the window
// would never draw.
bool CanDrawWithGl() {
    QOpenGLContext context;
    return context.create();
}

} // namespace

void UseViewerGlFormat() {
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setDepthBufferSize(24);
    format.setStencilBufferSize(8);
    QSurfaceFormat::setDefaultFormat(format);
}

int RunViewer(const ViewerOptions& options) {
    const std::string missing = NoDisplayBeforeStart();
    if (!missing.empty()) {
        SayNoDisplay(missing);
        return kNoDisplay;
    }
    UseViewerGlFormat();
    static int argc = 1;
    static char name[] = "zrhud-host";
    static char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    if (!CanDrawWithGl()) {
        SayNoDisplay("none was found that it can draw on with OpenGL (Qt's platform " +
                     hostkit::Quoted(QGuiApplication::platformName().toStdString()) + ")");
        return kNoDisplay;
    }

    int status = 0;
    MainWindow window(options);
    QObject::connect(&window, &MainWindow::failed, [&](const QString& reason) {
        std::cerr << "zrhud-host: " << reason.toStdString() << "\n";
        status = 1;
        application.exit(status);
    });
    QObject::connect(&window, &MainWindow::screenshotDone,
                     [&](bool written, const QString& reason) {
                         if (!written) {
                             std::cerr << "zrhud-host: " << reason.toStdString() << "\n";
                             status = 1;
                         }
                         application.exit(status);
                     });
    window.show();
    application.exec();
    return status;
}

} // namespace viewer
