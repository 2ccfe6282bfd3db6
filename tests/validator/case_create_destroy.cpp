// create-destroy: shaders made and destroyed in random order, several alive at once, passes
// drawn between; then creations that fail because the bundle lacks a face.

#include <vector>

#include "allocation_counter.h"
#include "cases.h"
#include "gl_state.h"
#include "random_values.h"
#include "validator_host.h"

namespace validator {

namespace {

// At this many alive the loop in MakeAndDestroy can no longer make, so it has to destroy.
const int kMostAlive = 4;
// Growth of exactly this many blocks still passes, since the check is strictly greater.
const long kLiveBlockGrowth = 64;

void MakeAndDestroy(const Run& run, Report& report, Random& random) {
    auto host = StartHost(128, 128, hostkit::DefaultPluginPath(), report);
    if (!host) {
        return;
    }
    const int creations = run.Count(60, 1000);
    std::vector<ORSDK2015::FBShader*> alive;
    int made = 0, destroyed = 0, passes = 0;
    long liveWarm = -1;
    while (made < creations || !alive.empty()) {
        const bool make = made < creations &&
                          (alive.empty() || (alive.size() < kMostAlive && random.Chance(0.55)));
        if (make) {
            ORSDK2015::FBShader* shader = host->CreateShader();
            if (!shader) {
                report.Fail("creation " + std::to_string(made) + " failed");
                return;
            }
            alive.push_back(shader);
            ++made;
        } else {
            const int which = random.Below(static_cast<int>(alive.size()));
            host->DestroyShader(alive[which]);
            alive.erase(alive.begin() + which);
            ++destroyed;
        }
        for (int pass = random.Below(3); pass > 0; --pass) {
            host->DrawPass();
            ++passes;
        }
        // The driver and Qt fill caches of their own over the first shaders and passes: the
        // count is taken once half the shaders have come and gone.
        if (liveWarm < 0 && made >= creations / 2 && alive.empty()) {
            liveWarm = testing_support::LiveAllocations();
        }
    }
    host->DrawPass();
    const long live = testing_support::LiveAllocations();
    report.Figure(std::to_string(made) + " shaders made, " + std::to_string(destroyed) +
                  " destroyed, " + std::to_string(passes) + " passes between");
    if (liveWarm >= 0) {
        report.Figure("live heap blocks with no shader: " + std::to_string(liveWarm) + " -> " +
                      std::to_string(live));
        if (live - liveWarm > kLiveBlockGrowth) {
            report.Fail("live heap blocks grew by " + std::to_string(live - liveWarm));
        }
    }
}

// The creator's failure leaves nothing behind: no block, no GL state, no shader.
void FailToMake(const Run& run, Report& report) {
    auto host = StartHost(64, 64, NoArialPluginPath(), report);
    if (!host) {
        return;
    }
    const int attempts = run.Count(20, 200);
    long liveWarm = -1;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        host->Context().MakeCurrent();
        const testing_support::GlState before = testing_support::CaptureGlState();
        const long liveBefore = testing_support::LiveAllocations();
        ORSDK2015::FBShader* shader = host->CreateShader();
        const long liveAfter = testing_support::LiveAllocations();
        const std::string changed =
            testing_support::Differences(before, testing_support::CaptureGlState());
        if (shader) {
            report.Fail("a shader was made without its Arial face");
            host->DestroyShader(shader);
            return;
        }
        if (!changed.empty()) {
            report.Fail("a failed creation changed GL state: " + changed);
        }
        if (attempt == 0) {
            liveWarm = liveAfter;
        } else if (liveAfter != liveBefore) {
            report.Fail("failed creation " + std::to_string(attempt) + " kept " +
                        std::to_string(liveAfter - liveBefore) + " heap blocks");
        }
        host->DrawPass();
    }
    report.Figure(std::to_string(attempts) + " creations refused for the missing face; live " +
                  "heap blocks " + std::to_string(liveWarm) + " -> " +
                  std::to_string(testing_support::LiveAllocations()));
}

} // namespace

void CreateDestroy(const Run& run, Report& report) {
    Random random(run.seed);
    MakeAndDestroy(run, report, random);
    FailToMake(run, report);
}

} // namespace validator
