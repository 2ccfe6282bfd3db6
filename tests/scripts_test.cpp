// Every script and program as a user first meets it: --help prints its usage and does nothing
// else, and an argument it does not know (a typo) is refused with its usage and a non-zero
// status, never taken for another and run.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

namespace {

struct Finished {
    int status;
    std::string out;
    std::string err;
};

Finished Start(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // Usage is printed at once; a script that went on to build would be stopped here.
    const bool finished = process.waitForFinished(30000);
    if (!finished) {
        process.kill();
        process.waitForFinished();
    }
    return {finished ? process.exitCode() : -1, process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
}

QStringList Scripts() {
    return QDir(ZRHUD_SOURCE_DIR "/scripts").entryList(QDir::Files, QDir::Name);
}

TEST(Scripts, HelpPrintsTheUsageAndDoesNothingElse) {
    ASSERT_GE(Scripts().size(), 8);
    for (const QString& script : Scripts()) {
        SCOPED_TRACE(script.toStdString());
        const Finished run = Start(ZRHUD_SOURCE_DIR "/scripts/" + script, {"--help"});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out.rfind("usage: scripts/" + script.toStdString(), 0), 0u) << run.out;
        EXPECT_EQ(run.err, "");
    }
}

TEST(Scripts, AnArgumentTheyDoNotKnowIsRefusedWithTheUsage) {
    for (const QString& script : Scripts()) {
        for (const QString& typo : {QString("--sanitise"), QString("extra")}) {
            SCOPED_TRACE((script + " " + typo).toStdString());
            const Finished run = Start(ZRHUD_SOURCE_DIR "/scripts/" + script, {typo});
            EXPECT_EQ(run.status, 2);
            EXPECT_EQ(run.out, "");
            EXPECT_EQ(run.err.rfind("scripts/" + script.toStdString() + ": unknown argument " +
                                        typo.toStdString() + "\nusage: scripts/" +
                                        script.toStdString(),
                                    0),
                      0u)
                << run.err;
        }
    }
}

TEST(Programs, HelpPrintsTheUsageAndATypoIsRefused) {
    const struct {
        const char* program;
        QStringList typo;
        std::string usage;   // how --help begins
        std::string refusal; // how the refusal of the typo begins
    } cases[] = {
        {ZRHUD_HOST_PROGRAM,
         {"render", "-o", "x.png", "--sizes", "64x64"},
         "zrhud-host: ",
         "zrhud-host: unknown option '--sizes' for render (try --help)\n"},
        {ZRHUD_VALIDATE_PROGRAM,
         {"run", "--seeds", "1"},
         "usage: zrhud-validate list\n",
         "zrhud-validate: unknown option '--seeds'\nusage: zrhud-validate list\n"},
#ifdef ZRHUD_BENCH_PROGRAM
        {ZRHUD_BENCH_PROGRAM,
         {"--quik"},
         "usage: zrhud-bench [--quick]",
         "error: unrecognized command-line flag: --quik"},
#endif
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        const Finished help = Start(c.program, {"--help"});
        EXPECT_EQ(help.status, 0);
        EXPECT_EQ(help.out.rfind(c.usage, 0), 0u) << help.out;
        const Finished typo = Start(c.program, c.typo);
        EXPECT_EQ(typo.status, 2);
        EXPECT_EQ(typo.out, "");
        EXPECT_NE(typo.err.find(c.refusal), std::string::npos) << typo.err;
    }
}

// The large scene to measure a load with is the same for the same seed, so that a figure can be
// taken again, and stays within what a scene file may hold (32 MiB), so that it loads.
TEST(Programs, TheValidatorsLargeSceneIsTheSameForASeedAndWithinAFilesBound) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto write = [&](const QString& name, const QString& seed) {
        const Finished run =
            Start(ZRHUD_VALIDATE_PROGRAM, {"large-scene", dir.filePath(name), "--seed", seed});
        EXPECT_EQ(run.status, 0) << run.err;
        QFile file(dir.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray first = write("first.zrs", "5");
    ASSERT_FALSE(first.isEmpty());
    EXPECT_LE(first.size(), 32 << 20);
    EXPECT_GE(first.size(), 31 << 20) << "the size of the scene the figures are given for";
    EXPECT_TRUE(first == write("again.zrs", "5"));
    EXPECT_FALSE(first == write("other.zrs", "6"));

    const struct {
        QStringList arguments;
        std::string refusal;
    } refused[] = {
        {{"large-scene"}, "zrhud-validate: large-scene takes a FILE to write\n"},
        {{"large-scene", "a.zrs", "b.zrs"},
         "zrhud-validate: large-scene takes one FILE, got 'b.zrs'\n"},
        {{"large-scene", "a.zrs", "--seed"},
         "zrhud-validate: large-scene takes one --seed with a whole number\n"},
        {{"large-scene", "a.zrs", "--seed", "x"},
         "zrhud-validate: large-scene takes one --seed with a whole number\n"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const Finished run = Start(ZRHUD_VALIDATE_PROGRAM, c.arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err.rfind(c.refusal + "usage: zrhud-validate list\n", 0), 0u) << run.err;
    }
}

} // namespace
