// What the HUD costs the host, beside a peer that draws the same content through Dear ImGui's
// OpenGL2 backend in the same process, interleaved with it pass by pass:
// - steady passes of three views at three viewport sizes, drawing-thread CPU and wall;
// - the first pass after creation and the first with "Saving", and creation itself, as
//   multiples of a steady pass;
// - GL texture bytes and resident memory of one shader step by step, and of ten;
// - the first pass after each of ten changes of "HUD Scale", and the memory after them;
// - heap blocks per steady pass by the library that asked for them;
// - the cost of the first and the last thousand of 10,000 passes.
// A HUD pass costs (clear + pass + glFinish) less (clear + glFinish): llvmpipe rasterises at
// glFinish, so the pass's pixels are paid for in the pass that drew them.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <GL/gl.h>

#include "clocks.h"
#include "contenders.h"
#include "gl_memory.h"
#include "heap_counter.h"
#include "hud_properties.h"
#include "hud_rig.h"
#include "imgui_peer.h"
#include "instruction_count.h"
#include "progress.h"
#include "scale_changes.h"
#include "summary.h"

namespace {

using ORSDK2015::FBShader;

const double kMiB = 1024.0 * 1024.0;

// How much of each a run takes. A quick run measures the same things from fewer samples and
// leaves out the largest viewport and the 10,000 passes: a first look in under a minute.
struct Budget {
    int firstUseRounds; // the first meets the process cold
    int heapPasses;
    int steadyIterations; // 0: as many as a second of each takes
    bool largest;         // the 3840 x 2160 viewport
    bool tenThousand;     // the 10,000 passes
    int countedPasses;    // of each view, size and contender under callgrind; 0: none
};
const Budget kFull = {9, 200, 0, true, true, 10};
const Budget kQuick = {3, 50, 20, false, false, 0};
Budget gBudget = kFull;
// This program, which runs itself under callgrind to count instructions.
std::string gProgram;

// The HUD of a started host, or null with the benchmark marked as skipped.
FBShader* StartHud(benchmark::State& state, HudRig& rig) {
    FBShader* hud = rig.Ok() ? rig.CreateHud() : nullptr;
    if (!hud) {
        state.SkipWithError("the host could not start the HUD");
    }
    return hud;
}

Moment PeerPass(HudRig& rig, ImGuiPeer& peer) {
    Moment start = Now();
    rig.Clear();
    glFinish();
    const Moment bare = Since(start);
    start = Now();
    rig.Clear();
    peer.Draw();
    glFinish();
    const Moment whole = Since(start);
    return {whole.cpuUs - bare.cpuUs, whole.wallUs - bare.wallUs};
}

// Twenty passes of ours and of the peer in turns, so that first-use costs lie behind both.
void WarmUp(HudRig& rig, FBShader& hud, ImGuiPeer& peer) {
    for (int pass = 0; pass < 20; ++pass) {
        rig.MeasuredPass(hud);
        PeerPass(rig, peer);
    }
}

const Contender kContenders[] = {Contender::kOurs, Contender::kPeer, Contender::kFloor};

// Steady passes of ours, the peer and the floor in turns, each taking the lead in turn.
void Steady(benchmark::State& state, View view, Size size) {
    const std::string row =
        std::string("steady ") + SizeName(size.width, size.height) + " " + ViewName(view);
    Progress(row);
    HudRig rig(size.width, size.height);
    FBShader* hud = StartHud(state, rig);
    if (!hud) {
        return;
    }
    rig.Show(*hud, view);
    Contenders contenders(rig, *hud, 20);
    if (!contenders.FloorProblem().empty()) {
        state.SkipWithError(("no floor: " + contenders.FloorProblem()).c_str());
        rig.Destroy(hud);
        return;
    }
    std::vector<double> cpu[3], wall[3];
    int lead = 0;
    for (auto _ : state) {
        // All three draw the same frame: a playing view's texts change on every one.
        if (view == View::kPlaying) {
            rig.NextFrame();
        }
        for (int turn = 0; turn < 3; ++turn) {
            const int which = (lead + turn) % 3;
            const Moment moment = contenders.Measured(kContenders[which]);
            cpu[which].push_back(moment.cpuUs);
            wall[which].push_back(moment.wallUs);
        }
        lead = (lead + 1) % 3;
    }
    double cpuUs[3], wallUs[3];
    for (int which = 0; which < 3; ++which) {
        cpuUs[which] = Median(cpu[which]);
        wallUs[which] = Median(wall[which]);
        const std::string name = ContenderName(kContenders[which]);
        state.counters[name + "_cpu_us"] = cpuUs[which];
        state.counters[name + "_wall_us"] = wallUs[which];
    }
    RecordThree(row + " cpu us", cpuUs[0], cpuUs[1], cpuUs[2]);
    RecordThree(row + " wall us", wallUs[0], wallUs[1], wallUs[2]);
    const std::string gl = row + " gl a pass";
    Record(gl, "calls", double(contenders.Calls(Contender::kOurs).calls));
    Record(gl, "peer_calls", double(contenders.Calls(Contender::kPeer).calls));
    Record(gl, "draws", double(contenders.Calls(Contender::kOurs).draws));
    Record(gl, "peer_draws", double(contenders.Calls(Contender::kPeer).draws));
    const std::string pictures = row + " pixels off ours";
    Record(pictures, "peer", double(contenders.PeerOff().pixels));
    Record(pictures, "floor", double(contenders.FloorOff().pixels));
    if (contenders.PeerOff().pixels != 0 || contenders.FloorOff().pixels != 0) {
        Progress(row + ": the peer's picture differs from ours: " + Describe(contenders.PeerOff()) +
                 "; the floor's: " + Describe(contenders.FloorOff()));
    }
    rig.Destroy(hud);
}

double MedianCpuOfPasses(HudRig& rig, FBShader& hud, int passes) {
    std::vector<double> cpu;
    for (int pass = 0; pass < passes; ++pass) {
        cpu.push_back(rig.MeasuredPass(hud).cpuUs);
    }
    return Median(cpu);
}

// Creation, the first pass after it and the first pass with "Saving", each over a steady pass
// of the same view; the first round meets the driver cold, the later ones only a new shader.
void FirstUse(benchmark::State& state) {
    Progress("first use 1920x1080: creation and first passes");
    const Size size{1920, 1080};
    HudRig rig(size.width, size.height);
    if (!rig.Ok()) {
        state.SkipWithError("the host could not start the HUD");
        return;
    }
    std::vector<double> creation, first, firstSaving;
    double coldCreation = 0, coldFirst = 0, coldSaving = 0;
    for (auto _ : state) {
        for (int round = 0; round < gBudget.firstUseRounds; ++round) {
            const Moment start = Now();
            FBShader* hud = rig.CreateHud();
            const double created = Since(start).cpuUs;
            const double firstPass = rig.MeasuredPass(*hud).cpuUs;
            const double steady = MedianCpuOfPasses(rig, *hud, 30);
            hud_properties::Set(*hud, "Saving", "true");
            const double firstSavingPass = rig.MeasuredPass(*hud).cpuUs;
            const double steadySaving = MedianCpuOfPasses(rig, *hud, 30);
            rig.Destroy(hud);
            if (round == 0) {
                coldCreation = created / steady;
                coldFirst = firstPass / steady;
                coldSaving = firstSavingPass / steadySaving;
                continue;
            }
            creation.push_back(created / steady);
            first.push_back(firstPass / steady);
            firstSaving.push_back(firstSavingPass / steadySaving);
        }
    }
    const double creationRatio = Median(creation), firstRatio = Median(first),
                 savingRatio = Median(firstSaving);
    state.counters["creation_x_steady"] = creationRatio;
    state.counters["first_x_steady"] = firstRatio;
    state.counters["first_saving_x_steady"] = savingRatio;
    state.counters["cold_creation_x_steady"] = coldCreation;
    state.counters["cold_first_x_steady"] = coldFirst;
    state.counters["cold_first_saving_x_steady"] = coldSaving;
    Record("first use 1920x1080 (x steady)", "creation", creationRatio);
    Record("first use 1920x1080 (x steady)", "first", firstRatio);
    Record("first use 1920x1080 (x steady)", "first_saving", savingRatio);
    Record("first use, cold process (x steady)", "creation", coldCreation);
    Record("first use, cold process (x steady)", "first", coldFirst);
    Record("first use, cold process (x steady)", "first_saving", coldSaving);
}

// GL texture bytes and resident memory of one shader after each step, and of ten shaders that
// have each shown everything under the save veil.
void Memory(benchmark::State& state) {
    Progress("memory 1920x1080: one shader, then ten");
    const Size size{1920, 1080};
    HudRig rig(size.width, size.height);
    if (!rig.Ok()) {
        state.SkipWithError("the host could not start the HUD");
        return;
    }
    for (auto _ : state) {
        const std::set<unsigned int> before = gl_memory::TextureNames();
        const long long residentBefore = gl_memory::ResidentBytes();
        auto record = [&](const char* step) {
            const double gl = gl_memory::TextureBytesSince(before) / kMiB;
            const double resident = (gl_memory::ResidentBytes() - residentBefore) / kMiB;
            state.counters[std::string(step) + "_gl_mib"] = gl;
            state.counters[std::string(step) + "_rss_mib"] = resident;
            Record(std::string("memory MiB, one shader ") + step, "gl", gl);
            Record(std::string("memory MiB, one shader ") + step, "resident", resident);
        };
        FBShader* hud = rig.CreateHud();
        record("created");
        rig.MeasuredPass(*hud);
        record("default_pass");
        rig.Show(*hud, View::kEverything);
        rig.MeasuredPass(*hud);
        record("everything_pass");
        rig.Show(*hud, View::kVeiled);
        rig.MeasuredPass(*hud);
        record("veiled_pass");
        {
            const std::set<unsigned int> peerBefore = gl_memory::TextureNames();
            ImGuiPeer peer(*hud, size.width, size.height);
            PeerPass(rig, peer);
            const double peerGl = gl_memory::TextureBytesSince(peerBefore) / kMiB;
            state.counters["peer_gl_mib"] = peerGl;
            Record("memory MiB, one shader veiled_pass", "peer_gl", peerGl);
        }
        std::vector<FBShader*> more;
        for (int n = 1; n < 10; ++n) {
            more.push_back(rig.CreateHud());
            rig.Show(*more.back(), View::kVeiled);
        }
        // The host draws every shader of the scene in a pass.
        rig.Host().BeginFrame();
        rig.Host().DrawShaders();
        rig.Host().EndFrame();
        glFinish();
        record("ten_shaders");
        for (FBShader* shader : more) {
            rig.Destroy(shader);
        }
        rig.Destroy(hud);
    }
}

// The first pass after each of ten changes of "HUD Scale" (fonts rasterised at new sizes) over a
// steady pass at that scale, and GL texture bytes and resident memory after the first change
// and after the tenth: the fonts of the scales left behind are not kept.
void ScaleChange(benchmark::State& state) {
    Progress("scale changes 1920x1080 everything: ten scales");
    const Size size{1920, 1080};
    HudRig rig(size.width, size.height);
    const std::set<unsigned int> before = gl_memory::TextureNames();
    const long long residentBefore = gl_memory::ResidentBytes();
    FBShader* hud = StartHud(state, rig);
    if (!hud) {
        return;
    }
    rig.Show(*hud, View::kEverything);
    const double steadyAtOne = MedianCpuOfPasses(rig, *hud, 30);
    std::vector<double> first, ratio;
    double gl[2] = {}, resident[2] = {};
    for (auto _ : state) {
        for (int step = 0; step < 10; ++step) {
            hud_properties::Set(*hud, "HUD Scale", ScaleText(kScaleChanges[step]));
            const double firstPass = rig.MeasuredPass(*hud).cpuUs;
            first.push_back(firstPass);
            ratio.push_back(firstPass / MedianCpuOfPasses(rig, *hud, 20));
            if (step == 0 || step == 9) {
                gl[step / 9] = gl_memory::TextureBytesSince(before) / kMiB;
                resident[step / 9] = (gl_memory::ResidentBytes() - residentBefore) / kMiB;
            }
        }
    }
    const char* row = "scale change 1920x1080 everything";
    const double firstUs = Median(first), firstRatio = Median(ratio);
    state.counters["first_cpu_us"] = firstUs;
    state.counters["first_x_steady"] = firstRatio;
    state.counters["steady_at_1_cpu_us"] = steadyAtOne;
    Record(row, "first_us", firstUs);
    Record(row, "first_x_steady", firstRatio);
    Record(row, "steady_at_1_us", steadyAtOne);
    const char* const steps[2] = {"after 1 scale", "after 10 scales"};
    for (int at = 0; at < 2; ++at) {
        state.counters[std::string(at ? "ten" : "one") + "_scale_gl_mib"] = gl[at];
        state.counters[std::string(at ? "ten" : "one") + "_scale_rss_mib"] = resident[at];
        Record(std::string("memory MiB, one shader ") + steps[at], "gl", gl[at]);
        Record(std::string("memory MiB, one shader ") + steps[at], "resident", resident[at]);
    }
    rig.Destroy(hud);
}

// Heap blocks a steady pass takes, by who asked for them.
void Heap(benchmark::State& state, View view) {
    Progress(std::string("heap blocks 1920x1080 ") + ViewName(view));
    const Size size{1920, 1080};
    HudRig rig(size.width, size.height);
    FBShader* hud = StartHud(state, rig);
    if (!hud) {
        return;
    }
    rig.Show(*hud, view);
    ImGuiPeer peer(*hud, size.width, size.height);
    WarmUp(rig, *hud, peer);
    const int passes = gBudget.heapPasses;
    long blocks[heap_counter::kOwners] = {};
    long peerBlocks[heap_counter::kOwners] = {};
    for (auto _ : state) {
        heap_counter::Reset();
        for (int pass = 0; pass < passes; ++pass) {
            rig.Clear();
            heap_counter::Start();
            rig.Pass(*hud);
            heap_counter::Stop();
            glFinish();
        }
        for (int owner = 0; owner < heap_counter::kOwners; ++owner) {
            blocks[owner] = heap_counter::Blocks(heap_counter::Owner(owner));
        }
        heap_counter::Reset();
        for (int pass = 0; pass < passes; ++pass) {
            rig.Clear();
            heap_counter::Start();
            peer.Draw();
            heap_counter::Stop();
            glFinish();
        }
        for (int owner = 0; owner < heap_counter::kOwners; ++owner) {
            peerBlocks[owner] = heap_counter::Blocks(heap_counter::Owner(owner));
        }
    }
    const std::string row = std::string("heap blocks a pass, ") + ViewName(view);
    for (int owner = 0; owner < heap_counter::kOwners; ++owner) {
        const double perPass = double(blocks[owner]) / passes;
        const char* name = heap_counter::OwnerName(heap_counter::Owner(owner));
        state.counters[name] = perPass;
        Record(row, name, perPass);
    }
    // The peer's own code lives in this program: its blocks count as the host's.
    for (int owner = 0; owner < heap_counter::kOwners; ++owner) {
        const double perPass = double(peerBlocks[owner]) / passes;
        const std::string name =
            std::string("peer_") + heap_counter::OwnerName(heap_counter::Owner(owner));
        state.counters[name] = perPass;
        Record(row, name, perPass);
    }
    rig.Destroy(hud);
}

// 10,000 passes of everything under the veil, each beside a peer frame: the median of the
// first thousand against that of the last, ours and the peer's (a machine that slows down
// slows both).
void Flat(benchmark::State& state) {
    Progress("10,000 passes 640x360 veiled");
    const Size size{640, 360};
    HudRig rig(size.width, size.height);
    FBShader* hud = StartHud(state, rig);
    if (!hud) {
        return;
    }
    rig.Show(*hud, View::kVeiled);
    ImGuiPeer peer(*hud, size.width, size.height);
    rig.MeasuredPass(*hud);
    PeerPass(rig, peer);
    std::vector<double> oursFirst, oursLast, peerFirst, peerLast;
    for (std::vector<double>* samples : {&oursFirst, &oursLast, &peerFirst, &peerLast}) {
        samples->reserve(1000);
    }
    long long residentAt1000 = 0, residentAt5500 = 0;
    for (auto _ : state) {
        for (int pass = 0; pass < 10000; ++pass) {
            const double ours = rig.MeasuredPass(*hud).cpuUs;
            const double theirs = PeerPass(rig, peer).cpuUs;
            if (pass < 1000) {
                oursFirst.push_back(ours);
                peerFirst.push_back(theirs);
            } else if (pass >= 9000) {
                oursLast.push_back(ours);
                peerLast.push_back(theirs);
            }
            if (pass == 999) {
                residentAt1000 = gl_memory::ResidentBytes();
            } else if (pass == 5499) {
                residentAt5500 = gl_memory::ResidentBytes();
            }
        }
    }
    const double first = Median(oursFirst), last = Median(oursLast);
    const double peerRatio = Median(peerLast) / Median(peerFirst);
    // Resident memory gained in each half after the first thousand: pages touched late show in
    // the first half only, a leak in both.
    const double growth = (residentAt5500 - residentAt1000) / 1024.0;
    const double laterGrowth = (gl_memory::ResidentBytes() - residentAt5500) / 1024.0;
    state.counters["first_1000_cpu_us"] = first;
    state.counters["last_1000_cpu_us"] = last;
    state.counters["last_over_first"] = last / first;
    state.counters["peer_last_over_first"] = peerRatio;
    state.counters["rss_growth_kib"] = growth;
    state.counters["later_rss_growth_kib"] = laterGrowth;
    const char* row = "10,000 passes 640x360 veiled";
    Record(row, "first_1000_us", first);
    Record(row, "last_1000_us", last);
    Record(row, "ratio", last / first);
    Record(row, "peer_ratio", peerRatio);
    Record(row, "rss_growth_kib", growth);
    Record(row, "later_rss_growth_kib", laterGrowth);
    rig.Destroy(hud);
}

// Instructions a steady pass of every view and size, from this program run under callgrind.
void Instructions(benchmark::State& state) {
    Progress(std::string("instructions under callgrind, ") + std::to_string(gBudget.countedPasses) +
             " passes of each view and size" + (gBudget.largest ? "" : " but 3840x2160"));
    for (auto _ : state) {
        std::string error;
        if (!instruction_count::Record(gProgram, gBudget.countedPasses, gBudget.largest, &error)) {
            state.SkipWithError(error.c_str());
        }
    }
}

void RegisterAll() {
    // First, so that its first round meets the process cold.
    benchmark::RegisterBenchmark("first_use/1920x1080", FirstUse)->Iterations(1);
    for (const Size& size : kSizes) {
        if (size.width > 1920 && !gBudget.largest) {
            continue;
        }
        for (View view : kViews) {
            const std::string name =
                std::string("steady/") + ViewName(view) + "/" + SizeName(size.width, size.height);
            benchmark::internal::Benchmark* steady =
                benchmark::RegisterBenchmark(name.c_str(), Steady, view, size);
            steady->Unit(benchmark::kMicrosecond);
            // A fixed count runs it once; a minimum time has it run again to find its count.
            if (gBudget.steadyIterations > 0) {
                steady->Iterations(gBudget.steadyIterations);
            } else {
                steady->MinTime(1.0);
            }
        }
    }
    benchmark::RegisterBenchmark("memory/1920x1080", Memory)->Iterations(1);
    benchmark::RegisterBenchmark("scale_change/1920x1080", ScaleChange)->Iterations(1);
    for (View view : kViews) {
        benchmark::RegisterBenchmark((std::string("heap/") + ViewName(view)).c_str(), Heap, view)
            ->Iterations(1);
    }
    if (gBudget.tenThousand) {
        benchmark::RegisterBenchmark("flat/10000_passes", Flat)->Iterations(1);
    }
    if (gBudget.countedPasses > 0) {
        benchmark::RegisterBenchmark("instructions", Instructions)->Iterations(1);
    }
}

const char kUsage[] =
    "usage: zrhud-bench [--quick] [Google Benchmark's --benchmark_... options]\n"
    "       zrhud-bench --count-instructions=PASSES [--count-largest]\n"
    "  Draws the HUD beside its peer (Dear ImGui's OpenGL2 backend) and its floor (the HUD's\n"
    "  own vertices replayed with one draw) and prints Google Benchmark's report, then the\n"
    "  short table. Progress goes to stderr.\n"
    "  --quick   a first look in under a minute: the same figures from fewer passes,\n"
    "            without 3840x2160, the 10,000 passes and the instructions\n"
    "  --count-instructions=PASSES   the counting child the instructions benchmark runs\n"
    "            under valgrind --tool=callgrind --collect-atstart=no: PASSES steady passes\n"
    "            of each view, size (3840x2160 with --count-largest) and contender\n";

} // namespace

int main(int argc, char** argv) {
    // Our own options come out before Google Benchmark sees the rest.
    bool quick = false;
    bool help = false;
    int countedPasses = 0;
    bool countLargest = false;
    const std::string countOption = "--count-instructions=";
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--quick") {
            quick = true;
        } else if (argument.rfind(countOption, 0) == 0) {
            countedPasses = std::atoi(argument.c_str() + countOption.size());
            if (countedPasses <= 0) {
                std::fprintf(stderr, "zrhud-bench: %s wants a number of passes\n%s",
                             argument.c_str(), kUsage);
                return 2;
            }
        } else if (argument == "--count-largest") {
            countLargest = true;
        } else {
            help = help || argument == "--help" || argument == "-h";
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    if (countedPasses > 0 && !help) {
        return instruction_count::CountUnderCallgrind(countedPasses, countLargest);
    }
    gProgram = std::filesystem::read_symlink("/proc/self/exe").string();
    if (help) {
        std::printf("%s\nGoogle Benchmark's options:\n", kUsage);
        std::fflush(stdout);
    }
    benchmark::Initialize(&argc, argv); // prints its options and exits for --help
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        std::fprintf(stderr, "%s", kUsage);
        return 2;
    }
    gBudget = quick ? kQuick : kFull;
    heap_counter::Prepare();
    RegisterAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintSummary(quick
                     ? "(--quick: fewer passes; 3840x2160, the 10,000 passes and the instructions "
                       "left out)"
                     : "");
    return 0;
}
