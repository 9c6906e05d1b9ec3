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
//
// ClickWait idles at one page of the story at the program's own pace and reads the processor share;
// SkipReadPages reads the story once, then skips its read pages at the program's pace and counts
// pages per second; AutoModeSoak plays the story in auto mode again and again and reports the slope
// of the anonymous memory outside the driver's libraries.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/HiddenGame.h"
#include "bench/ProcessProbe.h"
#include "bench/ShortMode.h"
#include "engine/app/MainFrame.h"
#include "engine/app/QuelmarApp.h"
#include "engine/media/drawing/DirectXGraphics.h"
#include "engine/media/input/InputManager.h"
#include "engine/objects/TextBox.h"
#include "engine/platform/Clock.h"
#include "engine/platform/EventLoop.h"
#include "engine/platform/GraphicsDevice.h"
#include "engine/scenario/HistoryManager.h"
#include "engine/scenario/states/StateId.h"
#include "engine/scenes/SceneManager.h"
#include "engine/scenes/ScreenNames.h"
#include "engine/screens/CharacterSelectScene.h"
#include "engine/screens/ScenarioScene.h"
#include "engine/screens/TitleScene.h"
#include "tests/support/FakeInputDevices.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kChildFlag = "--play-child";
constexpr const char* kWaitChildFlag = "--wait-child";
constexpr const char* kSoakChildFlag = "--soak-child";
// In the short mode a little more than one play-through, so that the story starts again once.
const int kPages = Bench::ShortMode() ? 50 : 200;
// How long the child idles at the title and at a click wait, each.
const uint64_t kIdleMilliseconds = Bench::ShortMode() ? 500 : 5000;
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
    double partialPercent = 0;  // of the frames shown, those drawn only in part
    double pixelsPerFrame = 0;  // target pixels drawn per frame shown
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

    // A click where the screen takes one: on the first seat of the character select, else mid-screen.
    void ClickFor(const Scenes::Scene* scene) {
        const bool seats = dynamic_cast<const Scenes::CharacterSelectScene*>(scene) != nullptr;
        m_input->pointerX = seats ? 262 : 500;
        m_input->pointerY = seats ? 340 : 300;
        Click();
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
                StartStory();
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
            // a click for what waits for one (the ending, a question, the seat beside Fenna).
            if (++stuck % 30 == 0)
                ClickFor(Current());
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
            // The screens between pages (the seat choice, the notice) wait for a click.
            if (dynamic_cast<Scenes::ScenarioScene*>(Current()) == nullptr && frame % 30 == 29)
                ClickFor(Current());
            else
                Frame();
        }
        return false;
    }

    // Starts the story from the title, as the test start scene does.
    void StartStory() {
        Scenes::SceneManager* manager = Scenes::SceneManager::instance;
        manager->ChangeScene(Current(), manager->CreateScene(Scenes::ScreenNames::kTestScene));
        Frame();
    }

    // Plays the story from the title once through (every page then counts as read) and on to the first
    // page of the next play-through; false when the story stops moving.
    bool ReadStoryOnce() {
        int restarts = 0;
        Player::PlayStart second, last;
        while (restarts < 2) {
            if (!PlayPages(1, &restarts, &second, &last)) return false;
        }
        return ReachWaitingPage();
    }

    // Skips the read pages at the program's own pace from the page that waits, until the story leaves
    // its scene (the character select after the first day's pages); pages per second of wall time.
    double SkipReadPages(int* pages, uint64_t* frames) {
        auto* story = dynamic_cast<Scenes::ScenarioScene*>(Current());
        if (story == nullptr || Scenario::HistoryManager::instance == nullptr) return 0;
        const int before = Scenario::HistoryManager::instance->GetCount();
        const Platform::GraphicsDevice::Stats drawn =
            Drawing::DirectXGraphics::instance->m_pDevice->GetStats();
        story->ToggleSkipMode();
        const uint64_t from = Bench::MonotonicNanoseconds();
        while (m_loop->IsRunning() && Current() == story &&
               Bench::MonotonicNanoseconds() - from < 30000000000u) {
            m_loop->RunOnce(m_app);
            usleep(static_cast<useconds_t>(m_app.IdleWaitMilliseconds()) * 1000u);
        }
        const double seconds = static_cast<double>(Bench::MonotonicNanoseconds() - from) / 1e9;
        *pages = Scenario::HistoryManager::instance->GetCount() - before;
        const Platform::GraphicsDevice::Stats& now =
            Drawing::DirectXGraphics::instance->m_pDevice->GetStats();
        *frames = now.framesShown + now.framesUnchanged - drawn.framesShown - drawn.framesUnchanged;
        return seconds > 0 ? *pages / seconds : 0;
    }

    // Plays the story in auto mode, again and again from the title, for `milliseconds` of wall time at
    // the game's fastest pace (a frame's time passes at once); the anonymous memory outside the
    // driver's libraries every few seconds, as (minutes, kB) pairs.
    bool SoakInAutoMode(uint64_t milliseconds, std::vector<std::pair<double, double>>* samples) {
        const uint64_t from = Bench::MonotonicNanoseconds();
        uint64_t nextSample = 0;
        int frames = 0;
        while (m_loop->IsRunning()) {
            const uint64_t elapsed = (Bench::MonotonicNanoseconds() - from) / 1000000u;
            if (elapsed >= milliseconds) break;
            if (elapsed >= nextSample) {
                const Bench::Memory memory = Bench::ReadMemory();
                samples->emplace_back(static_cast<double>(elapsed) / 60000.0,
                                      static_cast<double>(memory.anonymousKb - memory.driverAnonymousKb));
                nextSample += milliseconds / 40;
            }
            if (AtTitle()) {
                StartStory();
                continue;
            }
            auto* story = dynamic_cast<Scenes::ScenarioScene*>(Current());
            const bool open = story != nullptr && Scenes::SceneManager::instance->m_pDialog == nullptr;
            if (open && story->m_conductor.displayMode == Scenario::DisplayNormal &&
                story->m_conductor.stateId == Scenario::StateTextWait)
                story->ToggleAutoMode();
            // Auto mode stops at the choice, and the screens between pages wait for a click.
            const bool waitsForClick = !open || story->m_conductor.stateId == Scenario::StateChoice;
            if (waitsForClick && ++frames % 30 == 0)
                ClickFor(Current());
            else
                Frame();
        }
        return samples->size() >= 4;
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
        const uint64_t shown = after.framesShown - before.framesShown;
        figures.pixelsPerFrame =
            shown > 0 ? static_cast<double>(after.targetPixels - before.targetPixels) / shown : 0.0;
        figures.partialPercent =
            shown > 0 ? 100.0 * static_cast<double>(after.framesPartial - before.framesPartial) / shown : 0.0;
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

// The click wait at the `page`-th page of the story (from 1), and the skip over the read pages.
int RunWaitChild(int page, int reportFd) {
    FILE* report = fdopen(reportFd, "w");
    if (report == nullptr) return 2;
    Platform::Clock::SetSource([] { return WallMilliseconds() + g_clockAhead.load(); });
    CQuelmarApp app;
    Player player(app);
    if (!player.Start() || !player.ReachTitle()) {
        std::fprintf(report, "failed title\n");
        return 1;
    }
    int restarts = 0;
    Player::PlayStart second, last;
    if (page == 1) player.StartStory();
    if (page > 1 && !player.PlayPages(page - 1, &restarts, &second, &last)) {
        std::fprintf(report, "failed pages\n");
        return 1;
    }
    if (page > 0) {
        if (!player.ReachWaitingPage()) {
            std::fprintf(report, "failed page\n");
            return 1;
        }
        const IdleFigures wait = player.Idle(kIdleMilliseconds);
        std::fprintf(report, "wait_idle %.3f %.2f %.2f %.0f\n", wait.processorPercent, wait.unchangedPercent,
                     wait.partialPercent, wait.pixelsPerFrame);
    } else {
        int skipped = 0;
        if (!player.ReadStoryOnce()) {
            std::fprintf(report, "failed reading\n");
            return 1;
        }
        uint64_t frames = 0;
        const double rate = player.SkipReadPages(&skipped, &frames);
        std::fprintf(report, "skip %d %.3f %llu\n", skipped, rate, static_cast<unsigned long long>(frames));
    }
    std::fclose(report);
    player.Stop();
    return app.ExitInstance();
}

// The slope of a least-squares line through the points.
double Slope(const std::vector<std::pair<double, double>>& points) {
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (const auto& [x, y] : points) {
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
    }
    const double n = static_cast<double>(points.size());
    const double d = n * sxx - sx * sx;
    return d != 0 ? (n * sxy - sx * sy) / d : 0;
}

// The auto-mode soak: the memory's slope over the run, the first quarter (every resource loaded once)
// left out.
int RunSoakChild(int seconds, int reportFd) {
    FILE* report = fdopen(reportFd, "w");
    if (report == nullptr) return 2;
    Platform::Clock::SetSource([] { return WallMilliseconds() + g_clockAhead.load(); });
    CQuelmarApp app;
    Player player(app);
    std::vector<std::pair<double, double>> samples;
    if (!player.Start() || !player.ReachTitle() ||
        !player.SoakInAutoMode(static_cast<uint64_t>(seconds) * 1000u, &samples)) {
        std::fprintf(report, "failed soak\n");
        return 1;
    }
    const std::vector<std::pair<double, double>> settled(
        samples.begin() + static_cast<long>(samples.size() / 4), samples.end());
    std::fprintf(report, "soak %.3f %.1f %.1f\n", Slope(settled), settled.front().second,
                 settled.back().second);
    std::fclose(report);
    player.Stop();
    return app.ExitInstance();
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

// This program run again as a child with `flag` and `count`, in a player's folder of its own; the
// child's report. The iteration's time is the child's.
std::string RunPlayChild(benchmark::State& state, const char* flag, int count) {
    const fs::path folder = Bench::MakeTemporaryFolder("play-bench");
    std::vector<std::string> variables = Bench::HeadlessDriverVariables();
    variables.push_back("XDG_DATA_HOME=" + folder.string());
    variables.push_back("XDG_RUNTIME_DIR=" + folder.string());
    const uint64_t from = Bench::MonotonicNanoseconds();
    const std::string report =
        Bench::RunChildForReport(Bench::SelfPath(), {flag, std::to_string(count)}, variables);
    state.SetIterationTime(static_cast<double>(Bench::MonotonicNanoseconds() - from) / 1e9);
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return report;
}

void TitleAndPages(benchmark::State& state) {
    std::string threadNames;
    double threads = 0, titleIdle = 0, titleUnchanged = 0, waitIdle = 0, waitUnchanged = 0;
    double anonymousGrowth = 0, mallocGrowth = 0;
    for (auto _ : state) {
        const std::string report = RunPlayChild(state, kChildFlag, kPages);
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

// The processor share while the page waits for a click: the first page (the petals drift over the
// gate), the eighth (Fenna and Mira, blinking, with the petals) and the fifteenth (the school after
// the first day, nothing moving but the page-end mark).
void ClickWait(benchmark::State& state) {
    double processor = 0, unchanged = 0, partial = 0, pixels = 0;
    for (auto _ : state) {
        const std::string report = RunPlayChild(state, kWaitChildFlag, static_cast<int>(state.range(0)));
        double figures[4] = {};
        if (std::sscanf(ReportLine(report, "wait_idle").c_str(), "%lf %lf %lf %lf", &figures[0], &figures[1],
                        &figures[2], &figures[3]) != 4) {
            state.SkipWithError(("the game did not play: " + report).c_str());
            return;
        }
        processor += figures[0];
        unchanged += figures[1];
        partial += figures[2];
        pixels += figures[3];
    }
    const auto average = benchmark::Counter::kAvgIterations;
    state.counters["cpu_percent"] = benchmark::Counter(processor, average);
    state.counters["frames_unchanged_percent"] = benchmark::Counter(unchanged, average);
    state.counters["frames_shown_in_part_percent"] = benchmark::Counter(partial, average);
    state.counters["target_kilopixels_per_frame"] = benchmark::Counter(pixels / 1000.0, average);
}

// Skipping the pages of the story read once before, at the program's own pace.
void SkipReadPages(benchmark::State& state) {
    double rate = 0, pages = 0, drawnPerPage = 0;
    for (auto _ : state) {
        const std::string report = RunPlayChild(state, kWaitChildFlag, 0);
        int skipped = 0;
        double perSecond = 0, frames = 0;
        if (std::sscanf(ReportLine(report, "skip").c_str(), "%d %lf %lf", &skipped, &perSecond, &frames) !=
                3 ||
            skipped <= 0) {
            state.SkipWithError(("the game did not skip: " + report).c_str());
            return;
        }
        rate += perSecond;
        pages += skipped;
        drawnPerPage += frames / skipped;
    }
    const auto average = benchmark::Counter::kAvgIterations;
    state.counters["pages_per_second"] = benchmark::Counter(rate, average);
    state.counters["pages"] = benchmark::Counter(pages, average);
    state.counters["frames_drawn_per_page"] = benchmark::Counter(drawnPerPage, average);
}

// Memory over a long auto-mode play: 15 minutes (20 seconds in the short mode).
void AutoModeSoak(benchmark::State& state) {
    for (auto _ : state) {
        const std::string report = RunPlayChild(state, kSoakChildFlag, Bench::ShortMode() ? 20 : 900);
        double slope = 0, first = 0, last = 0;
        if (std::sscanf(ReportLine(report, "soak").c_str(), "%lf %lf %lf", &slope, &first, &last) != 3) {
            state.SkipWithError(("the game did not play: " + report).c_str());
            return;
        }
        state.counters["anon_outside_driver_libs_slope_kB_per_min"] = slope;
        state.counters["anon_outside_driver_libs_settled_first_MB"] = first / 1024.0;
        state.counters["anon_outside_driver_libs_last_MB"] = last / 1024.0;
    }
}

BENCHMARK(ClickWait)
    ->ArgName("page")
    ->Arg(1)
    ->Arg(8)
    ->Arg(15)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(Bench::Iterations(3));
BENCHMARK(SkipReadPages)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(Bench::Iterations(3));
BENCHMARK(AutoModeSoak)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);

// Each run plays for a minute or two on llvmpipe: two are enough, the memory is the same each time.
BENCHMARK(TitleAndPages)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(Bench::Iterations(2));

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], kChildFlag) == 0)
        return RunChild(std::atoi(argv[2]), std::atoi(argv[3]));
    if (argc == 4 && std::strcmp(argv[1], kWaitChildFlag) == 0)
        return RunWaitChild(std::atoi(argv[2]), std::atoi(argv[3]));
    if (argc == 4 && std::strcmp(argv[1], kSoakChildFlag) == 0)
        return RunSoakChild(std::atoi(argv[2]), std::atoi(argv[3]));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
