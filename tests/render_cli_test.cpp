// `zrhud-host render` as a user runs it: what it refuses, and the picture it writes.

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "host_program.h"
#include "hud_host.h"
#include "pixels.h"
#include "small_disk.h"

using namespace testing_support;

namespace {

class Render : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    // Renders with the arguments into a new file of the folder; the picture, or a failure.
    QImage RenderImage(const QStringList& arguments,
                       const QStringList& environment = QStringList()) {
        const QString path = folder.filePath(QString("picture%1.png").arg(++rendered));
        const Outcome run = RunHost(QStringList{"render", "-o", path} + arguments, environment);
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
    // The fixed alpha makes a comparison depend on the colour alone. Tests that care about alpha
    // read it from the image with qAlpha.
    return {std::uint8_t(qRed(pixel)), std::uint8_t(qGreen(pixel)), std::uint8_t(qBlue(pixel)),
            255};
}

// Exact equality of red, green and blue, with alpha ignored. The sizes are compared first because
// b is read at a's coordinates. Two null images have equal sizes and no pixels, so they count as
// the same; RenderImage reports a null picture itself.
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

// A file that cannot be opened gives an empty array, just as an empty file does.
QByteArray ReadBytes(const std::string& path) {
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The timeline's cursor with the default "Mask Color": 0.55 red, opaque.
const Rgba kCursor = Over(Background(), 0.55, 0, 0, 1);

TEST_F(Render, BadArgumentsAreRefusedWithOneLineAndNoFile) {
    // Most rows share this path, and no file is ever expected there. A row that wrote it would
    // fail its own check below and those of the rows after it.
    const QString path = folder.filePath("refused.png");
    // Each case is refused with exit status 2 and its message alone on stderr.
    const struct {
        QStringList arguments;
        // The message without the "zrhud-host: " in front and the line break behind, which the
        // comparison adds.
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
        // A name for another format than the one written, and options that take one value.
        {{"render", "-o", folder.filePath("picture.jpg")},
         "-o writes PNG, so it takes FILE.png, got \"" +
             folder.filePath("picture.jpg").toStdString() + "\""},
        {{"render", "-o", "picture.PNG.tiff"},
         "-o writes PNG, so it takes FILE.png, got \"picture.PNG.tiff\""},
        {{"render", "-o", path, "-o", folder.filePath("other.png")},
         "-o is given twice; it takes one FILE.png"},
        {{"render", "-o", path, "--scene", "a.zrs", "--scene", "b.zrs"},
         "--scene is given twice; it takes one FILE"},
        {{"render", "-o", path, "--frame", "1", "--frame", "2"},
         "--frame is given twice; it takes one N"},
        {{"render", "-o", path, "--save", path}, "-o and --save name the same file"},
        {{"render", "-o", path, "--plugin", ""}, "--plugin needs a file name"},
        {{"render", "-o", ""}, "-o needs a file name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const Outcome run = RunHost(c.arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(LineCount(run.err), 1) << run.err;
        // The whole of stderr is compared, so an additional warning or usage text fails the row as
        // well.
        EXPECT_EQ(run.err, "zrhud-host: " + c.expected + "\n");
        EXPECT_FALSE(QFile::exists(path));
    }
}

TEST_F(Render, AFileThatCannotBeWrittenIsAClearFailure) {
    // An ordinary file that the first row uses as if it were a folder, which the system answers
    // with "Not a directory". It has to exist, or that row would get the reason of the second one.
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
        // Status 1 and not 2: the arguments are well formed, and it is the writing that fails.
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err,
                  "zrhud-host: cannot write \"" + c.path.toStdString() + "\": " + c.reason + "\n");
    }
}

// A command writes its files only once every one of them can be written, prints only when it
// has succeeded, and a failed write says why and leaves the previous file as it was.
class CommandOutputs : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    // Joined as bytes: a name need not be UTF-8.
    std::string Path(const std::string& name) const {
        return folder.path().toStdString() + "/" + name;
    }

    // Hidden and system entries are included, so a leftover temporary file or a named pipe shows
    // up too. Sorting by name lets the result be compared with a fixed list.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const QString& name :
             QDir(folder.path())
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                            QDir::Name)) {
            names.push_back(name.toStdString());
        }
        return names;
    }

    QTemporaryDir folder;
};

TEST_F(CommandOutputs, ARefusedStepWritesNothingAndPrintsNothing) {
    // Two targets that exist but are not regular files. Simply opening the pipe for writing would
    // wait for a reader, so the program has to notice its type beforehand.
    ASSERT_EQ(mkdir(Path("folder").c_str(), 0755), 0);
    ASSERT_EQ(mkfifo(Path("pipe").c_str(), 0644), 0);
    // A path that could be written. It must still be missing afterwards, because the scene named
    // in the same command cannot be saved.
    const std::string ok = Path("ok.png");
    const struct {
        std::vector<std::string> arguments;
        std::string expected;
    } cases[] = {
        {{"props", "--save", Path("missing/x.zrs")},
         "cannot write \"" + Path("missing/x.zrs") + "\": No such file or directory"},
        {{"render", "-o", ok, "--size", "32x32", "--save", Path("missing/x.zrs")},
         "cannot write \"" + Path("missing/x.zrs") + "\": No such file or directory"},
        {{"render", "-o", ok, "--size", "32x32", "--save", Path("folder")},
         "cannot write \"" + Path("folder") + "\": not a regular file but a folder"},
        {{"props", "--save", Path("pipe")},
         "cannot write \"" + Path("pipe") + "\": not a regular file but a named pipe"},
        {{"render", "-o", ok, "--size", "32x32", "--set", "Slate=\xff", "--save", Path("x.zrs")},
         "cannot save \"" + Path("x.zrs") +
             "\": the text of \"Slate\" of the shader "
             "\"Zorvane HUD Shader 1\" is not UTF-8 text"},
        {{"demo", "-o", Path("missing/demo.png")},
         "cannot write \"" + Path("missing/demo.png") + "\": No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        // The arguments go through as bytes, since the row with \xff holds a byte that is not
        // valid UTF-8 and would not survive as text.
        const Outcome run = RunHostWithBytes(c.arguments);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "") << "a script would take it as data";
        EXPECT_EQ(run.err, "zrhud-host: " + c.expected + "\n");
        // Just the two entries made above: no ok.png, no x.zrs and no temporary file.
        EXPECT_EQ(Names(), (std::vector<std::string>{"folder", "pipe"})) << "nothing written";
    }
}

TEST_F(CommandOutputs, OntoAFullDiskTheyFailWithTheReasonAndKeepThePreviousFiles) {
    SmallDisk disk(512);
    // Where the small disk cannot be mounted, the test is skipped with the reason and does not
    // count as failed.
    if (!disk.Mounted()) {
        GTEST_SKIP() << disk.Why()
                     << "; Writers.AFailedWriteLeavesThePreviousFile covers the same writes "
                        "with a file-size limit";
    }
    const std::string picture = disk.Path("picture.png"), scene = disk.Path("take.zrs");
    // Puts a good picture and a good scene on the disk while there is still room. The later runs
    // ask for the slate "second", so a file that was replaced would differ from these.
    const Outcome first = RunHostWithBytes(
        {"render", "-o", picture, "--size", "64x64", "--set", "Slate=first", "--save", scene});
    ASSERT_EQ(first.status, 0) << first.err;
    // Read before the disk is filled, as the state that each failed command must leave behind.
    const QByteArray previousPicture = ReadBytes(picture), previousScene = ReadBytes(scene);
    ASSERT_TRUE(disk.Fill());

    // Lies in the ordinary temporary folder and not on the full disk, so in the third row the
    // scene alone stands in the way.
    const std::string fresh = Path("fresh.png");
    // The reason is taken from strerror and not spelled out, so it follows the system's own
    // wording.
    const std::string full = std::string(": ") + std::strerror(ENOSPC);
    const struct {
        std::vector<std::string> arguments;
        std::string expected;
    } cases[] = {
        {{"render", "-o", picture, "--size", "64x64", "--set", "Slate=second"},
         "cannot write \"" + picture + "\"" + full},
        {{"props", "--set", "Slate=second", "--save", scene},
         "cannot write \"" + scene + "\"" + full},
        // The picture could be written, but not before the scene is.
        {{"render", "-o", fresh, "--size", "64x64", "--save", scene},
         "cannot write \"" + scene + "\"" + full},
        {{"demo", "-o", picture}, "cannot write \"" + picture + "\"" + full},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        const Outcome run = RunHostWithBytes(c.arguments);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "zrhud-host: " + c.expected + "\n");
        // Compared inside EXPECT_TRUE, which keeps the binary content of the files out of a
        // failure message.
        EXPECT_TRUE(ReadBytes(picture) == previousPicture);
        EXPECT_TRUE(ReadBytes(scene) == previousScene);
        EXPECT_FALSE(QFile::exists(QString::fromStdString(fresh)));
        EXPECT_EQ(
            QDir(QString::fromStdString(disk.Path("")))
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                           QDir::Name)
                .join(",")
                .toStdString(),
            "filler,picture.png,take.zrs")
            << "no temporary file is left behind";
    }
}

TEST_F(CommandOutputs, PathsAreTakenAsTheBytesTyped) {
    // A Latin-1 name, as a shell in a Latin-1 locale passes it.
    const std::string picture = Path("caf\xE9.png"), scene = Path("caf\xE9.zrs");
    const Outcome saved = RunHostWithBytes(
        {"render", "-o", picture, "--size", "32x32", "--set", "Slate=latin", "--save", scene});
    ASSERT_EQ(saved.status, 0) << saved.err;
    // stat takes the name as plain bytes. A QString path would first pass through a text
    // conversion, which this name does not survive.
    struct stat written;
    EXPECT_EQ(stat(picture.c_str(), &written), 0) << "the picture under the very bytes typed";
    EXPECT_EQ(stat(scene.c_str(), &written), 0);
    const Outcome loaded = RunHostWithBytes({"props", "--scene", scene});
    ASSERT_EQ(loaded.status, 0) << loaded.err;
    // The line breaks on both sides make this match a whole line of the listing. Finding "latin"
    // there proves that the scene was saved and then loaded under the same bytes.
    EXPECT_NE(loaded.out.find("\nSlate\t7\tlatin\n"), std::string::npos);
    // Messages show such a path escaped, on one line.
    const Outcome refused = RunHostWithBytes({"props", "--scene", Path("caf\xE9\n.zrs")});
    EXPECT_EQ(refused.status, 1);
    // Here the backslashes are doubled: the message must show \xE9 and \n as visible characters,
    // while the argument above held the real bytes.
    EXPECT_EQ(refused.err, "zrhud-host: cannot read \"" + Path("caf\\xE9\\n.zrs") +
                               "\": No such file or directory\n");
    // QTemporaryDir removes by names as text, which these are not.
    unlink(picture.c_str());
    unlink(scene.c_str());
}

TEST_F(Render, ThePictureIsRgbaOfTheSizeAskedTopRowFirst) {
    const QImage image = RenderImage({"--size", "640x360"});
    EXPECT_EQ(image.size(), QSize(640, 360));
    EXPECT_TRUE(image.hasAlphaChannel());
    // The cursor at frame 0 covers x 8 to 11 and y 91 to 108 counted from the bottom: rows
    // 251 to 268 from the top. Upside down, those rows would show the empty picture.
    EXPECT_EQ(At(image, 10, 359 - 100), kCursor);
    // Alpha is checked separately because At leaves it out.
    EXPECT_EQ(qAlpha(image.pixel(10, 359 - 100)), 255);
    // The mirrored position: row 100 from the top is y 259 from the bottom, far above the cursor.
    // A picture written bottom row first would have the cursor here.
    EXPECT_EQ(At(image, 10, 100), Background());
}

TEST_F(Render, FrameAndRangePlaceTheCursor) {
    // Frame 1 of 0:3 on a 1020-pixel strip: int(1 / 3 * 1000 + 10) = 343, so x 341 to 344.
    const QImage image = RenderImage({"--size", "1020x200", "--range", "0:3", "--frame", "1"});
    // y 100 from the bottom of a picture 200 rows high is row 99 from the top, inside the cursor's
    // y 91 to 108.
    const int row = 199 - 100;
    // Together with the check of 345 this pins both edges, so a cursor that is too wide fails as
    // well as one that is shifted.
    EXPECT_NE(At(image, 340, row), kCursor);
    for (int x = 341; x <= 344; ++x) {
        EXPECT_EQ(At(image, x, row), kCursor) << x;
    }
    EXPECT_NE(At(image, 345, row), kCursor);
}

TEST_F(Render, CameraPropertiesTakeTheKindTheirValueSays) {
    // Shared by all renders of this test, so the pictures differ just in the reticle and camera
    // options.
    const QStringList small = {"--size", "640x360", "--set", "Show Focal Length=false"};
    const QImage withReticle = RenderImage(small + QStringList{"--set", "Show Reticle=true"});
    const QImage withoutReticle = RenderImage(small);
    // The two pictures must differ, or the comparisons below would hold whether or not the reticle
    // was drawn.
    ASSERT_FALSE(SamePicture(withReticle, withoutReticle));
    // ShowCrosshair is the default of "Reticle Bound Property". Of these values just the Boolean
    // false hides the reticle; 0 makes the property a Number, which is not taken as "off".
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
    // "Bloop Light Duration" is 12 by default, so pass 12 is the last with the light and pass 13
    // the first without. Testing both sides catches a count that is off by one.
    const struct {
        const char* passes;
        Rgba centre;
    } cases[] = {{"1", flashed}, {"12", flashed}, {"13", Background()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.passes);
        // Each row is a run of its own, so the count of passes starts afresh, and the picture
        // shows the last pass.
        const QImage image =
            RenderImage({"--size", "640x360", "--recording", "--playing", "--passes", c.passes});
        // Column 320 and y 180 are the centre of 640 x 360, which is row 179 from the top.
        EXPECT_TRUE(Near(At(image, 320, 359 - 180), c.centre)) << At(image, 320, 359 - 180);
    }
}

TEST_F(Render, TheDefaultsDrawTheReferencePicture) {
    const QImage reference(ZRHUD_TEST_DATA "/default_hud.png");
    // Without this, an unreadable reference would look like a difference in the drawing.
    ASSERT_FALSE(reference.isNull());
    // No options at all, so the default picture size must match the reference too. The colours
    // must be equal to the last bit, where reference_image_test.cpp allows a difference of 2 in a
    // channel.
    EXPECT_TRUE(SamePicture(RenderImage({}), reference));
}

// A GL 2.1 context without vertex array objects, as Mesa gives one: the version alone still
// lists the extension in its compatibility profile.
const QStringList kWithoutVertexArrays = {"MESA_GL_VERSION_OVERRIDE=2.1",
                                          "MESA_EXTENSION_OVERRIDE=-GL_ARB_vertex_array_object"};

TEST_F(Render, AContextWithoutVertexArrayObjectsDrawsTheSamePicture) {
    const QImage reference(ZRHUD_TEST_DATA "/default_hud.png");
    ASSERT_FALSE(reference.isNull());
    EXPECT_TRUE(SamePicture(RenderImage({}, kWithoutVertexArrays), reference));
    const QStringList small = {"--size", "640x360"};
    const struct {
        const char* name;
        QStringList arguments;
    } cases[] = {
        {"every item, labels, reticle and a marker",
         {"--set", "Show Labels=true", "--set", "Show Reticle=true", "--set", "Show FQN=true",
          "--set", "FQN=Take 7", "--set", "Show Marker 1=true", "--set", "Marker 1 Frame=40",
          "--set", "Marker 1 Name=ACTION", "--set", "Show Value 1=true"}},
        {"the save veil and its message", {"--set", "Saving=true", "--set", "Save Message=Wait"}},
        {"a recording's bloop", {"--recording", "--playing"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage with = RenderImage(small + c.arguments);
        const QImage without = RenderImage(small + c.arguments, kWithoutVertexArrays);
        ASSERT_EQ(without.format(), with.format());
        EXPECT_TRUE(without == with) << "the pixels differ";
    }
}

TEST_F(Render, ThePictureIsOpaqueAsTheViewerShowsIt) {
    // Recording while playing puts the translucent bloop light into the picture. Blending it
    // lowers the framebuffer's alpha, and none of that may reach the file.
    const QImage image = RenderImage({"--size", "320x180", "--recording", "--playing"});
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Fatal, so a failure stops at the first pixel and does not repeat for up to 57,600 of
            // them.
            ASSERT_EQ(qAlpha(image.pixel(x, y)), 255) << x << ", " << y;
        }
    }
}

// Needs no folder, hence no fixture. Help that was asked for goes to stdout with status 0, while a
// refusal goes to stderr.
TEST(RenderHelp, HelpDescribesRenderAndExitsZero) {
    const Outcome run = RunHost({"render", "--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    for (const char* option : {"render -o FILE.png", "--size", "--frame", "--range", "--recording",
                               "--playing", "--passes", "--set", "--camera", "--no-camera"}) {
        // A search for the option's name alone, so the help text can be reworded as long as each
        // of these is still mentioned.
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
    }
}

} // namespace
