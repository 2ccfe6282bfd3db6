// Files written whole or not at all: a save onto a full disk, or one whose write fails in any
// other way, says why with the system's reason and leaves the previous file byte for byte as it
// was; only regular files are read or replaced; paths are the bytes given.

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <hostkit/message_text.h>
#include <hostkit/png_file.h>
#include <hostkit/scene_file.h>
#include <hostkit/whole_file.h>

#include "hud_host.h"
#include "small_disk.h"

using namespace testing_support;

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every name in the folder, hidden ones too (a temporary file left behind shows), sorted.
std::vector<std::string> NamesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const QString& name :
         QDir(QString::fromStdString(folder))
             .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        names.push_back(name.toStdString());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A picture that does not compress to nothing: noise from a fixed seed.
QImage Noise(int seed) {
    QImage image(48, 48, QImage::Format_RGBA8888);
    unsigned state = static_cast<unsigned>(seed) * 2654435761u + 1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            state = state * 1664525u + 1013904223u;
            image.setPixel(x, y, qRgba(state >> 24, state >> 16, state >> 8, 255));
        }
    }
    return image;
}

// What writes files: a scene, a picture, plain bytes, each with an earlier version and a later
// one of under 16 KiB (a write buffered whole, the way a truncated file came about before).
class Writers : public ::testing::Test {
protected:
    void SetUp() override {
        host = StartHost(64, 64);
        hud = CreateHud(*host);
    }

    struct Writer {
        const char* what;
        const char* name;
        // Writes the version (0 the earlier, 1 the later) to path.
        std::function<bool(const std::string& path, int version, std::string* error)> write;
    };

    std::vector<Writer> AllWriters() {
        return {
            {"a scene", "take.zrs",
             [this](const std::string& path, int version, std::string* error) {
                 Set(*hud, "Slate", version == 0 ? "earlier" : "later");
                 return hostkit::SaveScene(*host, path, error);
             }},
            {"a picture", "picture.png",
             [](const std::string& path, int version, std::string* error) {
                 return hostkit::WritePng(Noise(version), path, error);
             }},
            {"bytes", "bytes.bin",
             [](const std::string& path, int version, std::string* error) {
                 return hostkit::WriteWholeFile(path, std::string(9000, version == 0 ? 'a' : 'b'),
                                                error);
             }},
        };
    }

    std::unique_ptr<hostkit::Host> host;
    ORSDK2015::FBShader* hud = nullptr;
};

TEST_F(Writers, ASaveOntoAFullDiskSaysSoAndLeavesThePreviousFile) {
    for (const Writer& writer : AllWriters()) {
        SCOPED_TRACE(writer.what);
        SmallDisk disk(256);
        if (!disk.Mounted()) {
            GTEST_SKIP() << disk.Why()
                         << "; Writers.AFailedWriteLeavesThePreviousFile covers the same path "
                            "with a write that fails at a file-size limit";
        }
        const std::string path = disk.Path(writer.name);
        std::string error;
        ASSERT_TRUE(writer.write(path, 0, &error)) << error;
        const std::string previous = ReadFile(path);
        ASSERT_FALSE(previous.empty());
        ASSERT_TRUE(disk.Fill());

        EXPECT_FALSE(writer.write(path, 1, &error));
        EXPECT_EQ(error, "cannot write \"" + path + "\": " + std::strerror(ENOSPC));
        EXPECT_EQ(ReadFile(path), previous);
        std::vector<std::string> expected = {"filler", writer.name};
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(NamesIn(disk.Path("")), expected) << "no temporary file is left behind";
    }
}

TEST_F(Writers, AFailedWriteLeavesThePreviousFile) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const Writer& writer : AllWriters()) {
        SCOPED_TRACE(writer.what);
        const std::string path = folder.filePath(writer.name).toStdString();
        std::string error;
        ASSERT_TRUE(writer.write(path, 0, &error)) << error;
        const std::string previous = ReadFile(path);

        // A file-size limit stops the write part of the way, as a full disk would (it binds
        // root too); the signal it raises is ignored, so the write fails instead.
        struct rlimit limit;
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
        const struct rlimit small = {1024, limit.rlim_max};
        void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        const bool written = writer.write(path, 1, &error);
        setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, oldHandler);

        EXPECT_FALSE(written);
        EXPECT_EQ(error, "cannot write \"" + path + "\": " + std::strerror(EFBIG));
        EXPECT_TRUE(ReadFile(path) == previous) << "the previous file of " << previous.size()
                                                << " bytes now has " << ReadFile(path).size();
        QFile::remove(QString::fromStdString(path));
        EXPECT_EQ(NamesIn(folder.path().toStdString()), std::vector<std::string>())
            << "no temporary file is left behind";
    }
}

TEST(WholeFiles, OnlyRegularFilesAreReadOrReplaced) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string pipe = folder.filePath("pipe").toStdString();
    const std::string device = folder.filePath("null").toStdString();
    const std::string subfolder = folder.filePath("folder").toStdString();
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    ASSERT_EQ(mkdir(subfolder.c_str(), 0700), 0);
    const bool haveDevice = mknod(device.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;
    const struct {
        std::string path;
        std::string kind;
        mode_t type;
    } cases[] = {
        {pipe, "a named pipe", S_IFIFO},
        {subfolder, "a folder", S_IFDIR},
        {device, "a device", S_IFCHR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        if (c.type == S_IFCHR && !haveDevice) {
            std::printf("no device node can be made here (%s): that case is left out\n",
                        std::strerror(errno));
            continue;
        }
        std::string error, bytes;
        // A named pipe is refused at once, not read from (which would wait for a writer).
        EXPECT_FALSE(hostkit::ReadWholeFile(c.path, 100, &bytes, &error));
        EXPECT_EQ(error, "cannot read \"" + c.path + "\": not a regular file but " + c.kind);
        EXPECT_FALSE(hostkit::WriteWholeFile(c.path, "bytes", &error));
        EXPECT_EQ(error, "cannot write \"" + c.path + "\": not a regular file but " + c.kind);
        struct stat after;
        ASSERT_EQ(lstat(c.path.c_str(), &after), 0);
        EXPECT_EQ(after.st_mode & S_IFMT, c.type) << "still what it was";
    }
    const std::vector<std::string> expected =
        haveDevice ? std::vector<std::string>{"folder", "null", "pipe"}
                   : std::vector<std::string>{"folder", "pipe"};
    EXPECT_EQ(NamesIn(folder.path().toStdString()), expected);
}

TEST(WholeFiles, AReplacedFileKeepsItsLinkAndItsPermissions) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string target = folder.filePath("target.zrs").toStdString();
    const std::string link = folder.filePath("link.zrs").toStdString();
    std::string error;
    ASSERT_TRUE(hostkit::WriteWholeFile(target, "first", &error)) << error;
    ASSERT_EQ(chmod(target.c_str(), 0640), 0);
    ASSERT_EQ(symlink("target.zrs", link.c_str()), 0);

    ASSERT_TRUE(hostkit::WriteWholeFile(link, "second", &error)) << error;
    struct stat linkStat, targetStat;
    ASSERT_EQ(lstat(link.c_str(), &linkStat), 0);
    EXPECT_TRUE(S_ISLNK(linkStat.st_mode)) << "the link stays a link";
    ASSERT_EQ(stat(target.c_str(), &targetStat), 0);
    EXPECT_EQ(targetStat.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadFile(target), "second");
    EXPECT_EQ(NamesIn(folder.path().toStdString()),
              (std::vector<std::string>{"link.zrs", "target.zrs"}));

    // A new file is made as any new file is: the umask applies.
    const mode_t mask = umask(022);
    const std::string fresh = folder.filePath("fresh.zrs").toStdString();
    ASSERT_TRUE(hostkit::WriteWholeFile(fresh, "new", &error)) << error;
    umask(mask);
    ASSERT_EQ(stat(fresh.c_str(), &targetStat), 0);
    EXPECT_EQ(targetStat.st_mode & 07777, 0644u);
}

TEST(WholeFiles, PathsAreTheBytesGivenAndShownEscaped) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string base = folder.path().toStdString() + "/";
    // A Latin-1 name (not UTF-8), and one with a line break.
    for (const std::string& name : {std::string("caf\xE9.zrs"), std::string("two\nlines.zrs")}) {
        SCOPED_TRACE(hostkit::Quoted(name));
        std::string error, bytes;
        ASSERT_TRUE(hostkit::WriteWholeFile(base + name, "held", &error)) << error;
        struct stat written;
        EXPECT_EQ(stat((base + name).c_str(), &written), 0) << "made under the very bytes given";
        ASSERT_TRUE(hostkit::ReadWholeFile(base + name, 100, &bytes, &error)) << error;
        EXPECT_EQ(bytes, "held");
        // QTemporaryDir removes by names as text, which a Latin-1 name is not.
        unlink((base + name).c_str());
    }
    const struct {
        std::string path;
        std::string shown;
    } cases[] = {
        {base + "caf\xE9/x.zrs", base + "caf\\xE9/x.zrs"},
        {base + "two\nlines/x.zrs", base + "two\\nlines/x.zrs"},
        {base + "\x1B[31mred/x.zrs", base + "\\x1B[31mred/x.zrs"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        std::string error, bytes;
        EXPECT_FALSE(hostkit::WriteWholeFile(c.path, "x", &error));
        EXPECT_EQ(error, "cannot write \"" + c.shown + "\": " + std::strerror(ENOENT));
        EXPECT_FALSE(hostkit::ReadWholeFile(c.path, 100, &bytes, &error));
        EXPECT_EQ(error, "cannot read \"" + c.shown + "\": " + std::strerror(ENOENT));
    }
    // A path of any length is cut in a message: one line of a sane length.
    std::string error;
    EXPECT_FALSE(hostkit::WriteWholeFile(base + std::string(128 << 10, 'x') + "/x", "x", &error));
    EXPECT_LT(error.size(), 400u);
    EXPECT_NE(error.find("...\": "), std::string::npos) << error;
}

} // namespace
