// `cmake --install` lays the plug-in out as a host installation holds it, and the installed file
// works from there alone.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "host_program.h"

using namespace testing_support;

namespace {

// The files under folder, relative to it, sorted.
QStringList FilesUnder(const QString& folder) {
    QStringList files;
    // Hidden files are listed as well, so a stray dot file counts; folders are not, so an empty
    // one goes unnoticed.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        files << QDir(folder).relativeFilePath(it.next());
    }
    // The iterator promises no order, and the caller compares whole lists.
    files.sort();
    return files;
}

// A file that cannot be opened gives the same empty result as an empty one, so callers must rule
// that out before comparing.
QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(Install, PutsThePluginAloneInThePluginsFolderAndItWorksFromThere) {
    QTemporaryDir prefix;
    ASSERT_TRUE(prefix.isValid());
    QProcess install;
    install.start(ZRHUD_CMAKE_COMMAND, {"--install", ZRHUD_BUILD_DIR, "--prefix", prefix.path()});
    // False if cmake could not be started or is still running after two minutes; the exit code
    // means something only once it has finished.
    ASSERT_TRUE(install.waitForFinished(120000));
    ASSERT_EQ(install.exitCode(), 0) << install.readAllStandardError().toStdString();
    EXPECT_EQ(FilesUnder(prefix.path()), QStringList{"plugins/libzrhudshader.so"});

    const QString installed = prefix.filePath("plugins/libzrhudshader.so");
    const Outcome fromBuild = RunHost({"props"});
    const Outcome fromInstall = RunHost({"props", "--plugin", installed});
    ASSERT_EQ(fromInstall.status, 0) << fromInstall.err;
    EXPECT_EQ(fromInstall.out, fromBuild.out);

    // The pictures go into the prefix too, so they must be written after its files were listed
    // above.
    const QString built = prefix.filePath("from-build.png");
    const QString drawn = prefix.filePath("from-install.png");
    const QStringList scene = {"--size", "480x270", "--frame", "137", "--recording", "--playing"};
    ASSERT_EQ(RunHost(QStringList{"render", "-o", built} + scene).status, 0);
    // Two unreadable pictures would compare equal below.
    ASSERT_FALSE(Contents(built).isEmpty());
    const Outcome render =
        RunHost(QStringList{"render", "-o", drawn, "--plugin", installed} + scene);
    ASSERT_EQ(render.status, 0) << render.err;
    EXPECT_EQ(Contents(drawn), Contents(built)) << "the same picture from either file";
}

} // namespace
