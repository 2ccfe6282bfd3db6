#include "main_window.h"

#include <algorithm>

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <hostkit/png_file.h>
#include <hostkit/scene_file.h>

#include "edit_history.h"
#include "keys_dialog.h"
#include "layout_view.h"
#include "property_editor.h"
#include "scene_additions.h"
#include "scene_list.h"
#include "timecode_binding.h"
#include "transport_bar.h"
#include "viewer_widget.h"

namespace viewer {

using namespace ORSDK2015;

namespace {

// How long after something happened the host's user interface counts as idle: the moment
// views that cannot be told of a change (the property editor, the scene's list) show the
// properties again. While the transport plays, at most this often.
const int kIdleDelayMs = 100;

// The column beside the viewer: the scene's objects, the property editor, the shader's layout.
const int kSideWidth = 560;
const int kSideMinimumWidth = 300;
// The window never needs more than this to show all of its parts, however small.
const QSize kWindowMinimum(920, 560);

const char* const kSceneFiles = "Scenes (*.zrs);;All files (*)";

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

// Input that ends an edit: what is typed after it, or clicked, is another step of the history.
// Typing itself is not, so that a name typed is one step.
bool EndsAStep(const QEvent& event) {
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        return true;
    case QEvent::KeyPress:
        switch (static_cast<const QKeyEvent&>(event).key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Escape:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            return true;
        default:
            return false;
        }
    default:
        return false;
    }
}

QString DisplayName(const QString& path) {
    return path.isEmpty() ? QString("Untitled") : QFileInfo(path).fileName();
}

} // namespace

QSize DefaultViewerSize(const QRect& available, qreal devicePixelRatio, QSize around) {
    // Room for the window manager's frame and title bar.
    const QSize frame(16, 40);
    // The window at 16:9, as large as the screen's room allows, but for a viewer wider than the
    // HUD is laid out for: 1920 device pixels, and never less than 1280 wide.
    const int widest = std::max(1280, static_cast<int>(1920 / devicePixelRatio)) + around.width();
    int width =
        std::min(available.width() - frame.width(), (available.height() - frame.height()) * 16 / 9);
    width = std::min(width, widest);
    const QSize viewer(width - around.width(), width * 9 / 16 - around.height());
    return viewer.expandedTo(QSize(320, 180));
}

MainWindow::MainWindow(const ViewerOptions& options) : mOptions(options) {
    mHistory = new EditHistory(this);
    mViewer = new ViewerWidget();
    mTransport = new TransportBar();
    mSceneList = new SceneList();
    mEditor = new PropertyEditor();
    mLayoutView = new LayoutView();
    mEditor->SetHistory(mHistory);
    mSceneList->setMinimumHeight(80);
    mEditor->setMinimumHeight(120);
    mLayoutView->setMinimumHeight(120);

    QWidget* centre = new QWidget();
    QVBoxLayout* centreLayout = new QVBoxLayout(centre);
    centreLayout->setContentsMargins(0, 0, 0, 0);
    centreLayout->addWidget(mViewer, 1);
    centreLayout->addWidget(mTransport);

    mSide = new QSplitter(Qt::Vertical);
    mSide->setChildrenCollapsible(false);
    mSide->addWidget(mSceneList);
    mSide->addWidget(mEditor);
    mSide->addWidget(mLayoutView);
    mSide->setStretchFactor(1, 1);
    mSide->setMinimumWidth(kSideMinimumWidth);

    mSplitter = new QSplitter(Qt::Horizontal);
    mSplitter->setChildrenCollapsible(false);
    mSplitter->addWidget(centre);
    mSplitter->addWidget(mSide);
    mSplitter->setStretchFactor(0, 1);
    setCentralWidget(mSplitter);
    // Set, so that the window's layout does not raise it to hold the viewer while the viewer
    // keeps its size: the person can always make the window smaller, which lets the viewer go.
    setMinimumSize(kWindowMinimum);
    BuildMenus();
    statusBar();

    int width = options.width, height = options.height;
    if (width <= 0 || height <= 0) {
        // Around the viewer: the side column and the splitter's handle; the menu, the
        // transport and the status bar.
        const QSize around(kSideWidth + mSplitter->handleWidth(),
                           menuBar()->sizeHint().height() + mTransport->sizeHint().height() +
                               statusBar()->sizeHint().height());
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QSize size =
            DefaultViewerSize(screen->availableGeometry(), screen->devicePixelRatio(), around);
        width = size.width();
        height = size.height();
    }
    ResizeViewer(width, height);
    mSplitter->setSizes({width, kSideWidth});
    resize(width + kSideWidth + mSplitter->handleWidth(), sizeHint().height());
    for (int i = 0; i < mSplitter->count(); ++i) {
        mSplitter->handle(i)->installEventFilter(this);
    }
    for (int i = 0; i < mSide->count(); ++i) {
        mSide->handle(i)->installEventFilter(this);
    }

    // The viewer's context exists once it is shown; the host starts in it right after.
    connect(mViewer, &ViewerWidget::contextReady, this, &MainWindow::StartHost,
            Qt::QueuedConnection);
    connect(mViewer, &ViewerWidget::aboutToDraw, this, &MainWindow::BeforePass);
    connect(mViewer, &ViewerWidget::passDrawn, this, &MainWindow::AfterPass);
    connect(mTransport, &TransportBar::changed, this, &MainWindow::Redraw);
    connect(mTransport, &TransportBar::recordingStopped, mViewer, &ViewerWidget::DrawNow);
    connect(mTransport, &TransportBar::rangeEdited, this,
            [this](int oldStart, int oldStop, int start, int stop) {
                mHistory->RangeChanged(oldStart, oldStop, start, stop,
                                       [this](int s, int e) { mTransport->SetRange(s, e); });
            });
    connect(mEditor, &PropertyEditor::edited, this, &MainWindow::Redraw);
    connect(mSceneList, &SceneList::selectionWritten, this, &MainWindow::Redraw);
    connect(mSceneList, &SceneList::currentObjectChanged, this, &MainWindow::ShowObject);
    connect(mHistory, &EditHistory::modifiedChanged, this, &MainWindow::UpdateTitle);
    connect(mHistory, &EditHistory::stepped, this, &MainWindow::Stepped);
    connect(mHistory, &EditHistory::propertyEdited, this, &MainWindow::PropertyEdited);
    connect(mHistory, &EditHistory::objectsChanged, this, &MainWindow::SceneChanged);

    // Nothing runs while nothing happens: the idle comes once after input, a pass or a change
    // of the scene, and the viewer draws again only when asked (or on and on while playing).
    mIdleTimer = new QTimer(this);
    mIdleTimer->setSingleShot(true);
    mIdleTimer->setInterval(kIdleDelayMs);
    connect(mIdleTimer, &QTimer::timeout, this, &MainWindow::Idle);
    qApp->installEventFilter(this);
    mScreenshotPending = !options.screenshotPath.empty();
    UpdateTitle();
}

MainWindow::~MainWindow() {
    qApp->removeEventFilter(this);
    mEditor->ShowObject(nullptr);
    // The history's objects out of the scene go while the SDK they were made in is there.
    delete mHistory;
    mHistory = nullptr;
    // The plug-in's widgets go before the plug-in, and the host before the viewer's context.
    mLayoutView->Clear();
    mViewer->SetHost(nullptr);
    mTransport->SetHost(nullptr);
    mHost.reset();
}

QAction* MainWindow::Action(const char* name) const {
    return findChild<QAction*>(name);
}

void MainWindow::BuildMenus() {
    auto add = [this](QMenu* menu, const char* name, const char* text, void (MainWindow::*slot)(),
                      const QKeySequence& keys) {
        QAction* action = menu->addAction(text);
        action->setObjectName(name);
        action->setShortcut(keys);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    QMenu* file = menuBar()->addMenu("&File");
    add(file, "new", "&New", &MainWindow::New, QKeySequence("Ctrl+N"));
    add(file, "open", "&Open...", &MainWindow::Open, QKeySequence("Ctrl+O"));
    add(file, "save", "&Save", &MainWindow::Save, QKeySequence("Ctrl+S"));
    add(file, "saveAs", "Save &As...", &MainWindow::SaveAs, QKeySequence("Ctrl+Shift+S"));
    file->addSeparator();
    QAction* quit = file->addAction("&Quit");
    quit->setObjectName("quit");
    quit->setShortcut(QKeySequence("Ctrl+Q"));
    connect(quit, &QAction::triggered, this, &QWidget::close);

    // The history's keys win over a text field's own undo: every edit, a field's too, is a
    // step of the window's history.
    QMenu* edit = menuBar()->addMenu("&Edit");
    QAction* undo = edit->addAction("&Undo");
    undo->setObjectName("undo");
    undo->setShortcut(QKeySequence("Ctrl+Z"));
    connect(undo, &QAction::triggered, mHistory, &EditHistory::Undo);
    QAction* redo = edit->addAction("&Redo");
    redo->setObjectName("redo");
    redo->setShortcut(QKeySequence("Ctrl+Shift+Z"));
    connect(redo, &QAction::triggered, mHistory, &EditHistory::Redo);
    const QUndoStack& stack = mHistory->Stack();
    auto showSteps = [undo, redo, &stack]() {
        undo->setEnabled(stack.canUndo());
        redo->setEnabled(stack.canRedo());
        undo->setText(stack.canUndo() ? "&Undo " + stack.undoText() : "&Undo");
        redo->setText(stack.canRedo() ? "&Redo " + stack.redoText() : "&Redo");
    };
    connect(&stack, &QUndoStack::indexChanged, this, showSteps);
    connect(&stack, &QUndoStack::undoTextChanged, this, showSteps);
    connect(&stack, &QUndoStack::redoTextChanged, this, showSteps);
    showSteps();

    // The transport's keys work where the transport's own do: on the viewer and the transport,
    // so that typing in a field never starts the take.
    QMenu* transport = menuBar()->addMenu("&Transport");
    struct TransportKey {
        const char* name;
        const char* text;
        void (TransportBar::*slot)();
        const char* keys;
    };
    const TransportKey transportKeys[] = {
        {"playOrStop", "&Play or Stop", &TransportBar::PlayOrStop, "Space"},
        {"record", "&Record", &TransportBar::Record, "R"},
        {"stepBack", "One Frame &Back", &TransportBar::StepBack, "Left"},
        {"stepForward", "One Frame &Forward", &TransportBar::StepForward, "Right"},
        {"goToStart", "Go to Loop &Start", &TransportBar::GoToStart, "Home"},
        {"goToEnd", "Go to Loop &End", &TransportBar::GoToEnd, "End"},
    };
    for (const TransportKey& key : transportKeys) {
        QAction* action = transport->addAction(key.text);
        action->setObjectName(key.name);
        action->setShortcut(QKeySequence(key.keys));
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        mViewer->addAction(action);
        mTransport->addAction(action);
        connect(action, &QAction::triggered, mTransport, key.slot);
    }

    QMenu* scene = menuBar()->addMenu("&Scene");
    add(scene, "addTimecodeDevice", "Add &Timecode Device...", &MainWindow::AskForTimecodeDevice,
        QKeySequence());
    add(scene, "addCharacter", "Add &Character", &MainWindow::AddCharacterNow, QKeySequence());
    QMenu* help = menuBar()->addMenu("&Help");
    add(help, "keys", "&Keys...", &MainWindow::ShowKeys, QKeySequence());
}

void MainWindow::ResizeViewer(int width, int height) {
    const QSize growth = (QSize(width, height) - mViewer->size()).expandedTo(QSize(0, 0));
    mViewer->setFixedSize(width, height);
    mViewerSize = ViewerSize::Held;
    if (mViewer->isVisible()) {
        // The window's minimum is its own, so it grows by itself no more.
        resize(size() + growth);
        mViewer->RequestPass(); // the pass drawn at the new size lets it go
    }
}

void MainWindow::FreeViewer() {
    if (mViewerSize != ViewerSize::HeldAndDrawn) {
        return;
    }
    mViewerSize = ViewerSize::Free;
    mViewer->setMinimumSize(64, 64);
    mViewer->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void MainWindow::ShareSideColumn() {
    const int total = mSide->height();
    const int list = std::min(mSceneList->sizeHint().height(), total / 6);
    const int page = std::min(mLayoutView->sizeHint().height(), total * 9 / 20);
    mSide->setSizes({list, total - list - page, page});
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
    mHistory->Listen();
    SceneChanged();
    ShareSideColumn();
    UpdateTitle();
    // The keys work from the start, before anything is clicked.
    mViewer->setFocus();
    emit started();
}

// A pass's writes (the HUD's timecodes kept in step, the devices' clocks) are not edits.
void MainWindow::BeforePass() {
    mHistory->BeginPause();
    mTransport->Advance();
    RunTimecodeDevices();
}

void MainWindow::AfterPass() {
    mHistory->EndPause();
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
    // not the window growing to hold the viewer, which the X server answers a while after.
    if (event->spontaneous()) {
        FreeViewer();
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (mCloseApproved || !mHistory->IsModified()) {
        QMainWindow::closeEvent(event);
        return;
    }
    event->ignore();
    KeepChangesThen("quitting", [this]() {
        mCloseApproved = true;
        close();
    });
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
    if (mBindingShader && fbhost::IndexIn(fbhost::SceneShaders(), mBindingShader) >= 0) {
        statusBar()->showMessage(BindingOf(*mBindingShader, *mBindingGroup).text);
    }
    mBindingShader = nullptr;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel && watched->isWindowType() &&
        KeepWheelFromUnfocusedField(static_cast<QWheelEvent*>(event))) {
        return true;
    }
    if (event->type() == QEvent::ShortcutOverride && QApplication::activeWindow() == this) {
        QKeyEvent* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(key->key() | key->modifiers());
        for (const char* name : {"undo", "redo"}) {
            if (Action(name)->shortcut() == pressed) {
                return true; // not the field's: the window's shortcut takes it
            }
        }
    }
    if (qobject_cast<QSplitterHandle*>(watched) && event->type() == QEvent::MouseButtonPress) {
        FreeViewer(); // the person takes hold of a splitter
    }
    if (watched->isWidgetType() && EndsAStep(*event)) {
        mHistory->EndStep();
    }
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

// Seen as the window gets it, before Qt gives the focus to a field the wheel is turned over.
bool MainWindow::KeepWheelFromUnfocusedField(QWheelEvent* wheel) {
    const QPoint global = wheel->globalPosition().toPoint();
    QWidget* under = QApplication::widgetAt(global);
    if (!under || under->window() != this) {
        return false;
    }
    QAbstractSpinBox* field = nullptr;
    for (QWidget* widget = under; widget && !field; widget = widget->parentWidget()) {
        field = qobject_cast<QAbstractSpinBox*>(widget);
    }
    if (!field || field->hasFocus()) {
        return false;
    }
    for (QWidget* widget = field->parentWidget(); widget; widget = widget->parentWidget()) {
        if (QAbstractScrollArea* view = qobject_cast<QAbstractScrollArea*>(widget)) {
            QWidget* viewport = view->viewport();
            QWheelEvent scroll(viewport->mapFromGlobal(global), global, wheel->pixelDelta(),
                               wheel->angleDelta(), wheel->buttons(), wheel->modifiers(),
                               wheel->phase(), wheel->inverted());
            QCoreApplication::sendEvent(viewport, &scroll);
            break;
        }
    }
    ScheduleIdle();
    return true;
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

// Every view shows the scene as the step left it; the shader's panel, which shows its values
// anew when it is shown, is shown again.
void MainWindow::Stepped() {
    mEditor->ShowAllValues();
    mLayoutView->ShowValuesAgain();
    mSceneList->ShowObjects();
    mTransport->Sync();
    Redraw();
    ScheduleIdle();
}

void MainWindow::PropertyEdited(FBProperty* property) {
    Redraw();
    FBComponent* owner = fbhost::PropertyOwner(*property);
    if (const TimecodeGroup* group = GroupOfSource(*property)) {
        if (owner && owner->Is(FBShader::TypeInfo)) {
            mBindingShader = owner;
            mBindingGroup = group;
        }
    }
    ScheduleIdle();
}

void MainWindow::UpdateTitle() {
    setWindowTitle(DisplayName(mScenePath) + "[*] \u2014 zrhud-host");
    setWindowModified(mHistory->IsModified());
}

bool MainWindow::OpenScene(const QString& path) {
    if (!mHost) {
        return false;
    }
    // A load may destroy the objects whose properties the editor and the layout hold.
    FBComponent* current = mSceneList->CurrentObject();
    mEditor->ShowObject(nullptr);
    std::string error;
    bool loaded = false;
    {
        EditHistory::Pause pause(*mHistory);
        loaded = hostkit::LoadScene(*mHost, path.toStdString(), &error);
    }
    if (!loaded) {
        mEditor->ShowObject(current);
        ShowError("Open Scene", error);
        return false;
    }
    mHistory->Forget();
    mScenePath = path;
    mLayoutView->Clear();
    SceneChanged();
    UpdateTitle();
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
    mHistory->MarkSaved();
    UpdateTitle();
    statusBar()->showMessage("Saved " + QDir::toNativeSeparators(path));
    return true;
}

void MainWindow::NewScene() {
    if (!mHost) {
        return;
    }
    mTransport->Stop();
    mEditor->ShowObject(nullptr);
    mLayoutView->Clear();
    {
        EditHistory::Pause pause(*mHistory);
        hostkit::Host::SceneObjects objects;
        FBCamera* camera = new FBCamera("Camera");
        objects.cameras.push_back(camera);
        objects.current = camera;
        mHost->ReplaceSceneObjects(objects);
        mHost->SetRange(0, 300);
        mHost->SetFrame(0);
        mHost->CreateShader();
    }
    mHistory->Forget();
    mScenePath.clear();
    SceneChanged();
    UpdateTitle();
}

FBDevice* MainWindow::AddTimecodeDevice(const QString& start) {
    if (!mHost) {
        return nullptr;
    }
    std::string error;
    FBDevice* device = nullptr;
    {
        EditHistory::Pause pause(*mHistory);
        device = MakeTimecodeDevice(start.toStdString(), &error);
    }
    if (!device) {
        ShowError("Add Timecode Device", error);
        return nullptr;
    }
    mHistory->AddToScene(device, fbhost::Scene().Devices,
                         "Add " +
                             QString::fromUtf8(static_cast<const char*>(FBString(device->Name))));
    {
        EditHistory::Pause pause(*mHistory);
        RunTimecodeDevices();
    }
    return device;
}

FBModel* MainWindow::AddCharacter() {
    if (!mHost) {
        return nullptr;
    }
    FBModel* character = nullptr;
    {
        EditHistory::Pause pause(*mHistory);
        character = MakeCharacter();
    }
    mHistory->AddToScene(
        character, fbhost::SceneModels(),
        "Add " + QString::fromUtf8(static_cast<const char*>(FBString(character->Name))));
    return character;
}

void MainWindow::KeepChangesThen(const QString& doing, const std::function<void()>& then) {
    if (!mHistory->IsModified()) {
        then();
        return;
    }
    QMessageBox* prompt = new QMessageBox(
        QMessageBox::Warning, "Unsaved Changes",
        QString("\u201c%1\u201d has changes that are not saved.").arg(DisplayName(mScenePath)),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    prompt->setObjectName("savePrompt");
    prompt->setInformativeText(QString("Save them before %1?").arg(doing));
    prompt->setDefaultButton(QMessageBox::Save);
    prompt->setAttribute(Qt::WA_DeleteOnClose);
    connect(prompt, &QMessageBox::finished, this, [this, prompt, then]() {
        switch (prompt->standardButton(prompt->clickedButton())) {
        case QMessageBox::Save:
            SaveThen(then);
            break;
        case QMessageBox::Discard:
            then();
            break;
        default:
            break; // cancelled, or closed: nothing happens
        }
    });
    prompt->open();
}

void MainWindow::SaveThen(const std::function<void()>& then) {
    if (mScenePath.isEmpty()) {
        AskWhereToSaveThen(then);
    } else if (SaveScene(mScenePath)) {
        then();
    }
}

void MainWindow::AskWhereToSaveThen(const std::function<void()>& then) {
    QFileDialog* dialog = new QFileDialog(this, "Save Scene", mScenePath, kSceneFiles);
    dialog->setObjectName("saveDialog");
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setDefaultSuffix("zrs");
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QFileDialog::fileSelected, this, [this, then](const QString& path) {
        if (SaveScene(path)) {
            then();
        }
    });
    dialog->open();
}

void MainWindow::New() {
    KeepChangesThen("starting a new scene", [this]() { NewScene(); });
}

void MainWindow::Open() {
    KeepChangesThen("opening another scene", [this]() {
        QFileDialog* dialog = new QFileDialog(this, "Open Scene", mScenePath, kSceneFiles);
        dialog->setObjectName("openDialog");
        dialog->setFileMode(QFileDialog::ExistingFile);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        connect(dialog, &QFileDialog::fileSelected, this,
                [this](const QString& path) { OpenScene(path); });
        dialog->open();
    });
}

void MainWindow::Save() {
    SaveThen([]() {});
}

void MainWindow::SaveAs() {
    AskWhereToSaveThen([]() {});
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

void MainWindow::ShowKeys() {
    QList<QAction*> actions;
    for (QAction* menu : menuBar()->actions()) {
        for (QAction* action : menu->menu()->actions()) {
            if (!action->shortcut().isEmpty()) {
                actions.append(action);
            }
        }
    }
    KeysDialog* dialog = new KeysDialog(actions, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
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
