// No lost work: the title shows the scene's file and a mark while it has changes not saved, and
// quitting, opening another scene or starting a new one asks first; the person's answer (given
// here by clicking it) saves, discards or cancels. Saving says so in the status bar.

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "edit_history.h"
#include "property_editor.h"
#include "viewer_widget.h"
#include "viewer_window.h"

using namespace ORSDK2015;

using namespace window_testing;

namespace {

// Edits the slate, then closes the window or triggers its actions, and checks the title, the
// prompt and the bytes on disk. The slate stands for the whole scene: 999A1 is a new scene's
// value, and 042B3 and 042B4 tell the edited states apart. The prompts do not block the call that
// raises them, so a test first triggers the action and then clicks the answer with Answer. Files
// go to a temporary folder that lives as long as the fixture.
class UnsavedChanges : public ViewerWindow {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        ASSERT_NO_FATAL_FAILURE(Open(viewer::ViewerOptions(), 640, 360));
    }

    std::string Slate() {
        // Looked up on every call, as a new or opened scene may bring another HUD and a kept
        // pointer would go stale.
        FBComponent* hud = window->Host()->FindShader();
        return hud ? Get(*hud, "Slate") : "";
    }
    static std::string Get(FBComponent& hud, const char* name) {
        const char* text = nullptr;
        // The property hands out a pointer to its text, so the size passed is that of the pointer.
        // A null pointer reads as empty text.
        hud.PropertyList.Find(name)->GetData(&text, sizeof(text));
        return text ? text : "";
    }

    void EditSlate(const char* slate) { TypeInto(window->Editor()->FieldOf("Slate"), slate); }

    // Answers the prompt that asks about the unsaved changes.
    void Answer(QMessageBox::StandardButton answer) {
        QMessageBox* prompt = Showing<QMessageBox>("savePrompt");
        // ASSERT leaves only this function, so callers wrap the call in ASSERT_NO_FATAL_FAILURE to
        // stop at a prompt that never came.
        ASSERT_NE(prompt, nullptr) << "the window asks";
        QTest::mouseClick(prompt->button(answer), Qt::LeftButton);
    }

    QString SavedFile(const char* name) {
        const QString path = folder.filePath(name);
        // EXPECT, because ASSERT cannot be used in a function that returns a value; the path is
        // returned even if saving failed.
        EXPECT_TRUE(window->SaveScene(path));
        return path;
    }

    static QByteArray Bytes(const QString& path) {
        QFile file(path);
        // A file that cannot be opened reads as no bytes, so the checks for its contents fail
        // instead of passing by accident.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir folder;
};

TEST_F(UnsavedChanges, TheTitleShowsTheFileAndAMarkWhileChangesAreNotSaved) {
    EXPECT_EQ(ShownTitle(), "Untitled \u2014 zrhud-host");
    EditSlate("042B3");
    EXPECT_EQ(ShownTitle(), "Untitled* \u2014 zrhud-host");
    const QString path = SavedFile("take.zrs");
    EXPECT_EQ(ShownTitle(), "take.zrs \u2014 zrhud-host");
    EXPECT_EQ(window->statusBar()->currentMessage(), "Saved " + path);
    EditSlate("042B4");
    EXPECT_EQ(ShownTitle(), "take.zrs* \u2014 zrhud-host");
    // Undone to what was saved, nothing is left to save.
    QTest::keyClick(window->Viewer(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ShownTitle(), "take.zrs \u2014 zrhud-host");
    EXPECT_EQ(Slate(), "042B3");
}

TEST_F(UnsavedChanges, QuittingAsksAndCancelDiscardAndSaveDoWhatTheySay) {
    // Saved once beforehand so that the scene has a file: the Save answer below can then write
    // without asking for a name.
    const QString path = SavedFile("take.zrs");
    const QByteArray saved = Bytes(path);
    EditSlate("042B3");

    // Returns with the prompt open and the window still there; what happens to the window depends
    // on the answer.
    window->close();
    ASSERT_NO_FATAL_FAILURE(Answer(QMessageBox::Cancel));
    EXPECT_TRUE(window->isVisible()) << "cancelled: the window stays, with its changes";
    EXPECT_EQ(Slate(), "042B3");
    EXPECT_EQ(Bytes(path), saved);

    window->close();
    ASSERT_NO_FATAL_FAILURE(Answer(QMessageBox::Save));
    EXPECT_FALSE(window->isVisible()) << "saved, then closed";
    EXPECT_TRUE(Bytes(path).contains("\"042B3\""));
}

TEST_F(UnsavedChanges, QuittingWithoutSavingLeavesTheFileAsItWas) {
    const QString path = SavedFile("take.zrs");
    const QByteArray saved = Bytes(path);
    EditSlate("042B3");
    // Quits through the action instead of the window's close, and has to meet the same prompt.
    window->Action("quit")->trigger();
    ASSERT_NO_FATAL_FAILURE(Answer(QMessageBox::Discard));
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(Bytes(path), saved);
}

TEST_F(UnsavedChanges, ANewSceneAsksAndAnUnnamedOneIsSavedWhereThePersonChooses) {
    EditSlate("042B3");
    window->Action("new")->trigger();
    ASSERT_NO_FATAL_FAILURE(Answer(QMessageBox::Save));
    QFileDialog* where = Showing<QFileDialog>("saveDialog");
    ASSERT_NE(where, nullptr) << "the scene has no file yet";
    EXPECT_EQ(Slate(), "042B3") << "nothing new until it is saved";
    const QString path = folder.filePath("first.zrs");
    // One choice finishes both pending actions in order: the old scene is written to the file, and
    // only then does the new one replace it.
    Choose(where, path);
    EXPECT_TRUE(Bytes(path).contains("\"042B3\""));
    EXPECT_EQ(Slate(), "999A1") << "then the new scene";
    EXPECT_EQ(ShownTitle(), "Untitled \u2014 zrhud-host");
    EXPECT_FALSE(window->History()->Stack().canUndo()) << "a new scene has no history";
}

TEST_F(UnsavedChanges, OpeningAnotherSceneAsksFirstAndNothingIsAskedWithoutChanges) {
    // The file gets 042B3 while the window goes on to 042B4, so finding 042B3 at the end proves
    // that the file was read and the later edit dropped.
    EditSlate("042B3");
    const QString other = SavedFile("other.zrs");
    EditSlate("042B4");
    window->Action("open")->trigger();
    ASSERT_NO_FATAL_FAILURE(Answer(QMessageBox::Discard));
    QFileDialog* which = Showing<QFileDialog>("openDialog");
    ASSERT_NE(which, nullptr);
    Choose(which, other);
    EXPECT_EQ(Slate(), "042B3");
    EXPECT_EQ(ShownTitle(), "other.zrs \u2014 zrhud-host");

    // Unchanged, nothing is asked.
    window->Action("open")->trigger();
    EXPECT_EQ(Showing<QMessageBox>("savePrompt"), nullptr);
    which = Showing<QFileDialog>("openDialog");
    ASSERT_NE(which, nullptr);
    // Backing out of the dialog leaves the scene unchanged, so the close that follows must not ask
    // either.
    which->reject();
    window->close();
    EXPECT_EQ(Showing<QMessageBox>("savePrompt"), nullptr);
    EXPECT_FALSE(window->isVisible());
}

} // namespace
