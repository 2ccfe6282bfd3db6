// `zrhud-host render` as a user runs it: what it refuses, and the picture it writes.

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "host_program.h"
#include "hud_host.h"
#include "pixels.h"

using namespace testing_support;

namespace {

class Render : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    // Renders with the arguments into a new file of the folder; the picture, or a failure.
    QImage RenderImage(const QStringList& arguments) {
        const QString path = folder.filePath(QString("picture%1.png").arg(++rendered));
        const Outcome run = RunHost(QStringList{"render", "-o", path} + arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        const QImage image(path);
        EXPECT_FALSE(image.isNull()) << "no picture from " << arguments.join(' ').toStdString();
        return image;
    }

    QTemporaryDir folder;
    int rendered = 0;
};

// A pixel's colour as the viewer shows it (alpha left out), row 0 being the top row as in
// every image file.
Rgba At(const QImage& image, int column, int rowFromTop) {
    const QRgb pixel = image.pixel(column, rowFromTop);
    return {std::uint8_t(qRed(pixel)), std::uint8_t(qGreen(pixel)), std::uint8_t(qBlue(pixel)),
            255};
}

bool SamePicture(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (At(a, x, y) != At(b, x, y)) {
                return false;
            }
        }
    }
    return true;
}

// The timeline's cursor with the default "Mask Color": 0.55 red, opaque.
const Rgba kCursor = Over(Background(), 0.55, 0, 0, 1);

TEST_F(Render, BadArgumentsAreRefusedWithOneLineAndNoFile) {
    const QString path = folder.filePath("refused.png");
    // Each case is refused with exit status 2 and its message alone on stderr.
    const struct {
        QStringList arguments;
        std::string expected;
    } cases[] = {
        {{"render"}, "render needs -o FILE.png"},
        {{"render", "--size", "64x64"}, "render needs -o FILE.png"},
        {{"render", "-o"}, "-o needs a value"},
        {{"render", "-o", path, "--size", "0x10"},
         "--size takes WxH with each from 1 to 16384, got '0x10'"},
        {{"render", "-o", path, "--size", "640"},
         "--size takes WxH with each from 1 to 16384, got '640'"},
        {{"render", "-o", path, "--size", "64x"},
         "--size takes WxH with each from 1 to 16384, got '64x'"},
        {{"render", "-o", path, "--size", "-64x64"},
         "--size takes WxH with each from 1 to 16384, got '-64x64'"},
        {{"render", "-o", path, "--size", "16385x16"},
         "--size takes WxH with each from 1 to 16384, got '16385x16'"},
        {{"render", "-o", path, "--frame", "1.5"}, "--frame takes a whole frame number, got '1.5'"},
        {{"render", "-o", path, "--frame"}, "--frame needs a value"},
        {{"render", "-o", path, "--range", "10:5"},
         "--range takes S:E, whole frames with E not before S, got '10:5'"},
        {{"render", "-o", path, "--range", "5"},
         "--range takes S:E, whole frames with E not before S, got '5'"},
        {{"render", "-o", path, "--range", "a:b"},
         "--range takes S:E, whole frames with E not before S, got 'a:b'"},
        {{"render", "-o", path, "--passes", "0"},
         "--passes takes a count from 1 to 100000, got '0'"},
        {{"render", "-o", path, "--passes", "two"},
         "--passes takes a count from 1 to 100000, got 'two'"},
        {{"render", "-o", path, "--set", "Aspect"}, "--set takes NAME=VALUE, got 'Aspect'"},
        {{"render", "-o", path, "--set", "No Such Thing=1"},
         "the shader has no property \"No Such Thing\""},
        {{"render", "-o", path, "--set", "Aspect=wide"}, "\"wide\" is not a number for Aspect"},
        {{"render", "-o", path, "--camera", "ShowCrosshair"},
         "--camera takes NAME=VALUE, got 'ShowCrosshair'"},
        {{"render", "-o", path, "--camera", "FieldOfView=wide"},
         "\"wide\" is not a number for FieldOfView"},
        {{"render", "-o", path, "--no-camera", "--camera", "ShowCrosshair=false"},
         "--camera and --no-camera cannot be used together"},
        {{"render", "-o", path, "--recording=yes"},
         "unknown option '--recording=yes' for render (try --help)"},
        {{"render", "-o", path, "--bogus"}, "unknown option '--bogus' for render (try --help)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const Outcome run = RunHost(c.arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(LineCount(run.err), 1) << run.err;
        EXPECT_EQ(run.err, "zrhud-host: " + c.expected + "\n");
        EXPECT_FALSE(QFile::exists(path));
    }
}

TEST_F(Render, AFileThatCannotBeWrittenIsAClearFailure) {
    QFile plain(folder.filePath("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const struct {
        QString path;
        std::string reason;
    } cases[] = {
        {folder.filePath("plain/picture.png"), "Not a directory"},
        {folder.filePath("missing/picture.png"), "No such file or directory"},
        {folder.path(), "not a regular file but a folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const Outcome run = RunHost({"render", "-o", c.path, "--size", "32x32"});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err,
                  "zrhud-host: cannot write \"" + c.path.toStdString() + "\": " + c.reason + "\n");
    }
}

TEST_F(Render, ThePictureIsRgbaOfTheSizeAskedTopRowFirst) {
    const QImage image = RenderImage({"--size", "640x360"});
    EXPECT_EQ(image.size(), QSize(640, 360));
    EXPECT_TRUE(image.hasAlphaChannel());
    // The cursor at frame 0 covers x 8 to 11 and y 91 to 108 counted from the bottom: rows
    // 251 to 268 from the top. Upside down, those rows would show the empty picture.
    EXPECT_EQ(At(image, 10, 359 - 100), kCursor);
    EXPECT_EQ(qAlpha(image.pixel(10, 359 - 100)), 255);
    EXPECT_EQ(At(image, 10, 100), Background());
}

TEST_F(Render, FrameAndRangePlaceTheCursor) {
    // Frame 1 of 0:3 on a 1020-pixel strip: int(1 / 3 * 1000 + 10) = 343, so x 341 to 344.
    const QImage image = RenderImage({"--size", "1020x200", "--range", "0:3", "--frame", "1"});
    const int row = 199 - 100;
    EXPECT_NE(At(image, 340, row), kCursor);
    for (int x = 341; x <= 344; ++x) {
        EXPECT_EQ(At(image, x, row), kCursor) << x;
    }
    EXPECT_NE(At(image, 345, row), kCursor);
}

TEST_F(Render, CameraPropertiesTakeTheKindTheirValueSays) {
    const QStringList small = {"--size", "640x360", "--set", "Show Focal Length=false"};
    const QImage withReticle = RenderImage(small + QStringList{"--set", "Show Reticle=true"});
    const QImage withoutReticle = RenderImage(small);
    ASSERT_FALSE(SamePicture(withReticle, withoutReticle));
    const struct {
        const char* gate;
        bool shown;
    } cases[] = {
        {"ShowCrosshair=false", false}, // a Boolean, off: the reticle is hidden
        {"ShowCrosshair=true", true},
        {"ShowCrosshair=0", true},  // a Number: not a gate
        {"ShowCrosshair=no", true}, // a text: not a gate
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gate);
        const QImage image =
            RenderImage(small + QStringList{"--set", "Show Reticle=true", "--camera", c.gate});
        EXPECT_TRUE(SamePicture(image, c.shown ? withReticle : withoutReticle));
    }
    // With no camera there is no gate either.
    EXPECT_TRUE(
        SamePicture(RenderImage(small + QStringList{"--set", "Show Reticle=true", "--no-camera"}),
                    withReticle));
}

TEST_F(Render, ARecordingThatHasJustStartedShowsTheBloopOnItsFirstTwelvePasses) {
    // The centre lies in both bands of the cross: the flash colour twice over the background.
    const Rgba flashed = Over(Over(Background(), 1, 0, 0, 0.25), 1, 0, 0, 0.25);
    const struct {
        const char* passes;
        Rgba centre;
    } cases[] = {{"1", flashed}, {"12", flashed}, {"13", Background()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.passes);
        const QImage image =
            RenderImage({"--size", "640x360", "--recording", "--playing", "--passes", c.passes});
        EXPECT_TRUE(Near(At(image, 320, 359 - 180), c.centre)) << At(image, 320, 359 - 180);
    }
}

TEST_F(Render, TheDefaultsDrawTheReferencePicture) {
    const QImage reference(ZRHUD_TEST_DATA "/default_hud.png");
    ASSERT_FALSE(reference.isNull());
    EXPECT_TRUE(SamePicture(RenderImage({}), reference));
}

TEST_F(Render, ThePictureIsOpaqueAsTheViewerShowsIt) {
    const QImage image = RenderImage({"--size", "320x180", "--recording", "--playing"});
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            ASSERT_EQ(qAlpha(image.pixel(x, y)), 255) << x << ", " << y;
        }
    }
}

TEST(RenderHelp, HelpDescribesRenderAndExitsZero) {
    const Outcome run = RunHost({"render", "--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    for (const char* option : {"render -o FILE.png", "--size", "--frame", "--range", "--recording",
                               "--playing", "--passes", "--set", "--camera", "--no-camera"}) {
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
    }
}

} // namespace
