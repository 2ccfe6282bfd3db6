#include "run_viewer.h"

#include <iostream>

#include <QApplication>
#include <QSurfaceFormat>

namespace viewer {

void UseViewerGlFormat() {
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setDepthBufferSize(24);
    format.setStencilBufferSize(8);
    QSurfaceFormat::setDefaultFormat(format);
}

int RunViewer(const ViewerOptions& options) {
    UseViewerGlFormat();
    static int argc = 1;
    static char name[] = "zrhud-host";
    static char* argv[] = {name, nullptr};
    QApplication application(argc, argv);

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
