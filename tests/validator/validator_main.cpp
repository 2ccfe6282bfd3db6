// zrhud-validate: runs the HUD's robustness cases against the built plug-in.
//
//   zrhud-validate list                       the cases, each with what it checks
//   zrhud-validate run [--case NAME]... [--seed N] [--budget short|long]
//   zrhud-validate large-scene FILE [--seed N]  the large scene scene-fuzz loads, to measure
//
// Every case of a run draws from the same seed: --seed N, else ZRHUD_VALIDATE_SEED, else a
// fresh one. It is printed first, with the command that replays the run.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include <QString>
#include <QtGlobal>

#include <hostkit/message_text.h>
#include <hostkit/whole_file.h>

#include "large_scene.h"
#include "random_values.h"
#include "validator.h"

namespace {

// The plug-in's debug messages ("Connecting to ...") would bury the report; warnings stay.
void QuietDebug(QtMsgType type, const QMessageLogContext&, const QString& message) {
    // Other messages go to stderr, which keeps them out of the report on stdout.
    if (type != QtDebugMsg) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
    }
}

const char kUsage[] =
    "usage: zrhud-validate list\n"
    "       zrhud-validate run [--case NAME]... [--seed N] [--budget short|long]\n"
    "       zrhud-validate large-scene FILE [--seed N]\n"
    "  list         the robustness cases, each with what it checks\n"
    "  run          runs the cases (every one, or those named), all drawing from one seed:\n"
    "               --seed N, else ZRHUD_VALIDATE_SEED, else a fresh one; printed with the\n"
    "               line that replays each case\n"
    "  large-scene  writes the large scene that scene-fuzz loads in its long budget (seed 0,\n"
    "               or N) to FILE, to measure a load: zrhud-host props --scene FILE\n";

// Returns 2, so that a bad command line can be told from the 1 of a failed case or an unwritable
// file.
int Usage(const std::string& complaint) {
    std::fprintf(stderr, "zrhud-validate: %s\n%s", complaint.c_str(), kUsage);
    return 2;
}

bool ParseSeed(const std::string& text, std::uint64_t* seed) {
    // Digits alone, so signs and spaces are refused. Nineteen digits make at most
    // 9999999999999999999, below the 64-bit limit of 18446744073709551615, so stoull cannot throw.
    // A refused text leaves *seed as it was.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos ||
        text.size() > 19) {
        return false;
    }
    *seed = std::stoull(text);
    return true;
}

// The pointer leads into the vector that Cases() returns by reference, so it holds as long as that
// vector is not changed. Names must match exactly; null means there is no such case.
const validator::Case* FindCase(const std::string& name) {
    for (const validator::Case& c : validator::Cases()) {
        if (name == c.name) {
            return &c;
        }
    }
    return nullptr;
}

// Writes the large scene of this seed, as scene-fuzz makes it in its long budget.
int WriteLargeScene(const std::vector<std::string>& arguments) {
    std::string path;
    std::uint64_t seed = 0;
    bool seeded = false;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == "--seed") {
            // A second --seed is refused, and the bound is checked before the value is read. On
            // success the value is skipped below, so that it is not taken for the FILE.
            if (seeded || i + 1 >= arguments.size() || !ParseSeed(arguments[i + 1], &seed)) {
                return Usage("large-scene takes one --seed with a whole number");
            }
            seeded = true;
            ++i;
        } else if (!path.empty() || arguments[i].empty() || arguments[i][0] == '-') {
            return Usage("large-scene takes one FILE, got '" + hostkit::Escaped(arguments[i]) +
                         "'");
        } else {
            path = arguments[i];
        }
    }
    // Checked after the loop, because FILE may stand before or after --seed.
    if (path.empty()) {
        return Usage("large-scene takes a FILE to write");
    }
    // Without --seed the seed stays 0, so repeated calls draw the same scene.
    validator::Random random(seed);
    const validator::LargeScene scene = validator::MakeLargeScene(random);
    std::string error;
    if (!hostkit::WriteWholeFile(path, scene.text, &error)) {
        std::fprintf(stderr, "zrhud-validate: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s: %d objects of %d properties, %zu bytes (seed %llu)\n",
                hostkit::EscapedPath(path).c_str(), validator::kLargeSceneObjects,
                validator::kLargeSceneProperties, scene.text.size(),
                static_cast<unsigned long long>(seed));
    return 0;
}

int List() {
    for (const validator::Case& c : validator::Cases()) {
        std::printf("%-16s %s\n", c.name, c.description);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Drops the program name, so arguments[0] is the command and options start at 1.
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.empty()) {
        return Usage("no command");
    }
    // Help wins wherever it stands, even in place of a value: "run --case -h" prints the usage and
    // returns 0.
    for (const std::string& argument : arguments) {
        if (argument == "--help" || argument == "-h") {
            std::printf("%s", kUsage);
            return 0;
        }
    }
    if (arguments[0] == "list") {
        return arguments.size() == 1 ? List() : Usage("list takes no options");
    }
    if (arguments[0] == "large-scene") {
        return WriteLargeScene(arguments);
    }
    if (arguments[0] != "run") {
        return Usage("unknown command '" + hostkit::Escaped(arguments[0]) + "'");
    }

    std::vector<const validator::Case*> chosen;
    validator::Run run{0, validator::Budget::Short};
    bool seeded = false;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        // Checked before the value is looked for, so an unknown option at the very end is named as
        // unknown and not as lacking a value.
        if (option != "--case" && option != "--seed" && option != "--budget") {
            return Usage("unknown option '" + hostkit::Escaped(option) + "'");
        }
        if (i + 1 >= arguments.size()) {
            return Usage(option + " takes a value");
        }
        // Steps onto the value; the loop's own increment then reaches the next option.
        const std::string& value = arguments[++i];
        if (option == "--case") {
            const validator::Case* found = FindCase(value);
            if (!found) {
                return Usage("no case named '" + hostkit::Escaped(value) +
                             "' (zrhud-validate list)");
            }
            // Cases run in the order given here, and one named twice runs twice.
            chosen.push_back(found);
        } else if (option == "--seed") {
            // A later --seed replaces an earlier one here, unlike in large-scene.
            if (!ParseSeed(value, &run.seed)) {
                return Usage("--seed takes a whole number, got '" + hostkit::Escaped(value) + "'");
            }
            seeded = true;
        } else if (option == "--budget") {
            if (value != "short" && value != "long") {
                return Usage("--budget takes short or long, got '" + hostkit::Escaped(value) + "'");
            }
            run.budget = value == "short" ? validator::Budget::Short : validator::Budget::Long;
        }
    }
    // The variable is read only when --seed is absent, so a malformed one does not stop a run with
    // an explicit seed. Set but empty it is an error, since ParseSeed refuses empty text, and no
    // fresh seed is drawn.
    if (!seeded) {
        const char* fromEnvironment = std::getenv("ZRHUD_VALIDATE_SEED");
        if (fromEnvironment && !ParseSeed(fromEnvironment, &run.seed)) {
            return Usage("ZRHUD_VALIDATE_SEED takes a whole number");
        }
        if (!fromEnvironment) {
            // At most nine digits, so the printed seed is short and passes ParseSeed when the run
            // is replayed.
            run.seed = std::random_device()() % 1000000000u;
        }
    }
    if (chosen.empty()) {
        // Taken by reference, so the stored pointers lead to the vector's own elements and outlive
        // the loop.
        for (const validator::Case& c : validator::Cases()) {
            chosen.push_back(&c);
        }
    }

    qInstallMessageHandler(QuietDebug);
    std::printf("zrhud-validate: seed %llu, %s budget\n", static_cast<unsigned long long>(run.seed),
                run.budget == validator::Budget::Short ? "short" : "long");
    int failed = 0;
    for (const validator::Case* c : chosen) {
        std::printf("%s: %s\n", c->name, c->description);
        // Printed and flushed before the case starts, so a case that crashes the process still
        // leaves its command behind. Naming one case is enough to replay it, because a case
        // receives the seed itself and not an engine that earlier cases have advanced.
        std::printf("    replay: zrhud-validate run --case %s --seed %llu --budget %s\n", c->name,
                    static_cast<unsigned long long>(run.seed),
                    run.budget == validator::Budget::Short ? "short" : "long");
        std::fflush(stdout);
        // A new report for each case, so its failure count and its printing limit start from zero.
        validator::Report report;
        // The steady clock does not jump when the system time is set.
        const auto start = std::chrono::steady_clock::now();
        c->run(run, report);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (report.Passed()) {
            std::printf("    PASS (%.1f s)\n", seconds);
        } else {
            std::printf("    FAILED: %d failure%s (%.1f s)\n", report.Failures(),
                        report.Failures() == 1 ? "" : "s", seconds);
            ++failed;
        }
        std::fflush(stdout);
    }
    // One failed case does not stop the rest; it shows in the exit code at the end.
    return failed == 0 ? 0 : 1;
}
