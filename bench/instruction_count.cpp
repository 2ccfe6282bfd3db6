#include "instruction_count.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <vector>

#include <GL/gl.h>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <valgrind/callgrind.h>

#include "contenders.h"
#include "hud_properties.h"
#include "progress.h"
#include "scale_changes.h"
#include "summary.h"

namespace instruction_count {
namespace {

const char* const kBare = "bare";
const char* const kScaleChange = "1920x1080 everything scale change";

std::string Label(const Size& size, View view, const char* who) {
    return SizeName(size.width, size.height) + " " + ViewName(view) + " " + who;
}

// Collects the drawing thread's instructions over passes passes of draw (after a clear and
// before glFinish), then dumps them under label.
template <typename DrawOnce>
void Count(HudRig& rig, View view, int passes, const std::string& label, DrawOnce drawOnce) {
    // Collection is off at the start (--collect-atstart=no), so the first toggle of a pass turns
    // it on and the second off. The toggles must stay paired: an odd one would count the work
    // between passes instead. NextFrame lies outside them, so moving a playing view on costs
    // nothing here.
    for (int pass = 0; pass < passes; ++pass) {
        if (view == View::kPlaying) {
            rig.NextFrame();
        }
        CALLGRIND_TOGGLE_COLLECT;
        rig.Clear();
        drawOnce();
        glFinish();
        CALLGRIND_TOGGLE_COLLECT;
    }
    // The dump also zeroes callgrind's counters, so the next label starts from nothing.
    CALLGRIND_DUMP_STATS_AT(label.c_str());
}

// The first pass after each of the ten changes of scale, collected together.
void CountScaleChanges(HudRig& rig, ORSDK2015::FBShader& hud) {
    for (double scale : kScaleChanges) {
        hud_properties::Set(hud, "HUD Scale", ScaleText(scale));
        CALLGRIND_TOGGLE_COLLECT;
        rig.Clear();
        rig.Pass(hud);
        glFinish();
        CALLGRIND_TOGGLE_COLLECT;
    }
    CALLGRIND_DUMP_STATS_AT(kScaleChange);
}

// Reads one dump of the drawing thread: its label and its total of instructions.
bool ReadDump(const std::string& path, std::string* label, double* instructions) {
    // Searching with rfind from position 0 tests whether a line starts with the text. A total such
    // as "totals: 5000" is read from just after its first space.
    std::ifstream file(path);
    const std::string trigger = "desc: Trigger: Client Request: ";
    std::string line;
    bool found = false;
    while (std::getline(file, line)) {
        if (line.rfind(trigger, 0) == 0) {
            *label = line.substr(trigger.size());
        } else if (line.rfind("totals: ", 0) == 0 || line.rfind("summary: ", 0) == 0) {
            *instructions = std::atof(line.c_str() + line.find(' ') + 1);
            found = true;
        }
    }
    // A dump that no client request triggered has no label and is turned down here.
    return found && !label->empty();
}

} // namespace

int CountUnderCallgrind(int passes, bool largest) {
    for (const Size& size : kSizes) {
        if (size.width > 1920 && !largest) {
            continue;
        }
        // One host a size: a new GL context has the driver compile its programs again, which
        // under callgrind takes longer than the counting.
        HudRig rig(size.width, size.height);
        for (View view : kViews) {
            ORSDK2015::FBShader* hud = rig.Ok() ? rig.CreateHud() : nullptr;
            if (!hud) {
                std::fprintf(stderr, "zrhud-bench: the host could not start the HUD\n");
                return 1;
            }
            rig.Show(*hud, view);
            {
                Contenders contenders(rig, *hud, 5);
                Count(rig, view, passes, Label(size, view, kBare), [] {});
                for (Contender contender :
                     {Contender::kOurs, Contender::kPeer, Contender::kFloor}) {
                    Count(rig, view, passes, Label(size, view, ContenderName(contender)),
                          [&] { contenders.Draw(contender); });
                }
            }
            if (size.width == 1920 && view == View::kEverything) {
                CountScaleChanges(rig, *hud);
            }
            rig.Destroy(hud);
        }
    }
    return 0;
}

bool Record(const std::string& program, int passes, bool largest, std::string* error) {
    QTemporaryDir dir;
    if (!dir.isValid()) {
        *error = "no temporary folder";
        return false;
    }
    const QString out = dir.filePath("callgrind.out");
    QStringList arguments = {"--tool=callgrind",
                             "--collect-atstart=no",
                             "--separate-threads=yes",
                             "--callgrind-out-file=" + out,
                             QString::fromStdString(program),
                             "--count-instructions=" + QString::number(passes)};
    if (largest) {
        arguments << "--count-largest";
    }
    QProcess valgrind;
    valgrind.setProcessChannelMode(QProcess::MergedChannels);
    valgrind.setStandardOutputFile(dir.filePath("log"));
    valgrind.start("valgrind", arguments);
    if (!valgrind.waitForStarted()) {
        *error = "valgrind does not start (the Debian package valgrind)";
        return false;
    }
    valgrind.waitForFinished(-1);
    if (valgrind.exitStatus() != QProcess::NormalExit || valgrind.exitCode() != 0) {
        std::ifstream log(dir.filePath("log").toStdString());
        *error = "valgrind failed: " + std::string(std::istreambuf_iterator<char>(log), {});
        return false;
    }
    // The drawing thread is the first; the rasteriser's threads collect nothing.
    std::map<std::string, double> perPass;
    for (const QString& name : QDir(dir.path()).entryList({"callgrind.out.*-01"}, QDir::Files)) {
        std::string label;
        double instructions = 0;
        if (ReadDump(dir.filePath(name).toStdString(), &label, &instructions)) {
            perPass[label] = instructions / passes;
        }
    }
    for (const Size& size : kSizes) {
        if (size.width > 1920 && !largest) {
            continue;
        }
        for (View view : kViews) {
            const double bare = perPass[Label(size, view, kBare)];
            double k[3];
            int which = 0;
            for (Contender contender : {Contender::kOurs, Contender::kPeer, Contender::kFloor}) {
                const auto found = perPass.find(Label(size, view, ContenderName(contender)));
                if (found == perPass.end()) {
                    *error = "callgrind left no count for " + Label(size, view, "");
                    return false;
                }
                k[which++] = (found->second - bare) / 1000.0;
            }
            RecordThree(std::string("steady ") + SizeName(size.width, size.height) + " " +
                            ViewName(view) + " instructions k",
                        k[0], k[1], k[2]);
            if (size.width == 1920 && view == View::kEverything) {
                const auto found = perPass.find(kScaleChange);
                if (found == perPass.end()) {
                    *error = std::string("callgrind left no count for ") + kScaleChange;
                    return false;
                }
                // Ten passes in the one count, which perPass divided by passes.
                const double firstK = (found->second * passes / 10.0 - bare) / 1000.0;
                ::Record("scale change 1920x1080 everything", "first_instructions_k", firstK);
                ::Record("scale change 1920x1080 everything", "first_x_steady_instructions",
                         firstK / k[0]);
            }
        }
    }
    return true;
}

} // namespace instruction_count
