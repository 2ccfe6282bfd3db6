// zrhud-host view as a person starts it: the window with its scene, and --screenshot for a
// picture of the whole window.

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "host_program.h"

using testing_support::Outcome;
using testing_support::RunHost;

namespace {

// Where the picture holds the part exactly, or (-1, -1).
QPoint Find(const QImage& picture, const QImage& part) {
    const QImage whole = picture.convertToFormat(QImage::Format_RGB32);
    const QImage wanted = part.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y + wanted.height() <= whole.height(); ++y) {
        for (int x = 0; x + wanted.width() <= whole.width(); ++x) {
            if (whole.pixel(x, y) == wanted.pixel(0, 0) &&
                whole.copy(x, y, wanted.width(), wanted.height()) == wanted) {
                return {x, y};
            }
        }
    }
    return {-1, -1};
}

TEST(ViewProgram, TheScreenshotIsTheWholeWindowWithTheViewerAtItsSize) {
    QTemporaryDir folder;
    const QString scene = folder.filePath("take.zrs");
    const QString expected = folder.filePath("expected.png");
    Outcome made = RunHost({"render", "--size", "320x180", "--set", "Marker 1 Name=ACTION", "--set",
                            "Show Marker 1=true", "--set", "Marker 1 Frame=100", "--frame", "137",
                            "-o", expected, "--save", scene});
    ASSERT_EQ(made.status, 0) << made.err;

    const QString shot = folder.filePath("window.png");
    const Outcome outcome = RunHost(
        {"view", "--scene", scene, "--size", "320x180", "--screenshot", shot, "--after", "3"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const QImage picture(shot);
    ASSERT_FALSE(picture.isNull());
    EXPECT_GT(picture.width(), 320 + 400) << "the scene list, the editor and the layout beside it";
    EXPECT_GT(picture.height(), 180);
    EXPECT_NE(Find(picture, QImage(expected)), QPoint(-1, -1))
        << "the viewer shows the scene as the offscreen host draws it";
}

TEST(ViewProgram, RefusalsEndTheProgramWithTheirReason) {
    QTemporaryDir folder;
    const QString bad = folder.filePath("bad.zrs");
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{\n    \"format\": \"zrhud-scene\",\n    \"version\": 1,\n"
               "    \"transport\": {\"frame\": \"twelve\", \"start\": 0, \"stop\": 300},\n"
               "    \"currentCamera\": \"Camera\",\n    \"objects\": []\n}\n");
    file.close();
    const QString shot = folder.filePath("window.png");
    const struct {
        const char* what;
        QStringList arguments;
        int status;
        std::string message;
    } cases[] = {
        {"a scene that does not load",
         {"view", "--scene", bad, "--screenshot", shot},
         1,
         bad.toStdString() + ":4: expected"},
        {"a screenshot that cannot be written",
         {"view", "--size", "64x64", "--screenshot", folder.filePath("none/window.png")},
         1,
         "cannot write"},
        {"--after without --screenshot",
         {"view", "--after", "3"},
         2,
         "--after needs --screenshot FILE.png"},
        {"a count that is none",
         {"view", "--screenshot", shot, "--after", "0"},
         2,
         "--after takes a count from 1 to 100000, got '0'"},
        {"an option of another command", {"view", "-o", shot}, 2, "unknown option '-o' for view"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome outcome = RunHost(c.arguments);
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_NE(outcome.err.find(c.message), std::string::npos) << outcome.err;
        EXPECT_FALSE(QFile::exists(shot));
    }
}

} // namespace
