#include "viewer_widget.h"

#include <GL/gl.h>

namespace viewer {

ViewerWidget::ViewerWidget(QWidget* parent) : QOpenGLWidget(parent) {
    // Colour without alpha, as the host's viewer has: what the HUD draws translucently is seen
    // mixed into the picture, and the widget itself stays opaque.
    setTextureFormat(GL_RGB8);
    setMinimumSize(64, 64);
}

void ViewerWidget::MakeCurrent() {
    makeCurrent();
}

// The size of the widget's framebuffer, which Qt rounds from the widget's size in device pixels.
int ViewerWidget::Width() const {
    return (size() * devicePixelRatioF()).width();
}

int ViewerWidget::Height() const {
    return (size() * devicePixelRatioF()).height();
}

void ViewerWidget::RequestPass() {
    mPassRequested = true;
    update();
}

void ViewerWidget::DrawNow() {
    if (!context()) {
        return; // not shown yet: there is no context to draw in
    }
    makeCurrent();
    paintGL();
    // The window shows the new picture when Qt next paints it, which draws a pass again.
    RequestPass();
}

void ViewerWidget::initializeGL() {
    emit contextReady();
}

void ViewerWidget::paintGL() {
    // Whatever asked for this pass sees it; a request made while it is drawn asks for the next.
    mPassRequested = false;
    if (!mHost) {
        glClearColor(0.1f, 0.1f, 0.1f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    emit aboutToDraw();
    mHost->BeginFrame();
    mHost->DrawShaders();
    mHost->EndFrame();
    ++mPassesDrawn;
    emit passDrawn();
}

} // namespace viewer
