#pragma once
// The host as a person meets it: the viewer with the transport under it, and beside it the
// scene's objects, the property editor and the selected shader's layout. Every edit made in the
// window is a step of its undo history; the title shows the scene's file and whether it has
// changes not saved, and nothing unsaved is dropped without asking.

#include <functional>
#include <memory>
#include <string>

#include <QMainWindow>

#include <hostkit/host.h>

class QSplitter;
class QTimer;
class QWheelEvent;

namespace viewer {

class EditHistory;
class LayoutView;
class PropertyEditor;
class SceneList;
class TransportBar;
class ViewerWidget;
struct TimecodeGroup;

struct ViewerOptions {
    std::string pluginPath; // empty: the plug-in this build makes
    std::string scenePath;  // opened at start; empty: a new scene with one HUD shader
    // The viewer's size at start; 0 for the default, which makes the window 16:9 as large as
    // the screen allows, the viewer as wide as the HUD is laid out for (1920 device pixels) at
    // most and 1280 wide at least where the screen allows.
    int width = 0;
    int height = 0;
    std::string screenshotPath; // when given: a picture of the window after screenshotAfter passes
    int screenshotAfter = 1;
};

// The viewer's default size on a screen whose room is available (logical pixels, at
// devicePixelRatio device pixels each), when the rest of the window takes around beside and
// above and below it.
QSize DefaultViewerSize(const QRect& available, qreal devicePixelRatio, QSize around);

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
    EditHistory* History() const { return mHistory; }
    // The window's action of that object name ("undo", "playOrStop", ...); null for none.
    QAction* Action(const char* name) const;

    // Gives the viewer this size, the window growing to hold it. The viewer keeps it, whatever
    // room the window's other parts leave, until the person resizes the window or takes hold
    // of a splitter once the viewer has been drawn at it; from then on it takes the room the
    // window gives it.
    void ResizeViewer(int width, int height);
    // The whole window as it is drawn.
    QImage Screenshot();
    // The host's idle is due: something happened that the views may not show yet.
    bool IdleScheduled() const;

    // A refused file is shown in a dialog with its FILE:LINE message, and the scene stays as
    // it was; so is a failed save, which keeps the previous file. False then. Neither asks
    // about unsaved changes: the File menu's commands do.
    bool OpenScene(const QString& path);
    bool SaveScene(const QString& path);
    // Replaces the scene with the one the host starts with: its camera and one HUD shader.
    void NewScene();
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
    void closeEvent(QCloseEvent* event) override;

private slots:
    void StartHost();
    void BeforePass();
    void AfterPass();
    void Redraw();
    void ScheduleIdle();
    void Idle();
    void ShowObject(ORSDK2015::FBComponent* object);
    void New();
    void Open();
    void Save();
    void SaveAs();
    void AskForTimecodeDevice();
    void AddCharacterNow();
    void ShowKeys();
    void Stepped();
    void PropertyEdited(ORSDK2015::FBProperty* property);
    void UpdateTitle();

private:
    void BuildMenus();
    // After objects came or went: every view shows the scene as it now is.
    void SceneChanged();
    void ShowError(const QString& title, const std::string& message);
    void TakeScreenshot();
    void FreeViewer();
    // Shares the side column out: the scene's list and the shader's page as tall as they ask
    // to be (up to a sixth and nearly half of the column), the property editor the rest.
    void ShareSideColumn();
    // Runs then once the scene's changes are safe: at once when there are none, else once the
    // person has chosen to save them (and they were saved) or to discard them; never when they
    // cancel. doing says what waits ("opening another scene").
    void KeepChangesThen(const QString& doing, const std::function<void()>& then);
    // Saves to the scene's file, asking for one when it has none; then runs then.
    void SaveThen(const std::function<void()>& then);
    void AskWhereToSaveThen(const std::function<void()>& then);
    // Keeps a wheel turned over a field without the focus from changing its value: the view
    // the field is in scrolls instead. True when the wheel was taken.
    bool KeepWheelFromUnfocusedField(QWheelEvent* wheel);

    ViewerOptions mOptions;
    std::unique_ptr<hostkit::Host> mHost;
    EditHistory* mHistory;
    ViewerWidget* mViewer;
    TransportBar* mTransport;
    SceneList* mSceneList;
    PropertyEditor* mEditor;
    LayoutView* mLayoutView;
    QSplitter* mSplitter;
    QSplitter* mSide;
    QTimer* mIdleTimer;
    QString mScenePath;
    bool mScreenshotPending = false;
    bool mCloseApproved = false;
    // A binding that changed, told in the status bar at the next idle.
    ORSDK2015::FBComponent* mBindingShader = nullptr;
    const TimecodeGroup* mBindingGroup = nullptr;
    enum class ViewerSize { Free, Held, HeldAndDrawn };
    ViewerSize mViewerSize = ViewerSize::Free;
};

} // namespace viewer
