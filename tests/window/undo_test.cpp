// The window's undo history: an edit in the property editor, in the shader's own panel, a
// binding and an object added each undo and redo with Ctrl+Z and Ctrl+Shift+Z, wherever the
// focus is; what the HUD writes of itself while it draws, and the selection, are no steps.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "edit_history.h"
#include "property_editor.h"
#include "scene_list.h"
#include "transport_bar.h"
#include "viewer_widget.h"
#include "viewer_window.h"

using namespace ORSDK2015;

using namespace window_testing;

namespace {

class UndoRedo : public ViewerWindow {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Open(viewer::ViewerOptions(), 640, 360));
        hud = static_cast<FBShader*>(window->Host()->FindShader());
        ASSERT_NE(hud, nullptr);
        rows = PanelRows();
        ASSERT_EQ(rows.size(), 4u);
    }

    // The keys, pressed where the focus is.
    void Undo() { QTest::keyClick(Focused(), Qt::Key_Z, Qt::ControlModifier); }
    void Redo() { QTest::keyClick(Focused(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }
    // With no focused widget in the application the keys go to the window itself, so keyClick
    // never gets a null widget.
    QWidget* Focused() {
        QWidget* focused = QApplication::focusWidget();
        return focused ? focused : window.get();
    }
    // Undone steps that can still be redone count too: an undo lowers the stack's index, not this
    // number.
    int Steps() { return window->History()->Stack().count(); }

    void ClickInSceneList(FBComponent* object) {
        viewer::SceneList* list = window->Scene();
        QTreeWidgetItem* item = list->ItemOf(object);
        ASSERT_NE(item, nullptr);
        // An item scrolled out of sight has a rectangle outside the viewport, where a click would
        // miss it. The rectangle is in viewport coordinates, hence the click on the viewport and
        // not on the list.
        list->scrollToItem(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualItemRect(item).center());
    }

    FBShader* hud = nullptr;
    std::vector<PanelRow> rows;
};

TEST_F(UndoRedo, AnEditInThePropertyEditorUndoesAsOneStepEvenWithTheFocusInItsField) {
    QLineEdit* slate = qobject_cast<QLineEdit*>(window->Editor()->FieldOf("Slate"));
    ASSERT_NE(slate, nullptr);
    TypeInto(slate, "042B3");
    ASSERT_EQ(TextOf(Property(*hud, "Slate")), "042B3");
    EXPECT_EQ(Steps(), 1) << "a name typed is one step";
    EXPECT_TRUE(window->isWindowModified());
    ASSERT_TRUE(slate->hasFocus());

    // The window's undo, not the field's own: the field shows the value undone.
    ASSERT_TRUE(RedrawsAfter([&]() { Undo(); }));
    EXPECT_EQ(TextOf(Property(*hud, "Slate")), "999A1");
    EXPECT_EQ(slate->text(), "999A1");
    EXPECT_FALSE(window->isWindowModified()) << "back where the scene started";
    ASSERT_TRUE(RedrawsAfter([&]() { Redo(); }));
    EXPECT_EQ(TextOf(Property(*hud, "Slate")), "042B3");
    EXPECT_EQ(slate->text(), "042B3");
    EXPECT_EQ(window->Action("undo")->text(), "&Undo Slate");

    // Typed and taken back in one go: no step at all.
    QTest::mouseClick(slate, Qt::LeftButton);
    QTest::keyClick(slate, Qt::Key_X);
    QTest::keyClick(slate, Qt::Key_Backspace);
    EXPECT_EQ(Steps(), 1);
    EXPECT_FALSE(window->History()->Stack().canRedo());
    EXPECT_EQ(window->Action("undo")->text(), "&Undo Slate");

    // Each click on a switch is a step of its own.
    QWidget* showSlate = window->Editor()->FieldOf("Show Slate");
    QTest::mouseClick(showSlate, Qt::LeftButton);
    QTest::mouseClick(showSlate, Qt::LeftButton);
    EXPECT_EQ(Steps(), 3);
    Undo();
    EXPECT_TRUE(BoolOf(Property(*hud, "Show Slate")));
    EXPECT_TRUE(qobject_cast<QCheckBox*>(showSlate)->isChecked());
}

TEST_F(UndoRedo, AWrongMarkerSetInThePanelUndoesAndThePanelShowsIt) {
    QTest::mouseClick(rows[2].enable, Qt::LeftButton);
    TypeInto(rows[2].frame, "480");
    ASSERT_TRUE(BoolOf(Property(*hud, "Show Marker 3")));
    ASSERT_EQ(IntOf(Property(*hud, "Marker 3 Frame")), 480);
    EXPECT_EQ(Steps(), 2) << "the switch, and the frame typed";

    // Undone from the viewer, where the panel's own refresh on entering it never comes.
    QTest::mouseClick(window->Viewer(), Qt::LeftButton);
    ASSERT_TRUE(RedrawsAfter([&]() { Undo(); }));
    EXPECT_EQ(IntOf(Property(*hud, "Marker 3 Frame")), 0);
    EXPECT_EQ(rows[2].frame->value(), 0);
    EXPECT_TRUE(BoolOf(Property(*hud, "Show Marker 3")));
    Undo();
    EXPECT_FALSE(BoolOf(Property(*hud, "Show Marker 3")));
    EXPECT_FALSE(rows[2].enable->isChecked());
    EXPECT_FALSE(window->isWindowModified());

    Redo();
    Redo();
    EXPECT_TRUE(BoolOf(Property(*hud, "Show Marker 3")));
    EXPECT_EQ(IntOf(Property(*hud, "Marker 3 Frame")), 480);
    EXPECT_EQ(rows[2].frame->value(), 480);
    EXPECT_TRUE(rows[2].enable->isChecked());
    for (int other : {0, 1, 3}) {
        EXPECT_FALSE(BoolOf(Property(*hud, "Show Marker " + std::to_string(other + 1))))
            << "marker " << other + 1 << " untouched";
    }
}

TEST_F(UndoRedo, ABindingAndTheObjectItBindsToUndoAndTheHudBindsAgain) {
    FBDevice* reader = window->AddTimecodeDevice("01:00:00:00");
    ASSERT_NE(reader, nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickInSceneList(reader));
    QTest::mouseClick(PanelButton("Character Timecode Connect"), Qt::LeftButton);
    FBPropertyBasicList* sources =
        static_cast<FBPropertyBasicList*>(&Property(*hud, "Character Timecode Source"));
    ASSERT_EQ(sources->GetAt(0), reader);
    ASSERT_EQ(Property(*hud, "Character Timecode").GetSrcCount(), 1)
        << "bound to the reader's timecode";
    EXPECT_EQ(Steps(), 2) << "the reader added, the binding; not the selection";
    EXPECT_EQ(window->Action("undo")->text(), "&Undo Character Timecode Source");

    QTest::mouseClick(window->Viewer(), Qt::LeftButton);
    ASSERT_TRUE(RedrawsAfter([&]() { Undo(); }));
    EXPECT_EQ(sources->GetCount(), 0);
    EXPECT_EQ(Property(*hud, "Character Timecode").GetSrcCount(), 0) << "unbound again";
    Undo();
    EXPECT_EQ(fbhost::IndexIn(fbhost::Scene().Devices, reader), -1) << "out of the scene";
    EXPECT_EQ(window->Scene()->ItemOf(reader), nullptr) << "and of its list";
    EXPECT_FALSE(window->isWindowModified());

    Redo();
    ASSERT_NE(window->Scene()->ItemOf(reader), nullptr);
    ASSERT_TRUE(RedrawsAfter([&]() { Redo(); }));
    EXPECT_EQ(sources->GetAt(0), reader);
    ASSERT_EQ(Property(*hud, "Character Timecode").GetSrcCount(), 1);
    EXPECT_EQ(fbhost::SourceAt(Property(*hud, "Character Timecode"), 0),
              reader->PropertyList.Find("Timecode"));
    EXPECT_EQ(IntOf(Property(*hud, "Character Hour")), 1) << "the reader's timecode, at the pass";
}

TEST_F(UndoRedo, AColourChosenInTheDialogIsOneStepWhateverItPassedThrough) {
    window->Scene()->SetCurrentObject(hud);
    QTest::mouseClick(window->Editor()->FieldOf("Mask Color"), Qt::LeftButton);
    QColorDialog* colors = Showing<QColorDialog>("colorDialog");
    ASSERT_NE(colors, nullptr);
    for (const QColor& color : {QColor(255, 0, 0), QColor(0, 255, 0), QColor(40, 0, 80, 128)}) {
        colors->setCurrentColor(color);
    }
    colors->accept();
    EXPECT_NEAR(ColorOf(Property(*hud, "Mask Color"))[2], 80 / 255.0, 1e-3);
    EXPECT_EQ(Steps(), 1);
    Undo();
    EXPECT_EQ(ColorOf(Property(*hud, "Mask Color")), FBColorAndAlpha(0, 0, 0, 0.75));

    // Cancelled, nothing changes and nothing is a step.
    QTest::mouseClick(window->Editor()->FieldOf("Mask Color"), Qt::LeftButton);
    colors = Showing<QColorDialog>("colorDialog");
    ASSERT_NE(colors, nullptr);
    colors->setCurrentColor(QColor(255, 0, 0));
    colors->reject();
    EXPECT_EQ(ColorOf(Property(*hud, "Mask Color")), FBColorAndAlpha(0, 0, 0, 0.75));
    EXPECT_EQ(window->History()->Stack().index(), 0);
}

TEST_F(UndoRedo, WhatTheHudAndTheHostWriteWhileDrawingAndTheSelectionAreNoSteps) {
    FBModel* character = window->AddCharacter();
    ASSERT_NE(character, nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickInSceneList(character));
    QTest::mouseClick(PanelButton("Camera Timecode Connect"), Qt::LeftButton);
    FBDevice* reader = window->AddTimecodeDevice("10:00:00:00");
    ASSERT_NE(reader, nullptr);
    const int steps = Steps();
    // The character, the camera binding and the reader make three; the click that selected the
    // character adds none.
    ASSERT_EQ(steps, 3);

    // Playing, the reader's clock runs and the HUD keeps its timecodes in step on every pass.
    PassLog log(*window);
    QTest::mouseClick(window->Transport()->findChild<QPushButton*>("play"), Qt::LeftButton);
    ASSERT_TRUE(log.Holds(10));
    QTest::mouseClick(window->Transport()->findChild<QPushButton*>("stop"), Qt::LeftButton);
    // Waits out any pass still due after the stop, so that whatever it writes is in before the
    // steps are counted.
    ASSERT_TRUE(Settled());
    ASSERT_NO_FATAL_FAILURE(ClickInSceneList(reader));
    EXPECT_EQ(Steps(), steps);
    // The reader was added last, so its name must still be on top; a step pushed by playing or
    // selecting would have replaced it.
    EXPECT_EQ(window->Action("undo")->text(), "&Undo Add Timecode Reader");
}

} // namespace
