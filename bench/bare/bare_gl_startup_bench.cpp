// The yardstick of the game's start-up: a program that links only SDL and GL, opens a window of the
// game's size with the game's kind of GL context, clears it and shows that one frame. What it takes to
// get there, and the memory it holds then, is the window system's and the GL driver's share of the
// game's own figures (startup_bench, play_bench), which no change of ours can take away.
//
// Each iteration starts this program again as a child, as startup_bench does with the game. Without
// SDL_VIDEODRIVER the child uses the offscreen driver; set it (x11, under Xvfb) to measure on a window
// system.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "bench/ProcessProbe.h"
#include "bench/ShortMode.h"

namespace {

constexpr const char* kChildFlag = "--bare-child";

// Times from the start of the process, in milliseconds, at each step of the child.
struct Steps {
    double mainEntered = 0;
    double videoStarted = 0;
    double windowMade = 0;
    double contextMade = 0;
    double frameShown = 0;
};

int RunChild(uint64_t startedAt, int reportFd) {
    FILE* report = fdopen(reportFd, "w");
    if (report == nullptr) return 2;
    const auto since = [startedAt] {
        return static_cast<double>(Bench::MonotonicNanoseconds() - startedAt) / 1e6;
    };
    Steps steps;
    steps.mainEntered = since();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    steps.videoStarted = since();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1024, 576,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    if (window == nullptr) return 1;
    steps.windowMade = since();
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) return 1;
    SDL_GL_SetSwapInterval(1);
    steps.contextMade = since();
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    glFinish();
    steps.frameShown = since();
    const double processorMs = Bench::ProcessorSeconds() * 1000.0;
    const Bench::Memory memory = Bench::ReadMemory();
    std::string names;
    const int threads = Bench::CountThreads(&names);
    std::fprintf(report, "%.3f %.3f %.3f %.3f %.3f %.3f %ld %ld %ld %ld %ld %ld %d\n", steps.mainEntered,
                 steps.videoStarted, steps.windowMade, steps.contextMade, steps.frameShown, processorMs,
                 memory.rssKb, memory.anonymousKb, memory.driverAnonymousKb, memory.heapKb, memory.unnamedKb,
                 memory.mallocInUseKb, threads);
    std::fclose(report);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

void BareStartToFirstFrame(benchmark::State& state) {
    double sums[12] = {};
    for (auto _ : state) {
        const std::string started = std::to_string(Bench::MonotonicNanoseconds());
        const std::string text = Bench::RunChildForReport(Bench::SelfPath(), {kChildFlag, started},
                                                          Bench::HeadlessDriverVariables());
        double toMain = 0, video = 0, window = 0, context = 0, frame = 0, processor = 0;
        long rss = 0, anonymous = 0, driver = 0, heap = 0, unnamed = 0, inUse = 0;
        int threads = 0;
        if (std::sscanf(text.c_str(), "%lf %lf %lf %lf %lf %lf %ld %ld %ld %ld %ld %ld %d", &toMain, &video,
                        &window, &context, &frame, &processor, &rss, &anonymous, &driver, &heap, &unnamed,
                        &inUse, &threads) != 13) {
            state.SkipWithError("the bare program did not show a frame");
            return;
        }
        state.SetIterationTime(frame / 1000.0);
        const double values[12] = {toMain,           video - toMain,     window - video,
                                   context - window, frame - context,    processor,
                                   rss / 1024.0,     anonymous / 1024.0, (anonymous - driver) / 1024.0,
                                   heap / 1024.0,    unnamed / 1024.0,   static_cast<double>(threads)};
        for (int i = 0; i < 12; ++i) sums[i] += values[i];
    }
    const char* names[12] = {"to_main_ms",    "sdl_video_init_ms", "window_ms",
                             "gl_context_ms", "first_frame_ms",    "cpu_to_first_frame_ms",
                             "rss_MB",        "anon_MB",           "anon_outside_driver_libs_MB",
                             "anon_heap_MB",  "anon_unnamed_MB",   "threads"};
    for (int i = 0; i < 12; ++i)
        state.counters[names[i]] = benchmark::Counter(sums[i], benchmark::Counter::kAvgIterations);
}

BENCHMARK(BareStartToFirstFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(Bench::Iterations(5));

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], kChildFlag) == 0)
        return RunChild(std::strtoull(argv[2], nullptr, 10), std::atoi(argv[3]));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
