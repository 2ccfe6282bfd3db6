// Every script and program as a user first meets it: --help prints its usage and does nothing
// else, and an argument it does not know (a typo) is refused with its usage and a non-zero
// status, never taken for another and run.

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QStringList>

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

} // namespace
