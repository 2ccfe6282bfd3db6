// host-state: shaders made and drawn over the GL state a host's viewer may leave behind, one
// hostile state at a time and then seeded combinations of them, each at the four moments that
// matter (the shader made and drawn under it; made over the host's own state and drawn under
// it; made under it and drawn over the host's own; new glyphs met under it and then drawn over
// the host's own), on a plain, a multisampled and an sRGB viewer. The HUD's pixels must be
// those a plain viewer shows over the host's own state, and the GL state (errors included) and
// depth buffer after each creation and pass those before them.

#include <string>
#include <vector>

#include <hostkit/framebuffer.h>

#include "cases.h"
#include "hostile_states.h"
#include "hud_frames.h"
#include "random_values.h"
#include "validator_host.h"

namespace validator {

using namespace testing_support;

namespace {

const int kWidth = 640;
const int kHeight = 360;

struct Viewer {
    const char* name;
    hostkit::FramebufferFormat format;
    // Creation and uploads do not depend on the framebuffer: only the plain viewer takes the
    // moments that draw clean.
    bool everyMoment;
};

const Viewer kViewers[] = {{"a plain viewer", {0, false}, true},
                           {"a multisampled viewer", {4, false}, false},
                           {"an sRGB viewer", {0, true}, false}};

// The frames' failures so far, to the report.
void Forward(std::vector<std::string>* failures, Report& report) {
    for (const std::string& failure : *failures) {
        report.Fail(failure);
    }
    failures->clear();
}

} // namespace

void HostState(const Run& run, Report& report) {
    Random random(run.seed);
    hostkit::Framebuffer references[2];
    int drawn = 0;
    for (const Viewer& viewer : kViewers) {
        auto host = StartHost(kWidth, kHeight, hostkit::DefaultPluginPath(), report, viewer.format);
        if (!host) {
            return;
        }
        const HostObjects objects = MakeHostObjects();
        std::vector<std::string> failures;
        HudFrames frames(*host, objects, &failures);
        const std::vector<int> clean;
        // The host's own state: on the plain viewer the references, on the others the same.
        for (int later = 0; later < 2; ++later) {
            ORSDK2015::FBShader* hud = nullptr;
            const std::string name = std::string("the host's own state on ") + viewer.name;
            if (later) {
                frames.Frame(clean, clean, &hud, false, name);
            }
            const hostkit::Framebuffer own = frames.Frame(clean, clean, &hud, later, name);
            host->DestroyShader(hud);
            if (&viewer == &kViewers[0]) {
                references[later] = own;
            } else {
                frames.Compare(own, references[later], name);
            }
            Forward(&failures, report);
        }
        const int moments = viewer.everyMoment ? 4 : 2;
        for (int i = 0; i < static_cast<int>(HostileStates().size()); ++i) {
            for (int moment = 0; moment < moments; ++moment) {
                frames.Through(static_cast<Moment>(moment), {i}, references,
                               Names({i}) + " on " + viewer.name);
                Forward(&failures, report);
                ++drawn;
            }
        }
        for (int combination = run.Count(viewer.everyMoment ? 8 : 3, 150); combination > 0;
             --combination) {
            std::vector<int> hostile;
            for (int n = 2 + random.Below(3); n > 0; --n) {
                hostile.push_back(random.Below(static_cast<int>(HostileStates().size())));
            }
            const Moment moment = static_cast<Moment>(random.Below(moments));
            frames.Through(moment, hostile, references, Names(hostile) + " on " + viewer.name);
            Forward(&failures, report);
            ++drawn;
        }
        DeleteHostObjects(objects);
    }
    report.Figure(std::to_string(HostileStates().size()) + " hostile states, " +
                  std::to_string(drawn) + " shaders through the moments over them and their " +
                  "combinations, on three viewers");
}

} // namespace validator
