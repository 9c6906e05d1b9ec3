// The game started for real on the built sample game: the time from starting the process to the first
// frame it shows, its memory at that frame (the resident set, and the anonymous memory apart from what
// the GL driver's libraries hold in their own mappings) and the threads it runs once it idles.
//
// Each iteration starts this program again as a child (so that loading the libraries counts), which
// runs the game's own start-up and frame loop until a frame has been shown and reports back through a
// pipe. Without SDL_VIDEODRIVER the child uses the offscreen driver; set it (x11, under Xvfb) to measure
// on a window system.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/HiddenGame.h"
#include "bench/ProcessProbe.h"
#include "bench/ShortMode.h"
#include "engine/app/MainFrame.h"
#include "engine/app/QuelmarApp.h"
#include "engine/media/drawing/DirectXGraphics.h"
#include "engine/platform/EventLoop.h"
#include "engine/platform/GraphicsDevice.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kChildFlag = "--startup-child";
// How long the child idles after its first frame before it counts its threads and its processor time
// (the child takes the length as its second argument, 0 to end at the first frame for a profiler).
constexpr const char* kIdleMilliseconds = "2000";

// The child: the game's start-up and frame loop, as CQuelmarApp::Run has them, until a frame is shown.
int RunChild(uint64_t startedAt, int reportFd, uint64_t idleNanoseconds) {
    // Up to here: starting the process, loading the program's libraries, their static constructors.
    const uint64_t mainAt = Bench::MonotonicNanoseconds();
    FILE* report = fdopen(reportFd, "w");
    if (report == nullptr) return 2;
    CQuelmarApp app;
    app.m_executablePath = QUELMAR_GAME_PROGRAM;
    if (!app.InitInstance() || app.m_pMainWnd == nullptr) {
        std::fprintf(report, "failed\n");
        return 1;
    }
    // The window system, the window with the GL driver loaded for it, the GL context and the engine.
    const uint64_t initializedAt = Bench::MonotonicNanoseconds();
    Platform::EventLoop loop(app.m_pMainWnd->GetWindow().Id());
    app.m_pMainWnd->SetEventLoop(&loop);
    const auto shown = [] {
        const Drawing::DirectXGraphics* graphics = Drawing::DirectXGraphics::instance;
        return graphics != nullptr && graphics->m_pDevice != nullptr &&
               graphics->m_pDevice->GetStats().framesShown > 0;
    };
    const auto idleStep = [&] {
        loop.RunOnce(app);
        usleep(static_cast<useconds_t>(app.IdleWaitMilliseconds()) * 1000u);
    };
    while (loop.IsRunning() && !shown()) idleStep();
    const double firstFrameMs = static_cast<double>(Bench::MonotonicNanoseconds() - startedAt) / 1e6;
    // Processor time of all threads (the GL driver's included) until then.
    const double startProcessorMs = Bench::ProcessorSeconds() * 1000.0;
    const Bench::Memory memory = Bench::ReadMemory();

    const double processorBefore = Bench::ProcessorSeconds();
    const Platform::GraphicsDevice::Stats before = Drawing::DirectXGraphics::instance->m_pDevice->GetStats();
    const uint64_t idleFrom = Bench::MonotonicNanoseconds();
    while (loop.IsRunning() && Bench::MonotonicNanoseconds() - idleFrom < idleNanoseconds) idleStep();
    const double idleSeconds = static_cast<double>(Bench::MonotonicNanoseconds() - idleFrom) / 1e9;
    const double idlePercent =
        idleSeconds > 0 ? 100.0 * (Bench::ProcessorSeconds() - processorBefore) / idleSeconds : 0.0;
    const Platform::GraphicsDevice::Stats after = Drawing::DirectXGraphics::instance->m_pDevice->GetStats();
    const uint64_t unchanged = after.framesUnchanged - before.framesUnchanged;
    const uint64_t frames = unchanged + after.framesShown - before.framesShown;
    const double unchangedPercent = frames > 0 ? 100.0 * static_cast<double>(unchanged) / frames : 0.0;
    std::string names;
    const int threads = Bench::CountThreads(&names);
    const auto milliseconds = [](uint64_t from, uint64_t to) { return static_cast<double>(to - from) / 1e6; };
    std::fprintf(report, "%.3f %.3f %.3f %.3f %ld %ld %ld %d %.2f %.2f %s\n", firstFrameMs,
                 milliseconds(startedAt, mainAt), milliseconds(mainAt, initializedAt), startProcessorMs,
                 memory.rssKb, memory.anonymousKb, memory.driverAnonymousKb, threads, idlePercent,
                 unchangedPercent, names.c_str());
    std::fclose(report);

    app.m_pMainWnd->AllowCloseAndClose();
    for (int i = 0; i < 10 && loop.IsRunning(); ++i) loop.RunOnce(app);
    app.m_pMainWnd->SetEventLoop(nullptr);
    return app.ExitInstance();
}

struct ChildReport {
    bool ok = false;
    double firstFrameMs = 0;
    double toMainMs = 0;
    double initInstanceMs = 0;
    double startProcessorMs = 0;
    long rssKb = 0, anonymousKb = 0, driverAnonymousKb = 0;
    int threads = 0;
    double idlePercent = 0;
    double unchangedPercent = 0;
    std::string threadNames;
};

// Starts the child with the player's folders in `folder` and waits for its report.
ChildReport StartChild(const fs::path& folder) {
    ChildReport result;
    std::vector<std::string> variables = Bench::HeadlessDriverVariables();
    variables.push_back("XDG_DATA_HOME=" + folder.string());
    variables.push_back("XDG_RUNTIME_DIR=" + folder.string());
    const std::string started = std::to_string(Bench::MonotonicNanoseconds());
    const std::string text =
        Bench::RunChildForReport(Bench::SelfPath(), {kChildFlag, started, kIdleMilliseconds}, variables);
    char names[256] = {};
    result.ok =
        std::sscanf(text.c_str(), "%lf %lf %lf %lf %ld %ld %ld %d %lf %lf %255s", &result.firstFrameMs,
                    &result.toMainMs, &result.initInstanceMs, &result.startProcessorMs, &result.rssKb,
                    &result.anonymousKb, &result.driverAnonymousKb, &result.threads, &result.idlePercent,
                    &result.unchangedPercent, names) >= 10;
    result.threadNames = names;
    return result;
}

void StartToFirstFrame(benchmark::State& state) {
    double toMain = 0, initInstance = 0, firstFrames = 0;
    double processor = 0, rss = 0, anonymous = 0, driverAnonymous = 0, threads = 0, idle = 0, unchanged = 0;
    std::string threadNames;
    for (auto _ : state) {
        const fs::path folder = Bench::MakeTemporaryFolder("startup-bench");
        const ChildReport report = StartChild(folder);
        std::error_code ignored;
        fs::remove_all(folder, ignored);
        if (!report.ok) {
            state.SkipWithError("the game did not show a frame");
            return;
        }
        state.SetIterationTime(report.firstFrameMs / 1000.0);
        processor += report.startProcessorMs;
        toMain += report.toMainMs;
        initInstance += report.initInstanceMs;
        firstFrames += report.firstFrameMs - report.toMainMs - report.initInstanceMs;
        rss += static_cast<double>(report.rssKb);
        anonymous += static_cast<double>(report.anonymousKb);
        driverAnonymous += static_cast<double>(report.driverAnonymousKb);
        threads += report.threads;
        idle += report.idlePercent;
        unchanged += report.unchangedPercent;
        threadNames = report.threadNames;
    }
    const auto average = benchmark::Counter::kAvgIterations;
    state.counters["cpu_to_first_frame_ms"] = benchmark::Counter(processor, average);
    // Where the time to the first frame went: to main (the libraries loaded), the application's
    // start-up, and the frames until one was shown (the first scene's start and its drawing).
    state.counters["to_main_ms"] = benchmark::Counter(toMain, average);
    state.counters["init_instance_ms"] = benchmark::Counter(initInstance, average);
    state.counters["first_frames_ms"] = benchmark::Counter(firstFrames, average);
    state.counters["rss_MB"] = benchmark::Counter(rss / 1024.0, average);
    state.counters["anon_MB"] = benchmark::Counter(anonymous / 1024.0, average);
    state.counters["anon_driver_libs_MB"] = benchmark::Counter(driverAnonymous / 1024.0, average);
    state.counters["anon_outside_driver_libs_MB"] =
        benchmark::Counter((anonymous - driverAnonymous) / 1024.0, average);
    state.counters["threads_idle"] = benchmark::Counter(threads, average);
    state.counters["cpu_percent_2s_after_first_frame"] = benchmark::Counter(idle, average);
    // Of the frames in those two seconds, the share found the same as the last one shown.
    state.counters["frames_unchanged_percent"] = benchmark::Counter(unchanged, average);
    state.SetLabel("threads: " + threadNames);
}

BENCHMARK(StartToFirstFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(Bench::Iterations(5));

}  // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::strcmp(argv[1], kChildFlag) == 0)
        return RunChild(std::strtoull(argv[2], nullptr, 10), std::atoi(argv[4]),
                        std::strtoull(argv[3], nullptr, 10) * 1000000u);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
