// The bonus screens opened over the title of the built sample game, each up to its first drawn frame
// (created by name as the bonus menu creates them, initialised, updated and drawn through the view's
// tick), and the CG gallery's change of page with the frame that shows the new page. The yardstick of
// the same run: an empty screen opened the same way.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <string>

#include "bench/ShortMode.h"
#include "engine/app/MainFrame.h"
#include "engine/platform/Clock.h"
#include "engine/platform/MessageBox.h"
#include "engine/scenes/Scene.h"
#include "engine/scenes/SceneManager.h"
#include "engine/screens/SpecialEventGraphicViewScene.h"
#include "engine/screens/SpecialGraphicScene.h"

namespace {

namespace fs = std::filesystem;

// The built sample game lies beside the benchmarks: <build>/bench/ and <build>/game/Module/.
std::string SampleProgram() {
    return (fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "game" / "Module" / "FennaFenna")
        .string();
}

class EmptyScene : public Scenes::Scene {};

// The sample game started in a hidden window of its own, the player's folders in a fresh temporary folder,
// time on a clock of its own.
class RunningGame {
public:
    RunningGame() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        std::string folder = (fs::temp_directory_path() / "quelmar-bench-XXXXXX").string();
        if (mkdtemp(folder.data()) != nullptr) {
            m_folder = folder;
            setenv("XDG_DATA_HOME", folder.c_str(), 1);
        }
        Platform::SetMessageBoxHandler(
            [](Platform::MessageBoxIcon, const std::string&, const std::string&) {});
        m_frame.m_wndView.m_executablePath = SampleProgram();
        m_ready = m_frame.Create("FENNA=FENNA");
        if (!m_ready) return;
        // A screen under the bonus screens, as the title is under the menu.
        Scenes::SceneManager* scenes = Scenes::SceneManager::instance;
        m_base = new EmptyScene();
        scenes->SetCurrentScene(m_base, scenes->m_pCurrentScene);
        for (int i = 0; i < 5; ++i) Tick();
    }
    ~RunningGame() {
        m_frame.DestroyWindow();
        Platform::SetMessageBoxHandler({});
        if (!m_folder.empty()) fs::remove_all(m_folder);
    }
    bool Ready() const { return m_ready; }
    void Tick() {
        m_clock.Advance(17);  // one frame due on every tick
        m_frame.m_wndView.Tick();
    }
    Scenes::Scene* Base() const { return m_base; }

private:
    Platform::ManualClock m_clock{1000};
    std::string m_folder;
    CMainFrame m_frame;
    bool m_ready = false;
    Scenes::Scene* m_base = nullptr;
};

// Made by the first benchmark and ended by main, before the program's own exit handlers run.
RunningGame* g_game = nullptr;

RunningGame& Game() {
    if (g_game == nullptr) g_game = new RunningGame();
    return *g_game;
}

// Opens the screen `make` creates over the base screen and times it up to its first frame; the return
// is not timed.
void OpenToFirstFrame(benchmark::State& state, const std::function<Scenes::Scene*()>& make) {
    RunningGame& game = Game();
    Scenes::SceneManager* scenes = Scenes::SceneManager::instance;
    if (!game.Ready() || scenes == nullptr) {
        state.SkipWithError("the sample game could not start");
        return;
    }
    for (auto _ : state) {
        Scenes::Scene* screen = make();
        if (screen == nullptr) {
            state.SkipWithError("no such screen");
            return;
        }
        scenes->CallScene(screen, game.Base());
        game.Tick();
        if (scenes->m_pCurrentScene != screen) state.SkipWithError("the screen did not open");
        state.PauseTiming();
        scenes->ReturnToParent(screen);
        for (int i = 0; i < 3; ++i) game.Tick();
        state.ResumeTiming();
    }
}

Scenes::Scene* Named(const char* name) {
    return Scenes::SceneManager::instance->CreateScene(name);
}

void OpenEmptyScreen(benchmark::State& state) {
    OpenToFirstFrame(state, [] { return new EmptyScene(); });
}
BENCHMARK(OpenEmptyScreen)->Unit(benchmark::kMillisecond)->Repetitions(Bench::Repetitions(5));

void OpenBonusMenu(benchmark::State& state) {
    OpenToFirstFrame(state, [] { return Named("SpecialMenuScene"); });
}
BENCHMARK(OpenBonusMenu)->Unit(benchmark::kMillisecond)->Repetitions(Bench::Repetitions(5));

void OpenGallery(benchmark::State& state) {
    OpenToFirstFrame(state, [] { return Named("SpecialGraphicScene"); });
}
BENCHMARK(OpenGallery)->Unit(benchmark::kMillisecond)->Repetitions(Bench::Repetitions(5));

void OpenViewer(benchmark::State& state) {
    OpenToFirstFrame(state, [] {
        auto* viewer =
            dynamic_cast<Scenes::SpecialEventGraphicViewScene*>(Named("SpecialEventGraphicViewScene"));
        if (viewer != nullptr) viewer->SetEvent("ev_starlight");
        return viewer;
    });
}
BENCHMARK(OpenViewer)->Unit(benchmark::kMillisecond)->Repetitions(Bench::Repetitions(5));

void OpenInformationPage(benchmark::State& state) {
    OpenToFirstFrame(state, [] { return Named("SpecialInformationScene"); });
}
BENCHMARK(OpenInformationPage)->Unit(benchmark::kMillisecond)->Repetitions(Bench::Repetitions(5));

// The gallery's pages shown in turn, each with the frame that draws it.
void ChangeGalleryPage(benchmark::State& state) {
    RunningGame& game = Game();
    Scenes::SceneManager* scenes = Scenes::SceneManager::instance;
    if (!game.Ready() || scenes == nullptr) {
        state.SkipWithError("the sample game could not start");
        return;
    }
    auto* gallery = dynamic_cast<Scenes::SpecialGraphicScene*>(Named("SpecialGraphicScene"));
    scenes->CallScene(gallery, game.Base());
    for (int i = 0; i < 3; ++i) game.Tick();
    if (gallery == nullptr || gallery->pageCount < 2) {
        state.SkipWithError("the gallery has no second page");
        return;
    }
    int page = 0;
    for (auto _ : state) {
        page = (page + 1) % 2;
        gallery->ShowPage(page);
        game.Tick();
        if (gallery->currentPage != page) state.SkipWithError("the page did not change");
    }
    scenes->ReturnToParent(gallery);
    for (int i = 0; i < 3; ++i) game.Tick();
}
BENCHMARK(ChangeGalleryPage)->Unit(benchmark::kMillisecond)->Repetitions(Bench::Repetitions(5));

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete g_game;
    return 0;
}
