// The game started for real on the built sample game: the time from starting the process to the first
// frame it shows, its memory at that frame (the resident set, and the anonymous memory apart from what
// the GL driver's libraries hold in their own mappings) and the threads it runs once it idles.
//
// Each iteration starts this program again as a child (so that loading the libraries counts), which
// runs the game's own start-up and frame loop until a frame has been shown and reports back through a
// pipe. Without SDL_VIDEODRIVER the child uses the offscreen driver; set it (x11, under Xvfb) to measure
// on a window system.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/HiddenGame.h"
#include "engine/core/app/MainFrame.h"
#include "engine/core/app/QuelmarApp.h"
#include "engine/media/drawing/DirectXGraphics.h"
#include "engine/platform/EventLoop.h"
#include "engine/platform/GraphicsDevice.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr const char* kChildFlag = "--startup-child";
// How long the child idles after its first frame before it counts its threads and its processor time
// (the child takes another length as its last argument, 0 to end at the first frame for a profiler).
constexpr const char* kIdleMilliseconds = "2000";

uint64_t MonotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1000000000u + static_cast<uint64_t>(now.tv_nsec);
}

double ProcessorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The GL driver's own libraries (Mesa's drivers, its LLVM and their loaders).
bool IsDriverLibrary(const std::string& path) {
    for (const char* part : {"/dri/", "libgallium", "libLLVM", "libGLX_mesa", "libEGL_mesa", "libglapi",
                             "libvulkan", "libdrm", "libGLdispatch"})
        if (path.find(part) != std::string::npos) return true;
    return false;
}

struct Memory {
    long rssKb = 0;
    long anonymousKb = 0;        // all anonymous pages
    long driverAnonymousKb = 0;  // those inside the driver's library mappings
};

Memory ReadMemory() {
    Memory memory;
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool driver = false;
    while (std::getline(smaps, line)) {
        const std::string first = line.substr(0, line.find(' '));
        if (first.find('-') != std::string::npos && first.back() != ':') {
            // A mapping's header: address range, permissions, offset, device, inode, path.
            const size_t slash = line.find('/');
            driver = slash != std::string::npos && IsDriverLibrary(line.substr(slash));
            continue;
        }
        long kb = 0;
        if (std::sscanf(line.c_str(), "Rss: %ld kB", &kb) == 1) {
            memory.rssKb += kb;
        } else if (std::sscanf(line.c_str(), "Anonymous: %ld kB", &kb) == 1) {
            memory.anonymousKb += kb;
            if (driver) memory.driverAnonymousKb += kb;
        }
    }
    return memory;
}

int CountThreads(std::string* names) {
    int count = 0;
    for (const auto& entry : fs::directory_iterator("/proc/self/task")) {
        ++count;
        std::ifstream comm(entry.path() / "comm");
        std::string name;
        std::getline(comm, name);
        if (!names->empty()) *names += ',';
        *names += name;
    }
    return count;
}

// The child: the game's start-up and frame loop, as CQuelmarApp::Run has them, until a frame is shown.
int RunChild(uint64_t startedAt, int reportFd, uint64_t idleNanoseconds) {
    FILE* report = fdopen(reportFd, "w");
    if (report == nullptr) return 2;
    CQuelmarApp app;
    app.m_executablePath = QUELMAR_GAME_PROGRAM;
    if (!app.InitInstance() || app.m_pMainWnd == nullptr) {
        std::fprintf(report, "failed\n");
        return 1;
    }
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
    const double firstFrameMs = static_cast<double>(MonotonicNanoseconds() - startedAt) / 1e6;
    // Processor time of all threads (the GL driver's included) until then.
    const double startProcessorMs = ProcessorSeconds() * 1000.0;
    const Memory memory = ReadMemory();

    const double processorBefore = ProcessorSeconds();
    const Platform::GraphicsDevice::Stats before = Drawing::DirectXGraphics::instance->m_pDevice->GetStats();
    const uint64_t idleFrom = MonotonicNanoseconds();
    while (loop.IsRunning() && MonotonicNanoseconds() - idleFrom < idleNanoseconds) idleStep();
    const double idleSeconds = static_cast<double>(MonotonicNanoseconds() - idleFrom) / 1e9;
    const double idlePercent =
        idleSeconds > 0 ? 100.0 * (ProcessorSeconds() - processorBefore) / idleSeconds : 0.0;
    const Platform::GraphicsDevice::Stats after = Drawing::DirectXGraphics::instance->m_pDevice->GetStats();
    const uint64_t unchanged = after.framesUnchanged - before.framesUnchanged;
    const uint64_t frames = unchanged + after.framesShown - before.framesShown;
    const double unchangedPercent = frames > 0 ? 100.0 * static_cast<double>(unchanged) / frames : 0.0;
    std::string names;
    const int threads = CountThreads(&names);
    std::fprintf(report, "%.3f %.3f %ld %ld %ld %d %.2f %.2f %s\n", firstFrameMs, startProcessorMs,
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
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return result;
    std::vector<std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        if (text.rfind("XDG_DATA_HOME=", 0) != 0 && text.rfind("XDG_RUNTIME_DIR=", 0) != 0)
            variables.push_back(text);
    }
    variables.push_back("XDG_DATA_HOME=" + folder.string());
    variables.push_back("XDG_RUNTIME_DIR=" + folder.string());
    if (getenv("SDL_VIDEODRIVER") == nullptr) variables.push_back("SDL_VIDEODRIVER=offscreen");
    if (getenv("SDL_AUDIODRIVER") == nullptr) variables.push_back("SDL_AUDIODRIVER=dummy");
    std::vector<char*> envp;
    for (std::string& text : variables) envp.push_back(text.data());
    envp.push_back(nullptr);

    std::string self = fs::read_symlink("/proc/self/exe").string();
    std::string flag = kChildFlag;
    const uint64_t startedAt = MonotonicNanoseconds();
    std::string started = std::to_string(startedAt);
    std::string fd = std::to_string(pipeFds[1]);
    std::string idle = kIdleMilliseconds;
    char* argv[] = {self.data(), flag.data(), started.data(), fd.data(), idle.data(), nullptr};
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv, envp.data());
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        return result;
    }
    std::string text;
    char buffer[512];
    ssize_t got = 0;
    while ((got = read(pipeFds[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(got));
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    char names[256] = {};
    result.ok =
        std::sscanf(text.c_str(), "%lf %lf %ld %ld %ld %d %lf %lf %255s", &result.firstFrameMs,
                    &result.startProcessorMs, &result.rssKb, &result.anonymousKb, &result.driverAnonymousKb,
                    &result.threads, &result.idlePercent, &result.unchangedPercent, names) >= 8;
    result.threadNames = names;
    return result;
}

void StartToFirstFrame(benchmark::State& state) {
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

BENCHMARK(StartToFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::strcmp(argv[1], kChildFlag) == 0)
        return RunChild(std::strtoull(argv[2], nullptr, 10), std::atoi(argv[3]),
                        std::strtoull(argv[4], nullptr, 10) * 1000000u);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
