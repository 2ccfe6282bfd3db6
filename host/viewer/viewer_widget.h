#pragma once
// The viewer: the host's drawing pass in a GL widget, at the widget's size in device pixels.
// The widget's own context is the host's viewer context.

#include <QOpenGLWidget>

#include <hostkit/host.h>

namespace viewer {

class ViewerWidget : public QOpenGLWidget, public hostkit::ViewerContext {
    Q_OBJECT
public:
    explicit ViewerWidget(QWidget* parent = nullptr);

    // The host whose pass is drawn; null draws the background alone.
    void SetHost(hostkit::Host* host) { mHost = host; }

    void MakeCurrent() override;
    int Width() const override;
    int Height() const override;

    // Asks for a pass, drawn when Qt next paints the window; requests until then make one pass.
    void RequestPass();
    // A pass was asked for and has not been drawn yet.
    bool PassRequested() const { return mPassRequested; }
    // Draws a pass at once, rather than when Qt next paints.
    void DrawNow();
    // Drawing passes since the widget was made.
    int PassesDrawn() const { return mPassesDrawn; }

signals:
    // The widget's context exists and may be given to a host.
    void contextReady();
    // Called with the context current, right before a pass: the last moment to change the
    // scene for it.
    void aboutToDraw();
    // A pass has been drawn.
    void passDrawn();

protected:
    void initializeGL() override;
    void paintGL() override;

private:
    hostkit::Host* mHost = nullptr;
    int mPassesDrawn = 0;
    bool mPassRequested = false;
};

} // namespace viewer
