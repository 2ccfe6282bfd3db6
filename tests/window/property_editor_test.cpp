// The property editor as a person reads and works it: grouped by the item of the HUD, values as
// people write them, colours as swatches, a wheel that scrolls the editor rather than changing
// the field under it, the scroll position kept when the editor is built again, notes that say
// how a timecode is bound and when the in frame is after the out frame.

#include <QAction>
#include <QColorDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <hostkit/property_text.h>

#include "property_editor.h"
#include "scene_list.h"
#include "transport_bar.h"
#include "value_text.h"
#include "viewer_widget.h"
#include "viewer_window.h"

using namespace ORSDK2015;

using namespace window_testing;

namespace {

// Drives the viewer window with simulated clicks, typing and wheel turns, then compares what the
// property editor shows with what the shader's properties hold. This first test needs no window.
// The fixture after it opens one, finds the scene's shader and makes it the scene list's current
// object, so the editor already shows it when a test body starts. Tests reach a field by its
// property's name and a note by its group's title. Where scrolling, selection or messages are
// checked, Settled() has to come between the action and the check.
TEST(ValueText, NumbersAndColoursAreShownAsPeopleWriteThem) {
    // The last row adds up to a double that is not quite 0.3, so all the digits that tell it from
    // its neighbours must appear. 1e6 rules out exponent form, and 50 rules out a trailing ".0".
    const struct {
        double value;
        const char* text;
    } numbers[] = {{50, "50"},   {0.5, "0.5"},     {2.35, "2.35"},
                   {-12, "-12"}, {1e6, "1000000"}, {0.1 + 0.2, "0.30000000000000004"}};
    for (const auto& n : numbers) {
        EXPECT_EQ(viewer::NumberText(n.value).toStdString(), n.text);
    }
    // Channels are rounded to three decimals and lose their trailing zeros: 230 / 255 = 0.90196
    // gives "0.902", and 0.9 stays "0.9". -0.0004 must give "0", not "-0", while 0.9996 rounds up
    // to "1". A channel of 2 is shown as it is, not clamped to 1.
    const struct {
        FBColorAndAlpha color;
        const char* text;
    } colours[] = {
        {FBColorAndAlpha(0, 1, 0, 230 / 255.0), "0, 1, 0, 0.902"},
        {FBColorAndAlpha(1, 0, 0, 0.9), "1, 0, 0, 0.9"},
        {FBColorAndAlpha(0.1 + 0.2, 1.0 / 3.0, 0.0004, 1), "0.3, 0.333, 0, 1"},
        {FBColorAndAlpha(-0.0004, 0.9996, 2, 0.75), "0, 1, 2, 0.75"},
    };
    for (const auto& c : colours) {
        EXPECT_EQ(viewer::ColorText(c.color).toStdString(), c.text);
    }
}

class Editor : public ViewerWindow {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Open(viewer::ViewerOptions(), 640, 360));
        hud = static_cast<FBShader*>(window->Host()->FindShader());
        ASSERT_NE(hud, nullptr);
        window->Scene()->SetCurrentObject(hud);
        editor = window->Editor();
    }

    // ASSERT macros need a function that returns void, so a missing field is recorded with EXPECT
    // and null is handed back. The caller still has to cope with the null.
    QWidget* Field(const char* name) {
        QWidget* field = editor->FieldOf(name);
        EXPECT_NE(field, nullptr) << name;
        return field;
    }

    void ClickInSceneList(FBComponent* object) {
        viewer::SceneList* list = window->Scene();
        QTreeWidgetItem* item = list->ItemOf(object);
        ASSERT_NE(item, nullptr);
        // visualItemRect() is in viewport coordinates and may lie outside the visible part for an
        // entry that is scrolled away, so the entry is brought into view before its centre is
        // clicked. The click goes to the viewport because that is the widget which receives an
        // item view's mouse events.
        list->scrollToItem(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualItemRect(item).center());
    }

    FBShader* hud = nullptr;
    viewer::PropertyEditor* editor = nullptr;
};

TEST_F(Editor, TheHudsPropertiesAreGroupedByTheItemTheyDrive) {
    const struct {
        const char* group;
        std::vector<const char*> properties;
    } expected[] = {
        {"Shader", {"Name", "Enable", "Rendering Pass"}},
        {"Mask and colours", {"Mask Color", "Font Color", "Aspect"}},
        {"Size", {"HUD Scale", "Keep On Screen"}},
        {"Focal length", {"Show Focal Length", "Focal Length Offset"}},
        {"Camera name", {"Show Camera Name", "Camera Name Offset"}},
        {"Take name (FQN)", {"Show FQN", "FQN", "FQN Offset"}},
        {"Slate", {"Show Slate", "Slate", "Slate Offset"}},
        {"Frame rate", {"Show FPS", "FPS Offset"}},
        {"Scene frame", {"Show Scene Frame", "Frame Offset"}},
        {"Scene timecode", {"Show Scene Timecode", "Scene TC Offset"}},
        {"Interocular", {"Show Interoccular", "Interoccular", "Interoccular Offset"}},
        {"Convergence", {"Show Convergence", "Convergence", "Convergence Offset"}},
        {"Character timecode",
         {"Show Character Timecode", "Character Timecode Source", "Character Hour",
          "Character Minute", "Character Second", "Character Frame", "Character Timecode",
          "Character TC Offset"}},
        {"Camera timecode",
         {"Show Camera Timecode", "Camera Timecode Source", "Camera Hour", "Camera Minute",
          "Camera Second", "Camera Frame", "Camera Timecode", "Camera TC Offset"}},
        {"Timecode drift", {"Timecode Tolerance", "Drift Color"}},
        {"Value 1",
         {"Show Value 1", "Value 1", "Value 1 Label", "Value 1 Offset X", "Value 1 Offset Y"}},
        {"Value 2",
         {"Show Value 2", "Value 2", "Value 2 Label", "Value 2 Offset X", "Value 2 Offset Y"}},
        {"Status", {"Status Offset", "Saving", "Save Message", "Standby"}},
        {"Timeline", {"Show Timeline", "Timeline Offset", "In Frame", "Out Frame"}},
        {"Labels", {"Show Labels"}},
        {"Bloop light", {"Bloop Light Duration", "Last Bloop Frame", "Last Bloop Timecode"}},
        {"Reticle", {"Reticle Color", "Reticle Size", "Show Reticle", "Reticle Bound Property"}},
        {"Marker 1", {"Show Marker 1", "Marker 1 Name", "Marker 1 Frame"}},
        {"Marker 2", {"Show Marker 2", "Marker 2 Name", "Marker 2 Frame"}},
        {"Marker 3", {"Show Marker 3", "Marker 3 Name", "Marker 3 Frame"}},
        {"Marker 4", {"Show Marker 4", "Marker 4 Name", "Marker 4 Frame"}},
    };
    const QList<QGroupBox*> groups = editor->widget()->findChildren<QGroupBox*>();
    ASSERT_EQ(groups.size(), static_cast<int>(std::size(expected)));
    int fields = 0;
    for (int i = 0; i < groups.size(); ++i) {
        SCOPED_TRACE(expected[i].group);
        EXPECT_EQ(groups[i]->title().toStdString(), expected[i].group);
        for (const char* property : expected[i].properties) {
            QWidget* field = Field(property);
            EXPECT_TRUE(field && groups[i]->isAncestorOf(field)) << property;
            ++fields;
        }
        // Top to bottom in the editor, in this order.
        if (i > 0) {
            EXPECT_GT(groups[i]->y(), groups[i - 1]->y());
        }
    }
    EXPECT_EQ(fields, 3 + 77 + 6) << "every property, each once";
}

TEST_F(Editor, TheBloopRecordShowsInFieldsThatTakeNoEdit) {
    QSpinBox* frame = qobject_cast<QSpinBox*>(Field("Last Bloop Frame"));
    QLineEdit* timecode = qobject_cast<QLineEdit*>(Field("Last Bloop Timecode"));
    ASSERT_TRUE(frame && timecode);
    EXPECT_FALSE(frame->isEnabled());
    EXPECT_FALSE(timecode->isEnabled());
    for (const char* editable :
         {"HUD Scale", "Keep On Screen", "Timecode Tolerance", "Drift Color"}) {
        EXPECT_TRUE(Field(editable)->isEnabled()) << editable;
    }

    // A recording's first pass takes the record; the editor shows it once the window rests.
    TypeInto(window->Transport()->findChild<QWidget*>("frame"), "95");
    ASSERT_TRUE(Settled());
    const int before = Passes();
    window->Transport()->Record();
    ASSERT_TRUE(WaitFor([&]() { return Passes() > before; }));
    window->Transport()->Stop();
    ASSERT_TRUE(Settled());
    const int recorded = IntOf(Property(*hud, "Last Bloop Frame"));
    EXPECT_GE(recorded, 95);
    EXPECT_EQ(frame->value(), recorded);
    EXPECT_EQ(timecode->text().toStdString(),
              hostkit::FormatPropertyValue(Property(*hud, "Last Bloop Timecode")));
    EXPECT_FALSE(timecode->text().isEmpty());
}

TEST_F(Editor, ValuesShowAsPeopleWriteThemAndColoursAsSwatches) {
    TypeInto(Field("Interoccular"), "50");
    TypeInto(Field("Convergence"), "0.5");
    FBColorAndAlpha green(0, 1, 0, 230 / 255.0);
    Property(*hud, "Mask Color").SetData(&green);
    editor->Refresh();
    EXPECT_EQ(qobject_cast<QLineEdit*>(Field("Interoccular"))->text(), "50");
    EXPECT_EQ(qobject_cast<QLineEdit*>(Field("Convergence"))->text(), "0.5");
    EXPECT_EQ(qobject_cast<QLineEdit*>(Field("Aspect"))->text(), "2.35");
    QPushButton* swatch = qobject_cast<QPushButton*>(Field("Mask Color"));
    ASSERT_NE(swatch, nullptr);
    EXPECT_EQ(swatch->text(), "0, 1, 0, 0.902");
    const QImage icon = swatch->icon().pixmap(28, 14).toImage();
    const QRgb middle = icon.pixel(icon.width() / 2, icon.height() / 2);
    EXPECT_GT(qGreen(middle), 200) << "the swatch is the colour";
    EXPECT_LT(qRed(middle), 60);

    // The dialog looks like any of the window's, not like the colour it edits.
    QTest::mouseClick(swatch, Qt::LeftButton);
    QColorDialog* dialog = Showing<QColorDialog>("colorDialog");
    ASSERT_NE(dialog, nullptr);
    const QImage shown = dialog->grab().toImage();
    const QRgb corner = shown.pixel(2, shown.height() - 3);
    EXPECT_EQ(QColor(corner), window->palette().color(QPalette::Window)) << "its background";
    dialog->reject();
}

TEST_F(Editor, TheWheelScrollsTheEditorAndChangesOnlyTheFieldWithTheFocus) {
    QSpinBox* out = qobject_cast<QSpinBox*>(Field("Out Frame"));
    ASSERT_NE(out, nullptr);
    TypeInto(out, "250");
    QTest::mouseClick(window->Viewer(), Qt::LeftButton);
    editor->ensureWidgetVisible(out);
    ASSERT_TRUE(Settled());
    QScrollBar* scroll = editor->verticalScrollBar();
    const int scrolled = scroll->value();
    ASSERT_GT(scrolled, 0) << "the field is well down the editor";

    Pointer pointer;
    ASSERT_TRUE(pointer.MoveTo(out));
    ASSERT_TRUE(pointer.TurnWheel(-3));
    ASSERT_TRUE(Settled());
    EXPECT_EQ(out->value(), 250);
    EXPECT_EQ(IntOf(Property(*hud, "Out Frame")), 250) << "an unfocused field keeps its value";
    EXPECT_FALSE(out->hasFocus()) << "and the wheel gives it no focus";
    EXPECT_GT(scroll->value(), scrolled) << "the editor scrolls instead";

    // With the focus, the wheel is the field's.
    editor->ensureWidgetVisible(out);
    out->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(pointer.MoveTo(out));
    ASSERT_TRUE(pointer.TurnWheel(-3));
    ASSERT_TRUE(Settled());
    EXPECT_EQ(IntOf(Property(*hud, "Out Frame")), 247);
}

TEST_F(Editor, TheTitleFollowsTheObjectsName) {
    QLabel* title = editor->widget()->findChild<QLabel*>("title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text().toStdString(), "<b>Zorvane HUD Shader 1</b> (ZRHUDShader)");
    // Only the bold part of the title comes from the name; the class in brackets must survive the
    // renaming. The scene list's entry is checked too, since it shows the same name in a second
    // place.
    TypeInto(Field("Name"), "Take HUD");
    ASSERT_TRUE(Settled());
    EXPECT_EQ(title->text().toStdString(), "<b>Take HUD</b> (ZRHUDShader)");
    EXPECT_EQ(window->Scene()->ItemOf(hud)->text(0), "Take HUD");
}

TEST_F(Editor, TheScrollPositionStaysWhenTheEditorIsBuiltAgain) {
    QScrollBar* scroll = editor->verticalScrollBar();
    // A scroll bar clamps what it is given to its maximum. With a shorter range, 600 would not be
    // reached and the later comparisons would fail for the wrong reason.
    ASSERT_GT(scroll->maximum(), 600);
    scroll->setValue(600);
    // Objects come and go in the scene's list; the shader stays chosen.
    window->AddCharacter();
    ASSERT_TRUE(Settled());
    EXPECT_EQ(editor->Object(), hud);
    EXPECT_EQ(scroll->value(), 600);
    // A property more: its field is there, and the place too.
    hostkit::CreatePropertyForText(*hud, "Note", "a note");
    // The property was added straight to the shader, so the same object is shown again to give it
    // a field. Showing the object that is already there must not send the editor back to the top.
    editor->ShowObject(hud);
    EXPECT_NE(editor->FieldOf("Note"), nullptr);
    EXPECT_EQ(scroll->value(), 600);
}

TEST_F(Editor, TheSceneListShowsWhatIsSelectedAndWhatIsEditedWithoutTheFocus) {
    FBDevice* reader = window->AddTimecodeDevice("01:00:00:00");
    ASSERT_NE(reader, nullptr);
    viewer::SceneList* list = window->Scene();
    // The shader is chosen to edit; it has no "Selected" of its own to show.
    ASSERT_NO_FATAL_FAILURE(ClickInSceneList(hud));
    ASSERT_NO_FATAL_FAILURE(ClickInSceneList(reader));
    // With Control held, the shader becomes the object being edited while the reader keeps its
    // selection. A plain click would replace the selection, and the two states could not be told
    // apart.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      list->visualItemRect(list->ItemOf(hud)).center());
    ASSERT_EQ(editor->Object(), hud);
    // Moves the focus to the viewer, because the row's colour is to be checked while the list does
    // not have it.
    QTest::mouseClick(window->Viewer(), Qt::LeftButton);
    ASSERT_TRUE(Settled());
    ASSERT_FALSE(list->hasFocus());
    EXPECT_TRUE(list->ItemOf(reader)->isSelected()) << "the reader is selected";
    EXPECT_TRUE(reader->Selected);
    EXPECT_TRUE(list->ItemOf(hud)->font(0).bold()) << "the shader is the one edited";
    EXPECT_FALSE(list->ItemOf(reader)->font(0).bold());
    // The sample is taken three pixels in from the row's right edge, away from the text at its
    // left. The row's rectangle and the grabbed image both use viewport coordinates, so no
    // conversion is needed.
    const QRect row = list->visualItemRect(list->ItemOf(reader));
    const QColor shown =
        list->viewport()->grab().toImage().pixel(row.right() - 3, row.center().y());
    // The Active colour is asked for although the list has no focus: a selected row has to stay as
    // visible as in a focused list. The differences of the three channels are summed, so 4 in each
    // still passes.
    const QColor highlight = list->palette().color(QPalette::Active, QPalette::Highlight);
    // The style shades the highlight by a step or two.
    EXPECT_LE(std::abs(shown.red() - highlight.red()) +
                  std::abs(shown.green() - highlight.green()) +
                  std::abs(shown.blue() - highlight.blue()),
              12)
        << shown.name().toStdString();
}

TEST_F(Editor, EachTimecodeSaysWhatItIsBoundToAndABindingWithoutTimecodeSaysSo) {
    QLabel* character = editor->NoteOf("Character timecode");
    ASSERT_NE(character, nullptr);
    EXPECT_EQ(character->text().toStdString(),
              "No source: the character timecode is its four fields");

    FBDevice* reader = window->AddTimecodeDevice("01:00:00:00");
    ASSERT_NO_FATAL_FAILURE(ClickInSceneList(reader));
    QTest::mouseClick(PanelButton("Character Timecode Connect"), Qt::LeftButton);
    ASSERT_TRUE(Settled());
    const std::string bound = "Bound to \u201cTimecode\u201d of \u201cTimecode Reader\u201d";
    EXPECT_EQ(window->statusBar()->currentMessage().toStdString(), bound);
    // Clicking the reader made it the edited object, so the shader is chosen again before its
    // notes are read. The note is then looked up anew instead of trusting a label from before the
    // editor showed something else.
    window->Scene()->SetCurrentObject(hud);
    character = editor->NoteOf("Character timecode");
    EXPECT_EQ(character->text().toStdString(), bound);
    EXPECT_EQ(editor->NoteOf("Camera timecode")->text().toStdString(),
              "No source: the camera timecode is its four fields");
    EXPECT_EQ(qobject_cast<QToolButton*>(Field("Character Timecode Source"))->text(),
              "Timecode Reader");

    // The scene's camera carries no timecode: the window says so, and so does the editor.
    ASSERT_NO_FATAL_FAILURE(ClickInSceneList(window->Host()->Camera()));
    QTest::mouseClick(PanelButton("Camera Timecode Connect"), Qt::LeftButton);
    ASSERT_TRUE(Settled());
    const std::string unbound = "“Camera” has no timecode the HUD reads (a “master”, "
                                "“amc:timecode”, “Timecode”, “timecode” or "
                                "“TimeCode” property, or “TCHour”, “TCMinute”, "
                                "“TCSecond” and “TCFrame”): the camera timecode is not bound";
    EXPECT_EQ(window->statusBar()->currentMessage().toStdString(), unbound);
    window->Scene()->SetCurrentObject(hud);
    EXPECT_EQ(editor->NoteOf("Camera timecode")->text().toStdString(), unbound);
    // isVisibleTo() asks whether the note is hidden within the editor, not whether it is scrolled
    // into view, so its place far down the editor does not matter.
    EXPECT_TRUE(editor->NoteOf("Camera timecode")->isVisibleTo(editor));

    // A character's four fields bind.
    FBModel* model = window->AddCharacter();
    ASSERT_NO_FATAL_FAILURE(ClickInSceneList(window->Host()->Camera()));
    // The second plain click replaces the first one's selection. The message names just the
    // character, which shows that the camera is no longer taken as a source.
    ASSERT_NO_FATAL_FAILURE(ClickInSceneList(model));
    QTest::mouseClick(PanelButton("Camera Timecode Connect"), Qt::LeftButton);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(window->statusBar()->currentMessage().toStdString(),
              "Bound to “TCHour”, “TCMinute”, “TCSecond” and "
              "“TCFrame” of “Character”");
}

// The comparison is strict: 250 against 100 shows the note, 250 against 250 hides it. The label is
// fetched once, since typing into fields does not change the object shown. The out frame is typed
// first, to show that an out frame alone brings up no note.
TEST_F(Editor, AnInFrameAfterTheOutFrameIsSaidUnderTheTimeline) {
    QLabel* note = editor->NoteOf("Timeline");
    ASSERT_NE(note, nullptr);
    TypeInto(Field("Out Frame"), "100");
    EXPECT_FALSE(note->isVisibleTo(editor)) << "nothing to say";
    TypeInto(Field("In Frame"), "250");
    EXPECT_TRUE(note->isVisibleTo(editor));
    EXPECT_EQ(note->text().toStdString(), "“In Frame” 250 is after “Out Frame” "
                                          "100: the timeline shows no in/out band");
    TypeInto(Field("Out Frame"), "250");
    EXPECT_FALSE(note->isVisibleTo(editor)) << "an empty band is what was asked for";
}

} // namespace
