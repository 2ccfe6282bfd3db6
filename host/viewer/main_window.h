#pragma once
// The host as a person meets it: the viewer with the transport under it, the scene's objects
// and the property editor beside it, and the selected shader's layout on the other side.

#include <memory>
#include <string>

#include <QMainWindow>

#include <hostkit/host.h>

class QTimer;

namespace viewer {

class LayoutView;
class PropertyEditor;
class SceneList;
class TransportBar;
class ViewerWidget;

struct ViewerOptions {
    std::string pluginPath; // empty: the plug-in this build makes
    std::string scenePath;  // opened at start; empty: a new scene with one HUD shader
    int width = 960;        // the viewer's size at start
    int height = 540;
    std::string screenshotPath; // when given: a picture of the window after screenshotAfter passes
    int screenshotAfter = 1;
};

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(const ViewerOptions& options);
    ~MainWindow() override;

    // Null until the viewer's context exists and the host has started in it.
    hostkit::Host* Host() const { return mHost.get(); }
    ViewerWidget* Viewer() const { return mViewer; }
    TransportBar* Transport() const { return mTransport; }
    SceneList* Scene() const { return mSceneList; }
    PropertyEditor* Editor() const { return mEditor; }
    LayoutView* ShaderLayout() const { return mLayoutView; }

    // Gives the viewer this size, the window growing to hold it. The viewer keeps it, whatever
    // room the window's other parts leave, until the window is next resized through the window
    // system (by the person, say) once the viewer has been drawn at it; from then on it takes the
    // room the window gives it.
    void ResizeViewer(int width, int height);
    // The whole window as it is drawn.
    QImage Screenshot();
    // The host's idle is due: something happened that the views may not show yet.
    bool IdleScheduled() const;

    // A refused file is shown in a dialog with its FILE:LINE message, and the scene stays as
    // it was; so is a failed save, which keeps the previous file. False then.
    bool OpenScene(const QString& path);
    bool SaveScene(const QString& path);
    ORSDK2015::FBDevice* AddTimecodeDevice(const QString& start);
    ORSDK2015::FBModel* AddCharacter();

signals:
    // The host has started in the viewer's context, with its scene; or it could not.
    void started();
    void failed(const QString& reason);
    // The screenshot asked for at start was written (or not, with the reason).
    void screenshotDone(bool written, const QString& reason);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void StartHost();
    void BeforePass();
    void AfterPass();
    void Redraw();
    void ScheduleIdle();
    void Idle();
    void ShowObject(ORSDK2015::FBComponent* object);
    void Open();
    void Save();
    void SaveAs();
    void AskForTimecodeDevice();
    void AddCharacterNow();

private:
    void BuildMenus();
    // After objects came or went: every view shows the scene as it now is.
    void SceneChanged();
    void ShowError(const QString& title, const std::string& message);
    void TakeScreenshot();

    ViewerOptions mOptions;
    std::unique_ptr<hostkit::Host> mHost;
    ViewerWidget* mViewer;
    TransportBar* mTransport;
    SceneList* mSceneList;
    PropertyEditor* mEditor;
    LayoutView* mLayoutView;
    QTimer* mIdleTimer;
    QString mScenePath;
    bool mScreenshotPending = false;
    enum class ViewerSize { Free, Held, HeldAndDrawn };
    ViewerSize mViewerSize = ViewerSize::Free;
};

} // namespace viewer
