#include "main_window.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMenuBar>
#include <QMessageBox>
#include <QResizeEvent>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

#include <hostkit/png_file.h>
#include <hostkit/scene_file.h>

#include "layout_view.h"
#include "property_editor.h"
#include "scene_additions.h"
#include "scene_list.h"
#include "transport_bar.h"
#include "viewer_widget.h"

namespace viewer {

using namespace ORSDK2015;

namespace {

// How long after something happened the host's user interface counts as idle: the moment
// views that cannot be told of a change (the property editor, the scene's list) show the
// properties again. While the transport plays, at most this often.
const int kIdleDelayMs = 100;

// Input that may change the scene, whichever widget takes it.
bool IsInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

} // namespace

MainWindow::MainWindow(const ViewerOptions& options) : mOptions(options) {
    setWindowTitle("zrhud-host");
    mViewer = new ViewerWidget();
    mTransport = new TransportBar();
    mSceneList = new SceneList();
    mEditor = new PropertyEditor();
    mLayoutView = new LayoutView();
    ResizeViewer(options.width, options.height);
    mSceneList->setMinimumWidth(320);
    mEditor->setMinimumWidth(320);
    mLayoutView->setMinimumWidth(560);

    QWidget* centre = new QWidget();
    QVBoxLayout* centreLayout = new QVBoxLayout(centre);
    centreLayout->setContentsMargins(0, 0, 0, 0);
    centreLayout->addWidget(mViewer, 1);
    centreLayout->addWidget(mTransport);

    QSplitter* side = new QSplitter(Qt::Vertical);
    side->addWidget(mSceneList);
    side->addWidget(mEditor);
    side->setStretchFactor(1, 1);

    QSplitter* splitter = new QSplitter(Qt::Horizontal);
    splitter->addWidget(side);
    splitter->addWidget(centre);
    splitter->addWidget(mLayoutView);
    splitter->setStretchFactor(1, 1);
    setCentralWidget(splitter);
    BuildMenus();

    // The viewer's context exists once it is shown; the host starts in it right after.
    connect(mViewer, &ViewerWidget::contextReady, this, &MainWindow::StartHost,
            Qt::QueuedConnection);
    connect(mViewer, &ViewerWidget::aboutToDraw, this, &MainWindow::BeforePass);
    connect(mViewer, &ViewerWidget::passDrawn, this, &MainWindow::AfterPass);
    connect(mTransport, &TransportBar::changed, this, &MainWindow::Redraw);
    connect(mTransport, &TransportBar::recordingStopped, mViewer, &ViewerWidget::DrawNow);
    connect(mEditor, &PropertyEditor::edited, this, &MainWindow::Redraw);
    connect(mSceneList, &SceneList::selectionWritten, this, &MainWindow::Redraw);
    connect(mSceneList, &SceneList::currentObjectChanged, this, &MainWindow::ShowObject);

    // Nothing runs while nothing happens: the idle comes once after input, a pass or a change
    // of the scene, and the viewer draws again only when asked (or on and on while playing).
    mIdleTimer = new QTimer(this);
    mIdleTimer->setSingleShot(true);
    mIdleTimer->setInterval(kIdleDelayMs);
    connect(mIdleTimer, &QTimer::timeout, this, &MainWindow::Idle);
    qApp->installEventFilter(this);
    mScreenshotPending = !options.screenshotPath.empty();
}

MainWindow::~MainWindow() {
    qApp->removeEventFilter(this);
    mEditor->ShowObject(nullptr);
    // The plug-in's widgets go before the plug-in, and the host before the viewer's context.
    mLayoutView->Clear();
    mViewer->SetHost(nullptr);
    mTransport->SetHost(nullptr);
    mHost.reset();
}

void MainWindow::BuildMenus() {
    auto add = [this](QMenu* menu, const char* text, void (MainWindow::*slot)(),
                      const QKeySequence& shortcut) {
        QAction* action = menu->addAction(text);
        action->setShortcut(shortcut);
        connect(action, &QAction::triggered, this, slot);
    };
    QMenu* file = menuBar()->addMenu("&File");
    add(file, "&Open...", &MainWindow::Open, QKeySequence::Open);
    add(file, "&Save", &MainWindow::Save, QKeySequence::Save);
    add(file, "Save &As...", &MainWindow::SaveAs, QKeySequence::SaveAs);
    file->addSeparator();
    connect(file->addAction("&Quit"), &QAction::triggered, this, &QWidget::close);
    QMenu* scene = menuBar()->addMenu("&Scene");
    add(scene, "Add &Timecode Device...", &MainWindow::AskForTimecodeDevice, QKeySequence());
    add(scene, "Add &Character", &MainWindow::AddCharacterNow, QKeySequence());
}

void MainWindow::ResizeViewer(int width, int height) {
    mViewer->setFixedSize(width, height);
    mViewerSize = ViewerSize::Held;
    if (mViewer->isVisible()) {
        mViewer->RequestPass(); // the pass drawn at the new size lets it go
    }
}

QImage MainWindow::Screenshot() {
    return grab().toImage();
}

bool MainWindow::IdleScheduled() const {
    return mIdleTimer->isActive();
}

void MainWindow::StartHost() {
    if (mHost) {
        return;
    }
    hostkit::HostOptions hostOptions;
    hostOptions.context = mViewer;
    hostOptions.realTimeClock = true;
    auto host = std::make_unique<hostkit::Host>(hostOptions);
    const std::string pluginPath =
        mOptions.pluginPath.empty() ? hostkit::DefaultPluginPath() : mOptions.pluginPath;
    std::string error;
    if (!host->Start(pluginPath, &error) ||
        (!mOptions.scenePath.empty() && !hostkit::LoadScene(*host, mOptions.scenePath, &error))) {
        emit failed(QString::fromStdString(error));
        return;
    }
    if (!host->FindShader() && !host->CreateShader()) {
        emit failed("the plug-in could not create its shader");
        return;
    }
    mHost = std::move(host);
    mScenePath = QString::fromStdString(mOptions.scenePath);
    mViewer->SetHost(mHost.get());
    mTransport->SetHost(mHost.get());
    SceneChanged();
    emit started();
}

void MainWindow::BeforePass() {
    mTransport->Advance();
    RunTimecodeDevices();
}

void MainWindow::AfterPass() {
    if (mViewerSize == ViewerSize::Held && mViewer->size() == mViewer->minimumSize()) {
        mViewerSize = ViewerSize::HeldAndDrawn;
    }
    if (mScreenshotPending && mViewer->PassesDrawn() >= mOptions.screenshotAfter) {
        mScreenshotPending = false;
        // Not from inside the pass: grabbing draws the window again.
        QTimer::singleShot(0, this, &MainWindow::TakeScreenshot);
    }
    if (mTransport->IsPlaying() || mScreenshotPending) {
        mViewer->RequestPass();
    }
    ScheduleIdle();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // Only a resize from the window system (the person, the window manager) lets the viewer go,
    // not the window growing by itself to hold the viewer, which Qt does a while after.
    if (mViewerSize == ViewerSize::HeldAndDrawn && event->spontaneous()) {
        mViewerSize = ViewerSize::Free;
        mViewer->setMinimumSize(64, 64);
        mViewer->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
}

void MainWindow::Redraw() {
    mViewer->RequestPass();
}

void MainWindow::ScheduleIdle() {
    if (!mIdleTimer->isActive()) {
        mIdleTimer->start();
    }
}

void MainWindow::Idle() {
    if (!mHost) {
        return;
    }
    mEditor->Refresh();
    mSceneList->ShowObjects();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (IsInput(event->type()) && watched->isWidgetType()) {
        ScheduleIdle();
        // The shader's panel writes straight into the shader's properties and tells nobody:
        // any input it takes may change the picture. The pass comes once the input has been
        // handled, when Qt next paints.
        if (mLayoutView->isAncestorOf(static_cast<QWidget*>(watched))) {
            Redraw();
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::ShowObject(FBComponent* object) {
    mEditor->ShowObject(object);
    // The layout stays while other objects are chosen, so that its panel can take them (the
    // timecode sources' Connect buttons read the selection).
    if (object && object->Is(FBShader::TypeInfo) && object != mLayoutView->Shader()) {
        mLayoutView->Show(mHost.get(), static_cast<FBShader*>(object));
    }
}

void MainWindow::SceneChanged() {
    mSceneList->Rebuild();
    mTransport->Sync();
    if (!mSceneList->CurrentObject()) {
        mSceneList->SetCurrentObject(mHost->FindShader());
    }
    if (!mLayoutView->Layout()) {
        mLayoutView->Show(mHost.get(), mHost->FindShader());
    }
    Redraw();
}

bool MainWindow::OpenScene(const QString& path) {
    if (!mHost) {
        return false;
    }
    // A load may destroy the objects whose properties the editor and the layout hold.
    FBComponent* current = mSceneList->CurrentObject();
    mEditor->ShowObject(nullptr);
    std::string error;
    if (!hostkit::LoadScene(*mHost, path.toStdString(), &error)) {
        mEditor->ShowObject(current);
        ShowError("Open Scene", error);
        return false;
    }
    mScenePath = path;
    mLayoutView->Clear();
    SceneChanged();
    return true;
}

bool MainWindow::SaveScene(const QString& path) {
    if (!mHost) {
        return false;
    }
    std::string error;
    if (!hostkit::SaveScene(*mHost, path.toStdString(), &error)) {
        ShowError("Save Scene", error);
        return false;
    }
    mScenePath = path;
    return true;
}

FBDevice* MainWindow::AddTimecodeDevice(const QString& start) {
    if (!mHost) {
        return nullptr;
    }
    std::string error;
    FBDevice* device = viewer::AddTimecodeDevice(start.toStdString(), &error);
    if (!device) {
        ShowError("Add Timecode Device", error);
        return nullptr;
    }
    SceneChanged();
    return device;
}

FBModel* MainWindow::AddCharacter() {
    if (!mHost) {
        return nullptr;
    }
    FBModel* character = viewer::AddCharacter();
    SceneChanged();
    return character;
}

void MainWindow::Open() {
    const QString path = QFileDialog::getOpenFileName(this, "Open Scene", mScenePath,
                                                      "Scenes (*.zrs);;All files (*)");
    if (!path.isEmpty()) {
        OpenScene(path);
    }
}

void MainWindow::Save() {
    if (mScenePath.isEmpty()) {
        SaveAs();
    } else {
        SaveScene(mScenePath);
    }
}

void MainWindow::SaveAs() {
    const QString path = QFileDialog::getSaveFileName(this, "Save Scene", mScenePath,
                                                      "Scenes (*.zrs);;All files (*)");
    if (!path.isEmpty()) {
        SaveScene(path);
    }
}

void MainWindow::AskForTimecodeDevice() {
    bool given = false;
    const QString start = QInputDialog::getText(this, "Add Timecode Device",
                                                "Start timecode (hh:mm:ss:ff):", QLineEdit::Normal,
                                                "01:00:00:00", &given);
    if (given) {
        AddTimecodeDevice(start);
    }
}

void MainWindow::AddCharacterNow() {
    AddCharacter();
}

void MainWindow::ShowError(const QString& title, const std::string& message) {
    // Not modal to the application: the window goes on drawing behind it.
    QMessageBox* box = new QMessageBox(QMessageBox::Critical, title,
                                       QString::fromStdString(message), QMessageBox::Ok, this);
    box->setObjectName("error");
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void MainWindow::TakeScreenshot() {
    std::string error;
    const bool written = hostkit::WritePng(Screenshot(), mOptions.screenshotPath, &error);
    emit screenshotDone(written, QString::fromStdString(error));
}

} // namespace viewer
