// load-unload: the library loaded and unloaded again and again, as a host does when the user
// reloads plug-ins, with a shader made and drawn in between.

#include <cstdio>

#include "allocation_counter.h"
#include "cases.h"
#include "random_values.h"
#include "validator_host.h"

namespace validator {

namespace {

// Allowed growth after the first cycles have filled the driver's and Qt's caches.
const double kResidentGrowthMiB = 16.0;
const long kLiveBlockGrowth = 64;

std::string Figures(const std::string& when, double resident, long live) {
    char line[160];
    std::snprintf(line, sizeof(line), "%s: resident memory %.1f MiB, live heap blocks %ld",
                  when.c_str(), resident, live);
    return line;
}

} // namespace

void LoadUnload(const Run& run, Report& report) {
    Random random(run.seed);
    auto host = StartHost(64, 64, hostkit::DefaultPluginPath(), report);
    if (!host) {
        return;
    }
    const int cycles = run.Count(12, 100);
    const int warm = 4;
    double residentWarm = 0;
    long liveWarm = 0;
    for (int cycle = 0; cycle < cycles; ++cycle) {
        ORSDK2015::FBShader* shader = host->CreateShader();
        if (!shader) {
            report.Fail("cycle " + std::to_string(cycle) + ": the shader was not made");
            return;
        }
        // Passes draw glyphs into the fonts' atlases, which the shader's end must free.
        for (int pass = 1 + random.Below(3); pass > 0; --pass) {
            host->DrawPass();
        }
        host->DestroyShader(shader);
        host->Plugin().Unload();
        std::string error;
        if (!host->Plugin().Load(hostkit::DefaultPluginPath(), &error)) {
            report.Fail("cycle " + std::to_string(cycle) + ": the library does not load: " + error);
            return;
        }
        if (cycle + 1 == warm) {
            residentWarm = ResidentMiB();
            liveWarm = testing_support::LiveAllocations();
        }
    }
    const double resident = ResidentMiB();
    const long live = testing_support::LiveAllocations();
    report.Figure(std::to_string(cycles) + " cycles");
    report.Figure(Figures("after " + std::to_string(warm), residentWarm, liveWarm));
    report.Figure(Figures("after all", resident, live));
#ifndef __SANITIZE_ADDRESS__
    // (AddressSanitizer holds freed memory back in quarantine: there the figure only grows.)
    if (resident - residentWarm > kResidentGrowthMiB) {
        report.Fail("resident memory grew by more than 16 MiB");
    }
#endif
    if (live - liveWarm > kLiveBlockGrowth) {
        report.Fail("live heap blocks grew by " + std::to_string(live - liveWarm));
    }
}

} // namespace validator
