// The game run for real on the built sample game, as a player would leave it and play it: its memory
// and threads once the title is up, the processor time it takes while the title stands still, its
// memory after 200 pages of the story, and the processor time it takes while a whole page waits for a
// click.
//
// Each iteration starts this program again as a child, which runs the game's start-up and frame loop:
// clicks through the logo to the title, idles there, then plays the sample story page by page (a click
// at each page's end once it is wholly shown; clicks through the scenes between), starting the story
// again from the title each time it ends, as the test start scene does, until 200 pages have waited
// for a click. The memory read at the first page of the second and of the last play-through tells
// whether pages cost memory that stays. While playing, the game's clock runs 20 ms a frame without
// waiting; while idling it is the wall clock and the loop sleeps as the program's own does. Without
// SDL_VIDEODRIVER the child uses the offscreen driver; set it (x11, under Xvfb) to measure on a window
// system. To look at one run with a profiler: play_bench --play-child PAGES FD (the report goes to
// descriptor FD; with no pages it ends at the title, with a negative count after that many pages,
// without freeing anything, for a heap profiler's report of what is left).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "bench/HiddenGame.h"
#include "bench/ProcessProbe.h"
#include "engine/app/MainFrame.h"
#include "engine/app/QuelmarApp.h"
#include "engine/media/drawing/DirectXGraphics.h"
#include "engine/media/input/InputManager.h"
#include "engine/objects/TextBox.h"
#include "engine/platform/Clock.h"
#include "engine/platform/EventLoop.h"
#include "engine/platform/GraphicsDevice.h"
#include "engine/scenario/states/StateId.h"
#include "engine/scenes/SceneManager.h"
#include "engine/scenes/ScreenNames.h"
#include "engine/screens/ScenarioScene.h"
#include "engine/screens/TitleScene.h"
#include "tests/support/FakeInputDevices.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kChildFlag = "--play-child";
constexpr int kPages = 200;
// How long the child idles at the title and at a click wait, each.
constexpr uint64_t kIdleMilliseconds = 5000;
// Frames the child gives the title or a page to settle before it reads anything.
constexpr int kSettleFrames = 120;

// The game's clock: the wall clock plus what the played frames have moved it on.
std::atomic<uint32_t> g_clockAhead{0};
uint32_t WallMilliseconds() {
    return static_cast<uint32_t>(Bench::MonotonicNanoseconds() / 1000000u);
}

struct IdleFigures {
    double processorPercent = 0;
    double unchangedPercent = 0;
};

class Player {
public:
    explicit Player(CQuelmarApp& app) : m_app(app) {}

    bool Start() {
        m_app.m_executablePath = QUELMAR_GAME_PROGRAM;
        if (!m_app.InitInstance() || m_app.m_pMainWnd == nullptr) return false;
        m_loop = std::make_unique<Platform::EventLoop>(m_app.m_pMainWnd->GetWindow().Id());
        m_app.m_pMainWnd->SetEventLoop(m_loop.get());
        auto devices = std::make_unique<TestSupport::FakeInputDevices>();
        m_input = devices.get();
        m_input->pointerX = 500;
        m_input->pointerY = 300;
        return Input::InputManager::instance->Initialize(std::move(devices));
    }
    void Stop() {
        m_app.m_pMainWnd->AllowCloseAndClose();
        for (int i = 0; i < 10 && m_loop->IsRunning(); ++i) m_loop->RunOnce(m_app);
        m_app.m_pMainWnd->SetEventLoop(nullptr);
    }

    // One played frame: the clock moves on a frame's length at once.
    void Frame() {
        g_clockAhead += 20;
        m_loop->RunOnce(m_app);
    }
    void Click() {
        m_input->buttons[0] = 0x80;
        Frame();
        m_input->buttons[0] = 0;
        Frame();
    }

    Scenes::Scene* Current() const {
        return Scenes::SceneManager::instance != nullptr ? Scenes::SceneManager::instance->m_pCurrentScene
                                                         : nullptr;
    }
    bool AtTitle() const { return dynamic_cast<Scenes::TitleScene*>(Current()) != nullptr; }
    // The story's page when it waits for a click with all of its text shown, else null.
    const Objects::TextBox* WaitingPage() const {
        auto* story = dynamic_cast<Scenes::ScenarioScene*>(Current());
        if (story == nullptr || Scenes::SceneManager::instance->m_pDialog != nullptr ||
            story->m_conductor.stateId != Scenario::StateTextWait)
            return nullptr;
        const Objects::TextBox* box = story->GetCurrentTextBox();
        return box != nullptr && box->m_messageText.IsAllShown() != 0 ? box : nullptr;
    }

    // Clicks on until the title is the scene; false when it never comes.
    bool ReachTitle() {
        for (int frame = 0; frame < 5000 && m_loop->IsRunning(); ++frame) {
            if (AtTitle()) {
                for (int i = 0; i < kSettleFrames; ++i) Frame();
                return true;
            }
            if (frame % 10 == 0)
                Click();
            else
                Frame();
        }
        return false;
    }

    // The memory at the first page of a play-through, and how many pages had waited before it.
    struct PlayStart {
        int pagesBefore = -1;
        Bench::Memory memory;
    };

    // Plays until `pages` more pages have waited for a click, starting the story again from the title
    // whenever it gets there; false when the story stops moving. Reads the memory at the first page of
    // the second play-through (every resource of the story has been loaded once by then) and of the
    // last one: the same page, so what differs is what the pages between left behind.
    bool PlayPages(int pages, int* restarts, PlayStart* second, PlayStart* last) {
        int stuck = 0;
        int played = 0;
        bool fresh = false;
        while (played < pages && m_loop->IsRunning()) {
            if (AtTitle()) {
                ++*restarts;
                fresh = true;
                Scenes::SceneManager* manager = Scenes::SceneManager::instance;
                manager->ChangeScene(Current(), manager->CreateScene(Scenes::ScreenNames::kTestScene));
                Frame();
                stuck = 0;
                continue;
            }
            if (WaitingPage() != nullptr) {
                if (fresh && *restarts >= 2) {
                    PlayStart* start = *restarts == 2 ? second : last;
                    start->pagesBefore = played;
                    start->memory = Bench::ReadMemory();
                }
                fresh = false;
                ++played;
                Click();
                stuck = 0;
                continue;
            }
            // A page being written, a fade, an effect, a screen between pages: frames, and now and then
            // a click for what waits for one (the ending, a question).
            if (++stuck % 30 == 0)
                Click();
            else
                Frame();
            if (stuck > 20000) return false;
        }
        return played == pages;
    }

    // Plays on to the next page that waits for a click and lets it settle (a page-end mark moves on).
    bool ReachWaitingPage() {
        for (int frame = 0; frame < 5000; ++frame) {
            if (WaitingPage() != nullptr) {
                for (int i = 0; i < kSettleFrames; ++i) Frame();
                return WaitingPage() != nullptr;
            }
            if (AtTitle()) return false;
            Frame();
        }
        return false;
    }

    // The program's own pace for `milliseconds` of wall time: a pass of the loop, then sleep until the
    // next frame is due.
    IdleFigures Idle(uint64_t milliseconds) {
        Platform::GraphicsDevice* device = Drawing::DirectXGraphics::instance->m_pDevice;
        const Platform::GraphicsDevice::Stats before = device->GetStats();
        const double processorBefore = Bench::ProcessorSeconds();
        const uint64_t from = Bench::MonotonicNanoseconds();
        while (m_loop->IsRunning() && Bench::MonotonicNanoseconds() - from < milliseconds * 1000000u) {
            m_loop->RunOnce(m_app);
            usleep(static_cast<useconds_t>(m_app.IdleWaitMilliseconds()) * 1000u);
        }
        const double seconds = static_cast<double>(Bench::MonotonicNanoseconds() - from) / 1e9;
        const Platform::GraphicsDevice::Stats after = device->GetStats();
        IdleFigures figures;
        figures.processorPercent = 100.0 * (Bench::ProcessorSeconds() - processorBefore) / seconds;
        const uint64_t unchanged = after.framesUnchanged - before.framesUnchanged;
        const uint64_t frames = unchanged + after.framesShown - before.framesShown;
        figures.unchangedPercent = frames > 0 ? 100.0 * static_cast<double>(unchanged) / frames : 0.0;
        return figures;
    }

private:
    CQuelmarApp& m_app;
    std::unique_ptr<Platform::EventLoop> m_loop;
    TestSupport::FakeInputDevices* m_input = nullptr;
};

void WriteMemory(FILE* report, const char* name, const Bench::Memory& memory) {
    std::fprintf(report, "%s %ld %ld %ld %ld %ld %ld %ld\n", name, memory.rssKb, memory.anonymousKb,
                 memory.driverAnonymousKb, memory.libraryAnonymousKb, memory.heapKb, memory.unnamedKb,
                 memory.mallocInUseKb);
}

int RunChild(int pages, int reportFd) {
    FILE* report = fdopen(reportFd, "w");
    if (report == nullptr) return 2;
    Platform::Clock::SetSource([] { return WallMilliseconds() + g_clockAhead.load(); });
    CQuelmarApp app;
    Player player(app);
    if (!player.Start() || !player.ReachTitle()) {
        std::fprintf(report, "failed title\n");
        return 1;
    }
    WriteMemory(report, "title", Bench::ReadMemory());
    const IdleFigures title = player.Idle(kIdleMilliseconds);
    std::string names;
    const int threads = Bench::CountThreads(&names);
    std::fprintf(report, "threads %d %s\n", threads, names.c_str());
    std::fprintf(report, "title_idle %.3f %.2f\n", title.processorPercent, title.unchangedPercent);
    // For a heap profiler, the child can end without freeing anything, so that what is still allocated
    // at the exit is what the game holds: at the title (no pages), after the pages (a negative count).
    const bool keep = pages <= 0;
    pages = pages < 0 ? -pages : pages;
    if (pages == 0) {
        std::fclose(report);
        std::exit(0);
    }

    int restarts = 0;
    Player::PlayStart second, last;
    if (!player.PlayPages(pages, &restarts, &second, &last) || !player.ReachWaitingPage()) {
        std::fprintf(report, "failed pages\n");
        return 1;
    }
    WriteMemory(report, "pages", Bench::ReadMemory());
    if (last.pagesBefore > second.pagesBefore && second.pagesBefore >= 0) {
        std::fprintf(report, "pages_between %d\n", last.pagesBefore - second.pagesBefore);
        WriteMemory(report, "second_play", second.memory);
        WriteMemory(report, "last_play", last.memory);
    }
    std::fprintf(report, "restarts %d\n", restarts);
    const IdleFigures wait = player.Idle(kIdleMilliseconds);
    std::fprintf(report, "wait_idle %.3f %.2f\n", wait.processorPercent, wait.unchangedPercent);
    std::fclose(report);
    if (keep) std::exit(0);
    player.Stop();
    return app.ExitInstance();
}

// The report's line that starts with `name`, after the name; empty without one.
std::string ReportLine(const std::string& report, const std::string& name) {
    size_t at = 0;
    while (at < report.size()) {
        const size_t end = report.find('\n', at);
        const std::string line = report.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (line.rfind(name + " ", 0) == 0) return line.substr(name.size() + 1);
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return {};
}

bool ParseMemory(const std::string& line, Bench::Memory* memory) {
    return std::sscanf(line.c_str(), "%ld %ld %ld %ld %ld %ld %ld", &memory->rssKb, &memory->anonymousKb,
                       &memory->driverAnonymousKb, &memory->libraryAnonymousKb, &memory->heapKb,
                       &memory->unnamedKb, &memory->mallocInUseKb) == 7;
}

void AddMemoryCounters(benchmark::State& state, const std::string& prefix, const Bench::Memory& memory) {
    const auto megabytes = [](long kb) { return static_cast<double>(kb) / 1024.0; };
    const auto average = benchmark::Counter::kAvgIterations;
    const auto add = [&](const char* name, double value) {
        benchmark::Counter& counter = state.counters[prefix + name];
        counter = benchmark::Counter(counter.value + value, average);
    };
    add("rss_MB", megabytes(memory.rssKb));
    add("anon_MB", megabytes(memory.anonymousKb));
    add("anon_outside_driver_libs_MB", megabytes(memory.anonymousKb - memory.driverAnonymousKb));
    add("anon_heap_MB", megabytes(memory.heapKb));
    add("anon_unnamed_MB", megabytes(memory.unnamedKb));
    add("malloc_in_use_MB", megabytes(memory.mallocInUseKb));
}

void TitleAndPages(benchmark::State& state) {
    std::string threadNames;
    double threads = 0, titleIdle = 0, titleUnchanged = 0, waitIdle = 0, waitUnchanged = 0;
    double anonymousGrowth = 0, mallocGrowth = 0;
    for (auto _ : state) {
        const fs::path folder = Bench::MakeTemporaryFolder("play-bench");
        std::vector<std::string> variables = Bench::HeadlessDriverVariables();
        variables.push_back("XDG_DATA_HOME=" + folder.string());
        variables.push_back("XDG_RUNTIME_DIR=" + folder.string());
        const uint64_t from = Bench::MonotonicNanoseconds();
        const std::string report =
            Bench::RunChildForReport(Bench::SelfPath(), {kChildFlag, std::to_string(kPages)}, variables);
        state.SetIterationTime(static_cast<double>(Bench::MonotonicNanoseconds() - from) / 1e9);
        std::error_code ignored;
        fs::remove_all(folder, ignored);
        Bench::Memory title, pages, second, last;
        int count = 0, restarts = 0, between = 0;
        char names[512] = {};
        double figures[4] = {};
        if (!ParseMemory(ReportLine(report, "title"), &title) ||
            !ParseMemory(ReportLine(report, "pages"), &pages) ||
            std::sscanf(ReportLine(report, "threads").c_str(), "%d %511s", &count, names) != 2 ||
            std::sscanf(ReportLine(report, "title_idle").c_str(), "%lf %lf", &figures[0], &figures[1]) != 2 ||
            std::sscanf(ReportLine(report, "wait_idle").c_str(), "%lf %lf", &figures[2], &figures[3]) != 2 ||
            std::sscanf(ReportLine(report, "restarts").c_str(), "%d", &restarts) != 1) {
            state.SkipWithError(("the game did not play: " + report).c_str());
            return;
        }
        AddMemoryCounters(state, "title_", title);
        AddMemoryCounters(state, "pages_", pages);
        // What each page left behind: the same page read at the start of the second and of the last
        // play-through, the difference spread over the pages between.
        if (std::sscanf(ReportLine(report, "pages_between").c_str(), "%d", &between) == 1 && between > 0 &&
            ParseMemory(ReportLine(report, "second_play"), &second) &&
            ParseMemory(ReportLine(report, "last_play"), &last)) {
            anonymousGrowth += static_cast<double>(last.anonymousKb - second.anonymousKb) / between;
            mallocGrowth += static_cast<double>(last.mallocInUseKb - second.mallocInUseKb) / between;
        }
        threads += count;
        threadNames = names;
        titleIdle += figures[0];
        titleUnchanged += figures[1];
        waitIdle += figures[2];
        waitUnchanged += figures[3];
        state.counters["story_restarts"] = restarts;
    }
    const auto average = benchmark::Counter::kAvgIterations;
    state.counters["anon_growth_per_page_kB"] = benchmark::Counter(anonymousGrowth, average);
    state.counters["malloc_in_use_growth_per_page_kB"] = benchmark::Counter(mallocGrowth, average);
    state.counters["threads_idle"] = benchmark::Counter(threads, average);
    state.counters["cpu_percent_still_title"] = benchmark::Counter(titleIdle, average);
    state.counters["frames_unchanged_percent_title"] = benchmark::Counter(titleUnchanged, average);
    state.counters["cpu_percent_click_wait"] = benchmark::Counter(waitIdle, average);
    state.counters["frames_unchanged_percent_click_wait"] = benchmark::Counter(waitUnchanged, average);
    state.SetLabel("threads: " + threadNames);
}

// Each run plays for a minute or two on llvmpipe: two are enough, the memory is the same each time.
BENCHMARK(TitleAndPages)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], kChildFlag) == 0)
        return RunChild(std::atoi(argv[2]), std::atoi(argv[3]));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
