// Scene files through the window: a scene edited with the panel and the editor comes back from
// its file with the same properties and picture; a refused file and a failed save say why in a
// dialog and change nothing.

#include <QCheckBox>
#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <hostkit/scene_file.h>

#include "property_editor.h"
#include "scene_list.h"
#include "transport_bar.h"
#include "viewer_widget.h"
#include "viewer_window.h"

using namespace ORSDK2015;

using namespace window_testing;

namespace {

// Saves and opens scenes through the window and compares whole scenes as text: two scenes count as
// the same when this function writes the same text for both. The fixture gives each test a window
// and a temporary folder that is removed with it. The round trip destroys its window and opens a
// second one on the saved file, while the other two tests provoke a refusal and a failed write,
// then check that scene or file is unchanged. If the text cannot be made, the error is recorded as
// a failure and the test goes on.
std::string SceneTextOf(hostkit::Host& host) {
    std::string text, error;
    EXPECT_TRUE(hostkit::SceneText(host, &text, &error)) << error;
    return text;
}

// A file that cannot be opened gives the same empty result as an empty file. Callers check for
// content first, or two failed reads would compare equal.
QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class SceneFiles : public ViewerWindow {
protected:
    void SetUp() override {
        // Creating the temporary folder can fail, and every path in these tests is built from it.
        ASSERT_TRUE(folder.isValid());
        ASSERT_NO_FATAL_FAILURE(Open(viewer::ViewerOptions(), 640, 360));
    }

    FBShader* Hud() { return static_cast<FBShader*>(window->Host()->FindShader()); }

    QWidget* Field(const char* property) {
        QWidget* field = window->Editor()->FieldOf(property);
        EXPECT_NE(field, nullptr) << property;
        return field;
    }

    QMessageBox* ErrorDialog() {
        // A dialog that was dismissed may still exist as a hidden child of the window, so only a
        // visible one counts as an error being shown.
        QMessageBox* box = window->findChild<QMessageBox*>("error");
        return box && box->isVisible() ? box : nullptr;
    }

    QTemporaryDir folder;
};

TEST_F(SceneFiles, AnEditedSceneComesBackWithTheSamePropertiesAndPicture) {
    const QString path = folder.filePath("take.zrs");
    FBShader* hud = Hud();
    ASSERT_NE(hud, nullptr);
    QWidget* frame = window->Transport()->findChild<QWidget*>("frame");

    // Through the panel: a marker, the action in and out, a timecode source.
    std::vector<PanelRow> rows = PanelRows();
    ASSERT_EQ(rows.size(), 4u);
    QTest::mouseClick(rows[0].enable, Qt::LeftButton);
    TypeInto(rows[0].name, "ACTION");
    TypeInto(rows[0].frame, "60");
    TypeInto(frame, "30");
    QTest::mouseClick(PanelButton("Set Action In"), Qt::LeftButton);
    TypeInto(frame, "200");
    QTest::mouseClick(PanelButton("Set Action Out"), Qt::LeftButton);
    FBDevice* reader = window->AddTimecodeDevice("01:00:00:00");
    ASSERT_NE(reader, nullptr);
    window->Scene()->SetCurrentObject(reader);
    window->Scene()->ItemOf(reader)->setSelected(true);
    QTest::mouseClick(PanelButton("Character Timecode Connect"), Qt::LeftButton);
    TypeInto(frame, "120");

    // Through the editor: a switch, a text, a number and a colour with its alpha.
    window->Scene()->SetCurrentObject(hud);
    QTest::mouseClick(Field("Show Slate"), Qt::LeftButton);
    TypeInto(Field("Slate"), "042B3");
    TypeInto(Field("Aspect"), "1.85");
    QTest::mouseClick(Field("Mask Color"), Qt::LeftButton);
    QColorDialog* colors = window->findChild<QColorDialog*>("colorDialog");
    ASSERT_NE(colors, nullptr);
    colors->setCurrentColor(QColor(40, 0, 80, 128));
    colors->accept();
    // The timecode source and the HUD's fields move with the passes.
    ASSERT_TRUE(Redrawn());

    EXPECT_EQ(TextOf(Property(*hud, "Marker 1 Name")), std::string("ACTION"));
    EXPECT_EQ(IntOf(Property(*hud, "Marker 1 Frame")), 60);
    EXPECT_EQ(IntOf(Property(*hud, "In Frame")), 30);
    EXPECT_EQ(IntOf(Property(*hud, "Out Frame")), 200);
    EXPECT_EQ(TextOf(Property(*hud, "Slate")), std::string("042B3"));
    EXPECT_EQ(NumberOf(Property(*hud, "Aspect")), 1.85);
    EXPECT_NEAR(ColorOf(Property(*hud, "Mask Color"))[3], 128 / 255.0, 1e-3);
    EXPECT_EQ(IntOf(Property(*hud, "Character Second")), 4) << "01:00:00:00 plus 120 frames";

    ASSERT_TRUE(window->SaveScene(path));
    EXPECT_EQ(ErrorDialog(), nullptr);
    const std::string saved = SceneTextOf(*window->Host());
    const QImage picture = LastPass();

    window.reset();
    viewer::ViewerOptions reopen;
    reopen.scenePath = path.toStdString();
    ASSERT_NO_FATAL_FAILURE(Open(reopen, 640, 360));
    EXPECT_EQ(SceneTextOf(*window->Host()), saved);
    ASSERT_TRUE(Redrawn());
    EXPECT_TRUE(LastPass() == picture) << "the same picture";
    ASSERT_EQ(PanelRows().size(), 4u);
    EXPECT_EQ(PanelRows()[0].name->text().toStdString(), "ACTION") << "the panel shows the file";
}

TEST_F(SceneFiles, ABoundCharacterSavesAndComesBackBound) {
    const QString path = folder.filePath("character.zrs");
    FBModel* character = window->AddCharacter();
    ASSERT_NE(character, nullptr);
    window->Scene()->SetCurrentObject(character);
    const struct {
        const char* field;
        const char* value;
    } fields[] = {{"TCHour", "10"}, {"TCMinute", "20"}, {"TCSecond", "30"}, {"TCFrame", "12"}};
    for (const auto& field : fields) {
        TypeInto(Field(field.field), field.value);
    }
    window->Scene()->ItemOf(character)->setSelected(true);
    QTest::mouseClick(PanelButton("Camera Timecode Connect"), Qt::LeftButton);
    ASSERT_TRUE(Redrawn());
    ASSERT_EQ(IntOf(Property(*Hud(), "Camera Minute")), 20);
    ASSERT_TRUE(window->SaveScene(path)) << "a character is a model the file holds";
    EXPECT_EQ(ErrorDialog(), nullptr);
    const std::string saved = SceneTextOf(*window->Host());

    window.reset();
    viewer::ViewerOptions reopen;
    reopen.scenePath = path.toStdString();
    ASSERT_NO_FATAL_FAILURE(Open(reopen, 640, 360));
    EXPECT_EQ(SceneTextOf(*window->Host()), saved);
    FBComponent* back = fbhost::FindSceneObject("Character");
    ASSERT_NE(back, nullptr);
    EXPECT_NE(window->Scene()->ItemOf(back), nullptr) << "listed among the scene's objects";
    ASSERT_TRUE(Redrawn());
    FBShader* hud = Hud();
    EXPECT_EQ(IntOf(Property(*hud, "Camera Hour")), 10);
    EXPECT_EQ(IntOf(Property(*hud, "Camera Minute")), 20);
    EXPECT_EQ(IntOf(Property(*hud, "Camera Second")), 30);
    EXPECT_EQ(IntOf(Property(*hud, "Camera Frame")), 12);
}

TEST_F(SceneFiles, ARefusedFileShowsItsLineInADialogAndLeavesTheSceneAsItWas) {
    FBShader* hud = Hud();
    TypeInto(Field("Slate"), "kept");
    const std::string before = SceneTextOf(*window->Host());
    const QString path = folder.filePath("bad.zrs");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{\n    \"format\": \"zrhud-scene\",\n    \"version\": 1,\n"
               "    \"transport\": {\"frame\": \"twelve\", \"start\": 0, \"stop\": 300},\n"
               "    \"currentCamera\": \"Camera\",\n    \"objects\": []\n}\n");
    file.close();

    EXPECT_FALSE(window->OpenScene(path));
    QMessageBox* dialog = ErrorDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->text().startsWith(path + ":4: expected")) << dialog->text().toStdString();
    EXPECT_EQ(Hud(), hud) << "the same shader";
    EXPECT_EQ(SceneTextOf(*window->Host()), before);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_TRUE(Panel()->isEnabled());
    EXPECT_EQ(window->Editor()->Object(), hud) << "the editor still edits it";
    dialog->accept();
}

TEST_F(SceneFiles, AFailedSaveSaysWhyAndKeepsThePreviousFile) {
    const QString path = folder.filePath("take.zrs");
    ASSERT_TRUE(window->SaveScene(path));
    const QByteArray previous = Bytes(path);
    ASSERT_FALSE(previous.isEmpty());

    // A text a scene file cannot hold, as a script could set it.
    const char* unsavable = "\xff\xfe";
    Property(*Hud(), "Slate").SetData(&unsavable);
    EXPECT_FALSE(window->SaveScene(path));
    QMessageBox* dialog = ErrorDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->text().contains("UTF-8")) << dialog->text().toStdString();
    EXPECT_EQ(Bytes(path), previous);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 1) << "no half-written file";
}

} // namespace
