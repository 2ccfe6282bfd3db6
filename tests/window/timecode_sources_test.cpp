// The timecode sources tried by hand: a timecode device that runs with the clock and a
// character with the four TC fields, added from the window and bound through the panel's
// Connect buttons, which take what is selected in the scene list.

#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "property_editor.h"
#include "scene_list.h"
#include "transport_bar.h"
#include "viewer_widget.h"
#include "viewer_window.h"

using namespace ORSDK2015;

using namespace window_testing;

namespace {

// Connects timecode sources to the HUD and checks which hour, minute, second and frame arrive in
// its fields. A source is added from the window, selected by a click in the scene list and bound
// with a panel button; its values reach the shader when the viewer draws, so the tests wait for a
// redraw before they read. This small struct holds the four numbers, letting a whole timecode be
// compared and printed at once.
struct Timecode {
    int hour, minute, second, frame;
    bool operator==(const Timecode& o) const {
        return hour == o.hour && minute == o.minute && second == o.second && frame == o.frame;
    }
};

// GoogleTest prints a failed comparison through this operator, which it finds because it is in the
// struct's namespace. Numbers are not padded: one hour, one second and 15 frames print as
// 1:0:1:15.
std::ostream& operator<<(std::ostream& out, const Timecode& t) {
    return out << t.hour << ":" << t.minute << ":" << t.second << ":" << t.frame;
}

class TimecodeSources : public ViewerWindow {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Open(viewer::ViewerOptions(), 640, 360));
        hud = static_cast<FBShader*>(window->Host()->FindShader());
        ASSERT_NE(hud, nullptr);
    }

    // Clicks the object's entry in the scene list, as a person selects it.
    void ClickInSceneList(FBComponent* object) {
        viewer::SceneList* list = window->Scene();
        QTreeWidgetItem* item = list->ItemOf(object);
        ASSERT_NE(item, nullptr);
        list->scrollToItem(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualItemRect(item).center());
    }

    void GoToFrame(int frame) {
        QWidget* field = window->Transport()->findChild<QWidget*>("frame");
        // Returning only after a redraw makes the HUD's fields current for the new frame. The
        // assertion is fatal only to this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(RedrawsAfter([&]() { TypeInto(field, QString::number(frame)); }));
    }

    Timecode Character() {
        return {IntOf(Property(*hud, "Character Hour")), IntOf(Property(*hud, "Character Minute")),
                IntOf(Property(*hud, "Character Second")),
                IntOf(Property(*hud, "Character Frame"))};
    }
    Timecode Camera() {
        return {IntOf(Property(*hud, "Camera Hour")), IntOf(Property(*hud, "Camera Minute")),
                IntOf(Property(*hud, "Camera Second")), IntOf(Property(*hud, "Camera Frame"))};
    }

    FBShader* hud = nullptr;
};

TEST_F(TimecodeSources, ATimecodeDeviceRunsWithTheClockFromItsStartAndFeedsTheCharacter) {
    FBDevice* reader = window->AddTimecodeDevice("01:00:00:00");
    ASSERT_NE(reader, nullptr);
    ASSERT_NE(window->Scene()->ItemOf(reader), nullptr) << "listed at once";
    ASSERT_NO_FATAL_FAILURE(ClickInSceneList(reader));
    EXPECT_TRUE(reader->Selected) << "selecting in the list sets \"Selected\"";
    EXPECT_EQ(window->Editor()->Object(), reader);
    QTest::mouseClick(PanelButton("Character Timecode Connect"), Qt::LeftButton);
    FBPropertyListObject* sources =
        static_cast<FBPropertyListObject*>(&Property(*hud, "Character Timecode Source"));
    ASSERT_EQ(sources->GetCount(), 1);
    EXPECT_EQ(sources->GetAt(0), reader);

    // Frames stay within the loop range: one long enough for a minute.
    TypeInto(window->Transport()->findChild<QWidget*>("loopStop"), "2000");
    const struct {
        int frame;
        Timecode expected;
    } frames[] = {{45, {1, 0, 1, 15}}, {0, {1, 0, 0, 0}}, {1830, {1, 1, 1, 0}}};
    for (const auto& f : frames) {
        SCOPED_TRACE(f.frame);
        ASSERT_NO_FATAL_FAILURE(GoToFrame(f.frame));
        EXPECT_EQ(Character(), f.expected);
    }
    EXPECT_EQ(Camera(), (Timecode{0, 0, 0, 0})) << "the camera timecode is left alone";

    QTest::mouseClick(PanelButton("Character Timecode Disconnect"), Qt::LeftButton);
    EXPECT_EQ(sources->GetCount(), 0);
}

TEST_F(TimecodeSources, ACharacterFeedsTheCameraThroughItsFourFieldsAsEditedInTheEditor) {
    FBModel* character = window->AddCharacter();
    ASSERT_NE(character, nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickInSceneList(character));
    EXPECT_TRUE(character->Selected);
    // Fatal because the fields typed into next are those of the object being edited; with another
    // object shown, they would not be the character's.
    ASSERT_EQ(window->Editor()->Object(), character);
    const struct {
        const char* field;
        const char* value;
    } fields[] = {{"TCHour", "10"}, {"TCMinute", "20"}, {"TCSecond", "30"}, {"TCFrame", "12"}};
    for (const auto& field : fields) {
        QWidget* box = window->Editor()->FieldOf(field.field);
        ASSERT_NE(box, nullptr) << field.field;
        TypeInto(box, field.value);
    }
    QTest::mouseClick(PanelButton("Camera Timecode Connect"), Qt::LeftButton);
    // The binding alone does not fill the camera's fields. They are read after the next pass has
    // carried the character's values over.
    ASSERT_TRUE(Redrawn());
    EXPECT_EQ(Camera(), (Timecode{10, 20, 30, 12}));

    // An edit in the editor reaches the HUD through the binding at the next pass.
    QWidget* field = window->Editor()->FieldOf("TCFrame");
    // Only the frame goes from 12 to 13, and Connect is not clicked again, so the new value can
    // only have come through the existing binding.
    ASSERT_TRUE(RedrawsAfter([&]() { TypeInto(field, "13"); }));
    EXPECT_EQ(Camera(), (Timecode{10, 20, 30, 13}));
}

TEST_F(TimecodeSources, AStartThatIsNoTimecodeAddsNothingAndSaysWhy) {
    // Counted before the attempt, because a null result alone would not show that no device was
    // left behind in the scene.
    const int devices = fbhost::Scene().Devices.GetCount();
    // Minutes run from 0 to 59, so 61 makes the text no timecode although its form is right. The
    // dialog must quote the text that was refused.
    EXPECT_EQ(window->AddTimecodeDevice("01:61:00:00"), nullptr);
    EXPECT_EQ(fbhost::Scene().Devices.GetCount(), devices);
    QMessageBox* dialog = window->findChild<QMessageBox*>("error");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->text().contains("01:61:00:00")) << dialog->text().toStdString();
    dialog->accept();
}

} // namespace
