// The host's keys as its users press them: the transport's on the viewer and the transport
// (never while typing in a field), the file commands anywhere in the window, every one listed in
// Help > Keys. A click on the viewer takes the keys from the field edited last.

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "edit_history.h"
#include "property_editor.h"
#include "transport_bar.h"
#include "viewer_widget.h"
#include "viewer_window.h"

using namespace ORSDK2015;

using namespace window_testing;

namespace {

// Asks the transport afresh at each call, so a check straight after a key sees what that key did.
bool Playing() {
    return fbhost::TransportState().playing;
}

bool Recording() {
    return fbhost::TransportState().recording;
}

class Keys : public ViewerWindow {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        ASSERT_NO_FATAL_FAILURE(Open(viewer::ViewerOptions(), 640, 360));
        hud = static_cast<FBShader*>(window->Host()->FindShader());
        ASSERT_NE(hud, nullptr);
        TypeInto(window->Transport()->findChild<QWidget*>("frame"), "100");
    }

    void TearDown() override {
        // Stopped, so that the window comes to rest before it goes.
        window->Transport()->Stop();
        ViewerWindow::TearDown();
    }

    // Presses the transport's keys one after another where the focus is, each with what it does.
    void PressTheTransportsKeys(QWidget* focused) {
        // The rows are one sequence, not separate cases: each starts from the state the row before
        // it left. From frame 100, Right gives 101 and Left 100 again; End gives 300, where a
        // second Right must not pass the loop end. Recording also plays, so R sets both flags and
        // the last Space must clear both. The sequence ends stopped, but at whatever frame
        // recording reached.
        const struct {
            const char* what;
            Qt::Key key;
            int frame; // after it; -1 for where playing took it
            bool playing, recording;
        } keys[] = {
            {"Right: one frame forward", Qt::Key_Right, 101, false, false},
            {"Left: one frame back", Qt::Key_Left, 100, false, false},
            {"End: the loop end", Qt::Key_End, 300, false, false},
            {"Right at the loop end: still there", Qt::Key_Right, 300, false, false},
            {"Home: the loop start", Qt::Key_Home, 0, false, false},
            {"Left at the loop start: still there", Qt::Key_Left, 0, false, false},
            {"Space: play", Qt::Key_Space, -1, true, false},
            {"Space again: stop", Qt::Key_Space, -1, false, false},
            {"R: record", Qt::Key_R, -1, true, true},
            {"Space while recording: stop", Qt::Key_Space, -1, false, false},
        };
        for (const auto& k : keys) {
            SCOPED_TRACE(k.what);
            QTest::keyClick(focused, k.key);
            if (k.frame >= 0) {
                EXPECT_EQ(Frame(), k.frame);
            }
            EXPECT_EQ(Playing(), k.playing);
            EXPECT_EQ(Recording(), k.recording);
        }
        // keyClick is handed its widget by name, so the keys alone would not show that the focus
        // had moved; this does.
        EXPECT_TRUE(focused->hasFocus()) << "the keys leave the focus where it is";
    }

    QTemporaryDir folder;
    FBShader* hud = nullptr;
};

TEST_F(Keys, AClickOnTheViewerTakesTheFocusFromTheFieldEditedLast) {
    QWidget* slate = window->Editor()->FieldOf("Slate");
    ASSERT_NE(slate, nullptr);
    TypeInto(slate, "042B3");
    ASSERT_TRUE(slate->hasFocus());
    QTest::mouseClick(window->Viewer(), Qt::LeftButton);
    EXPECT_TRUE(window->Viewer()->hasFocus());
    ASSERT_NO_FATAL_FAILURE(PressTheTransportsKeys(window->Viewer()));
}

TEST_F(Keys, TheTransportsKeysWorkWhereverInTheTransportTheFocusIs) {
    // In Qt a focused button normally takes Space for itself, and a slider the arrows, Home and
    // End. The transport's meaning must win over these.
    for (const char* control : {"play", "frameSlider", "goToEnd"}) {
        SCOPED_TRACE(control);
        QWidget* focused = window->Transport()->findChild<QWidget*>(control);
        ASSERT_NE(focused, nullptr);
        focused->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(WaitFor([&]() { return focused->hasFocus(); }));
        // The previous control's run ended at an arbitrary frame, so the start is set again.
        // Typing takes the focus away, hence the second setFocus.
        TypeInto(window->Transport()->findChild<QWidget*>("frame"), "100");
        focused->setFocus(Qt::TabFocusReason);
        ASSERT_NO_FATAL_FAILURE(PressTheTransportsKeys(focused));
    }
}

TEST_F(Keys, TypingInAFieldIsTypingWhateverTheKey) {
    QLineEdit* slate = qobject_cast<QLineEdit*>(window->Editor()->FieldOf("Slate"));
    ASSERT_NE(slate, nullptr);
    TypeInto(slate, "");
    for (Qt::Key key : {Qt::Key_R, Qt::Key_Space, Qt::Key_Home, Qt::Key_Right}) {
        QTest::keyClick(slate, key);
    }
    EXPECT_EQ(slate->text(), "r ");
    EXPECT_EQ(std::string(TextOf(Property(*hud, "Slate"))), "r ");
    // A switch takes its Space.
    QWidget* showSlate = window->Editor()->FieldOf("Show Slate");
    ASSERT_NE(showSlate, nullptr);
    showSlate->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(WaitFor([&]() { return showSlate->hasFocus(); }));
    QTest::keyClick(showSlate, Qt::Key_Space);
    EXPECT_TRUE(BoolOf(Property(*hud, "Show Slate")));
    EXPECT_FALSE(Playing());
    EXPECT_FALSE(Recording());
    EXPECT_EQ(Frame(), 100);
}

TEST_F(Keys, TheFileCommandsHaveTheirKeysAnywhereInTheWindow) {
    QWidget* slate = window->Editor()->FieldOf("Slate");
    const QString first = folder.filePath("first.zrs");
    const QString second = folder.filePath("second.zrs");

    // Ctrl+Shift+S asks where to save; the scene is saved there and called so.
    TypeInto(slate, "042B3");
    QTest::keyClick(slate, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QFileDialog* dialog = Showing<QFileDialog>("saveDialog");
    ASSERT_NE(dialog, nullptr);
    Choose(dialog, first);
    ASSERT_TRUE(QFile::exists(first));
    EXPECT_EQ(ShownTitle(), "first.zrs \u2014 zrhud-host");

    // Ctrl+S saves to it again, with no question.
    TypeInto(slate, "042B4");
    QTest::keyClick(window->Viewer(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Showing<QFileDialog>("saveDialog"), nullptr);
    QFile saved(first);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().contains("\"042B4\""));
    EXPECT_FALSE(window->isWindowModified());
    ASSERT_TRUE(QFile::copy(first, second));

    // Ctrl+N makes a new scene; Ctrl+O opens one.
    QTest::keyClick(window->Viewer(), Qt::Key_N, Qt::ControlModifier);
    hud = static_cast<FBShader*>(window->Host()->FindShader());
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(std::string(TextOf(Property(*hud, "Slate"))), "999A1");
    EXPECT_EQ(ShownTitle(), "Untitled \u2014 zrhud-host");
    QTest::keyClick(window->Viewer(), Qt::Key_O, Qt::ControlModifier);
    dialog = Showing<QFileDialog>("openDialog");
    ASSERT_NE(dialog, nullptr);
    Choose(dialog, second);
    hud = static_cast<FBShader*>(window->Host()->FindShader());
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(std::string(TextOf(Property(*hud, "Slate"))), "042B4");
    EXPECT_EQ(ShownTitle(), "second.zrs \u2014 zrhud-host");

    // Ctrl+Q closes the window.
    QTest::keyClick(window->Viewer(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(Keys, HelpKeysListsEveryKeyWithWhatItDoesAndWhere) {
    window->Action("keys")->trigger();
    QTableWidget* table = Showing<QTableWidget>("keys");
    ASSERT_NE(table, nullptr);
    const std::string anywhere = "anywhere in the window";
    const std::string transport = "the viewer or the transport has the focus";
    const struct {
        const char *key, *does;
        // Refers to one of the two strings above, which must outlive the table.
        const std::string& when;
    } expected[] = {
        {"Ctrl+N", "New", anywhere},
        {"Ctrl+O", "Open", anywhere},
        {"Ctrl+S", "Save", anywhere},
        {"Ctrl+Shift+S", "Save As", anywhere},
        {"Ctrl+Q", "Quit", anywhere},
        {"Ctrl+Z", "Undo", anywhere},
        {"Ctrl+Shift+Z", "Redo", anywhere},
        {"Space", "Play or Stop", transport},
        {"R", "Record", transport},
        {"Left", "One Frame Back", transport},
        {"Right", "One Frame Forward", transport},
        {"Home", "Go to Loop Start", transport},
        {"End", "Go to Loop End", transport},
    };
    // Fatal, because the loop indexes expected by the table's row and an extra row would read past
    // its end. The order of the rows is checked too.
    ASSERT_EQ(table->rowCount(), static_cast<int>(std::size(expected)));
    for (int row = 0; row < table->rowCount(); ++row) {
        SCOPED_TRACE(expected[row].key);
        EXPECT_EQ(table->item(row, 0)->text().toStdString(), expected[row].key);
        EXPECT_EQ(table->item(row, 1)->text().toStdString(), expected[row].does);
        EXPECT_EQ(table->item(row, 2)->text().toStdString(), expected[row].when);
    }
    Showing<QDialog>("keysDialog")->reject();
}

} // namespace
