// The Setup program's start: the time from starting the process to the launcher's first frame (its
// window with the title picture and the five buttons shown), and apart from it the font check that
// follows. Each iteration starts this program again as a child (so that loading the libraries
// counts), which runs the launcher's own start until the first frame and reports back through a pipe.
// Without SDL_VIDEODRIVER and without a display the child uses SDL's offscreen driver; run it with
// DISPLAY set (under Xvfb, say) to measure on a window system.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/ProcessProbe.h"
#include "launcher/FontCheck.h"
#include "launcher/Settings.h"
#include "launcher/SetupLauncherDlg.h"

namespace {

constexpr const char* kChildFlag = "--setup-child";

// The child: what CWDXSetupLauncherApp does up to the first frame, then the font check's look-up.
int RunChild(uint64_t startedAt, int reportFd) {
    FILE* report = fdopen(reportFd, "w");
    if (report == nullptr) return 2;
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(report, "failed %s\n", SDL_GetError());
        return 1;
    }
    int status = 0;
    {
        CWDXSetupLauncherDlg::Targets targets;
        targets.package = "/nowhere/package.deb";
        targets.sites = Launcher::BuiltSiteSettings();
        CWDXSetupLauncherDlg dialog(targets);
        std::string error;
        if (!dialog.OnInitDialog(&error) || dialog.FramesShown() != 1) {
            std::fprintf(report, "failed %s\n", error.c_str());
            status = 1;
        } else {
            const uint64_t firstFrameAt = Bench::MonotonicNanoseconds();
            const bool found =
                Launcher::FamiliesHoldFace(Launcher::InstalledFontFamilies(), Launcher::kFontFace);
            const uint64_t checkedAt = Bench::MonotonicNanoseconds();
            std::fprintf(report, "%.3f %.3f %d %s\n", static_cast<double>(firstFrameAt - startedAt) / 1e6,
                         static_cast<double>(checkedAt - firstFrameAt) / 1e6, found ? 1 : 0,
                         SDL_GetCurrentVideoDriver());
        }
    }
    SDL_Quit();
    std::fclose(report);
    return status;
}

void BM_SetupStartToFirstFrame(benchmark::State& state) {
    std::vector<std::string> variables;
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const char* display = std::getenv("DISPLAY");
    if ((driver == nullptr || driver[0] == '\0') && (display == nullptr || display[0] == '\0'))
        variables.push_back("SDL_VIDEODRIVER=offscreen");
    double firstFrameTotal = 0, fontCheckTotal = 0;
    std::string usedDriver;
    for (auto _ : state) {
        const uint64_t startedAt = Bench::MonotonicNanoseconds();
        const std::string text =
            Bench::RunChildForReport("/proc/self/exe", {kChildFlag, std::to_string(startedAt)}, variables);
        double firstFrameMs = 0, fontCheckMs = 0;
        int found = 0;
        char name[64] = {};
        if (std::sscanf(text.c_str(), "%lf %lf %d %63s", &firstFrameMs, &fontCheckMs, &found, name) != 4) {
            state.SkipWithError(("the launcher did not start: " + text).c_str());
            return;
        }
        state.SetIterationTime(firstFrameMs / 1000.0);
        firstFrameTotal += firstFrameMs;
        fontCheckTotal += fontCheckMs;
        usedDriver = name;
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["first_frame_ms"] = firstFrameTotal / iterations;
    state.counters["font_check_ms"] = fontCheckTotal / iterations;
    state.SetLabel("video driver " + usedDriver);
}
BENCHMARK(BM_SetupStartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], kChildFlag) == 0)
        return RunChild(std::strtoull(argv[2], nullptr, 10), std::atoi(argv[3]));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
