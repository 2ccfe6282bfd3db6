// zrhud-host view as a person starts it: the window with its scene, --screenshot for a picture of
// the whole window, and what it says where there is no display to show it on.

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "host_program.h"

using testing_support::LineCount;
using testing_support::Outcome;
using testing_support::RunHost;

namespace {

// zrhud-host run in this program's environment changed as given: NAME=VALUE sets a variable,
// a lone NAME takes it away. A run that does not end within two minutes hangs: it is ended, and
// its status is -1, as for a crash.
Outcome RunHostWith(const QStringList& changes, const QStringList& arguments) {
    // Starts from a copy of this program's environment, so everything the changes do not name
    // reaches the child as it is here.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& change : changes) {
        // Only the first equals sign splits, so a value may hold more of them. "DISPLAY=:4321"
        // splits at 7 into the name DISPLAY and the value ":4321".
        const int equals = change.indexOf('=');
        if (equals < 0) {
            environment.remove(change);
        } else {
            environment.insert(change.left(equals), change.mid(equals + 1));
        }
    }
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(ZRHUD_HOST_PROGRAM, arguments);
    const bool ended = process.waitForFinished(120000);
    if (!ended) {
        process.kill();
        // Killing only asks for the end; this waits until the process is gone, so the output read
        // below is complete.
        process.waitForFinished();
    }
    // An exit code means something only after a normal exit; a crash or a killed run gets -1,
    // which no expected status equals.
    const int status =
        ended && process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return {status, process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString() + (ended ? "" : "(it hangs)")};
}

// A display that no X server of this machine serves: one without a socket.
QString AbsentDisplay() {
    // X servers on this machine keep a socket named after their display number: display :4321
    // would have /tmp/.X11-unix/X4321. The loop counts up to the first number without one.
    int number = 4321;
    while (QFile::exists(QString("/tmp/.X11-unix/X%1").arg(number))) {
        ++number;
    }
    return QString(":%1").arg(number);
}

// Where the picture holds the part exactly, or (-1, -1).
QPoint Find(const QImage& picture, const QImage& part) {
    // Both pictures get the same format first, since images of different formats do not compare
    // equal even where they look alike.
    const QImage whole = picture.convertToFormat(QImage::Format_RGB32);
    const QImage wanted = part.convertToFormat(QImage::Format_RGB32);
    // The bounds keep the part inside the picture: a part 320 wide in a picture 800 wide is tried
    // at x from 0 to 480. A part larger than the picture is never tried and gives (-1, -1).
    for (int y = 0; y + wanted.height() <= whole.height(); ++y) {
        for (int x = 0; x + wanted.width() <= whole.width(); ++x) {
            // The first pixel is a cheap filter: the costly copy and full comparison run only
            // where it matches.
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
    // One run writes both the expected picture and the scene it shows, so the window is later
    // compared with exactly the same markers, frame and size.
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
    // The viewer's place in the window depends on the layout, so the expected picture is searched
    // for instead of being cut out at a fixed spot. It must match pixel for pixel, which also
    // rules out a scaled viewer.
    EXPECT_NE(Find(picture, QImage(expected)), QPoint(-1, -1))
        << "the viewer shows the scene as the offscreen host draws it";
}

TEST(ViewProgram, WithoutADisplaySaysHowToGetOneAndEndsAtOnce) {
    QTemporaryDir folder;
    const QString shot = folder.filePath("window.png");
    const QString absent = AbsentDisplay();
    // Each case changes the environment, runs the program and names the part of the message that
    // tells it from the others. A lone DISPLAY or QT_QPA_PLATFORM takes away what the machine
    // running the tests may have set.
    const struct {
        const char* what;
        QStringList environment;
        QStringList arguments;
        std::string reason;
    } cases[] = {
        {"no display",
         {"DISPLAY", "QT_QPA_PLATFORM"},
         {"view"},
         "none was found (DISPLAY is not set)"},
        {"a display that no server serves",
         {"DISPLAY=" + absent, "QT_QPA_PLATFORM"},
         {"view", "--screenshot", shot},
         "cannot open \"" + absent.toStdString() + "\""},
        {"Qt's offscreen platform",
         {"DISPLAY", "QT_QPA_PLATFORM=offscreen"},
         {"view", "--screenshot", shot},
         "Qt's platform \"offscreen\" shows no window (QT_QPA_PLATFORM is set to it)"},
        {"Qt's offscreen platform beside a display, without a screenshot",
         {"QT_QPA_PLATFORM=offscreen"},
         {"view"},
         "Qt's platform \"offscreen\" shows no window"},
        {"a platform without OpenGL",
         {"QT_QPA_PLATFORM=minimal"},
         {"view", "--screenshot", shot},
         "none was found that it can draw on with OpenGL (Qt's platform \"minimal\")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome outcome = RunHostWith(c.environment, c.arguments);
        EXPECT_EQ(outcome.status, 2) << outcome.err;
        EXPECT_NE(outcome.err.find("zrhud-host: view needs a display: " + c.reason),
                  std::string::npos)
            << outcome.err;
        EXPECT_NE(outcome.err.find("; run it on one, or on a virtual one: xvfb-run -a "),
                  std::string::npos)
            << outcome.err;
        EXPECT_NE(outcome.err.find("zrhud-host view ...\n"), std::string::npos) << outcome.err;
        // Counting starts at the program's own message, so lines that Qt or a library printed
        // before it do not matter. If there is none, the count is 0 and the check fails, where
        // substr would have thrown.
        const std::size_t said = outcome.err.find("zrhud-host:");
        EXPECT_EQ(said == std::string::npos ? 0 : LineCount(outcome.err.substr(said)), 1)
            << "one line: " << outcome.err;
        // All cases share this path, so a picture written by one of them would fail the later ones
        // too.
        EXPECT_FALSE(QFile::exists(shot));
    }
}

TEST(ViewProgram, RefusalsEndTheProgramWithTheirReason) {
    QTemporaryDir folder;
    const QString bad = folder.filePath("bad.zrs");
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The frame is text where a number belongs, and it stands on the fourth line of the file:
    // brace, format, version, transport. That is the 4 in the message expected below.
    file.write("{\n    \"format\": \"zrhud-scene\",\n    \"version\": 1,\n"
               "    \"transport\": {\"frame\": \"twelve\", \"start\": 0, \"stop\": 300},\n"
               "    \"currentCamera\": \"Camera\",\n    \"objects\": []\n}\n");
    // Closing writes out what is still buffered; the program, a separate process, would otherwise
    // read an incomplete file and fail for another reason.
    file.close();
    const QString shot = folder.filePath("window.png");
    // The statuses differ by kind: 1 where the command was understood but the work failed, as with
    // a bad scene or an unwritable picture, and 2 where the arguments themselves are refused.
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
