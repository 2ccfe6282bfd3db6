// What the HUD costs the host on every redraw: the overlay pass and the frame-timing callback.
// The pass benchmarks also report the heap blocks allocated per pass ("allocs"): in the steady
// state these are the host's transport wrappers the pass builds (three FBPlayerControl), and
// now and then the driver's.

#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <hostkit/host.h>
#include <hostkit/property_text.h>

#include "allocation_counter.h"
#include "zrhudshader_shader.h"

namespace {

struct Setting {
    const char* name;
    const char* value;
};

// Every item, the reticle, the timeline with four markers, the save veil and a recording.
const Setting kEverything[] = {
    {"Show Camera Name", "true"}, {"Show Interoccular", "true"}, {"Show Convergence", "true"},
    {"Show Slate", "true"},       {"Show FPS", "true"},          {"Show Value 1", "true"},
    {"Show Value 2", "true"},     {"Show Reticle", "true"},      {"Saving", "true"},
    {"Show Marker 1", "true"},    {"Marker 1 Name", "ACTION"},   {"Marker 1 Frame", "30"},
    {"Show Marker 2", "true"},    {"Marker 2 Name", "JUMP"},     {"Marker 2 Frame", "90"},
    {"Show Marker 3", "true"},    {"Marker 3 Name", "LAND"},     {"Marker 3 Frame", "150"},
    {"Show Marker 4", "true"},    {"Marker 4 Name", "CUT"},      {"Marker 4 Frame", "240"},
};

class HudBench {
public:
    explicit HudBench(bool everything) {
        hostkit::HostOptions options;
        options.drawScene = false;
        host.reset(new hostkit::Host(options));
        std::string error;
        if (!host->Start(hostkit::DefaultPluginPath(), &error)) {
            ok = false;
            return;
        }
        hud = static_cast<ZRHUDShader*>(host->CreateShader());
        ok = hud != nullptr;
        if (ok && everything) {
            for (const Setting& setting : kEverything) {
                std::string ignored;
                hostkit::SetPropertyFromText(*hud->PropertyList.Find(setting.name), setting.value,
                                             &ignored);
            }
            host->SetRecording(true);
            host->SetPlaying(true);
            hud->BloopLightDuration = 0x7fffffff; // keep the flash on for every pass
        }
        host->SetFrame(120);
        // Glyphs are made on first use; measure the steady state.
        host->DrawPass();
    }

    std::unique_ptr<hostkit::Host> host;
    ZRHUDShader* hud = nullptr;
    bool ok = true;
};

void HudPass(benchmark::State& state, bool everything, bool finish) {
    HudBench bench(everything);
    if (!bench.ok) {
        state.SkipWithError("the host could not start the HUD");
        return;
    }
    FBRenderOptions options;
    FBShaderModelInfo info(bench.hud, bench.host->HudModel());
    long allocations = 0;
    for (auto _ : state) {
        const long before = testing_support::TotalAllocations();
        bench.hud->ShadeModel(&options, &info, kFBPassPostRender);
        allocations += testing_support::TotalAllocations() - before;
        if (finish) {
            glFinish();
        }
    }
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

void BM_DefaultHudPass(benchmark::State& state) {
    HudPass(state, false, false);
}
void BM_FullHudPass(benchmark::State& state) {
    HudPass(state, true, false);
}
void BM_FullHudPassRasterised(benchmark::State& state) {
    HudPass(state, true, true);
}

void BM_FrameTimingCallback(benchmark::State& state) {
    HudBench bench(false);
    if (!bench.ok) {
        state.SkipWithError("the host could not start the HUD");
        return;
    }
    long long ms = 3600000;
    for (auto _ : state) {
        fbhost::SetSystemTime(FBTime(ms * (FBTime::kTicksPerSecond / 1000)));
        fbhost::RaiseRenderingPipeline(kFBGlobalEvalCallbackAfterRender);
        ms += 40;
    }
}

BENCHMARK(BM_DefaultHudPass)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullHudPass)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullHudPassRasterised)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameTimingCallback)->Unit(benchmark::kNanosecond);

} // namespace

BENCHMARK_MAIN();
