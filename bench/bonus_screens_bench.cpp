// The bonus screens opened over a screen of the built sample game, each up to its first drawn frame
// (created by name as the bonus menu creates them, initialised, updated and drawn through the view's
// tick), and the CG gallery's change of page with the frame that shows the new page. The yardstick of
// the same run: an empty screen opened the same way.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "bench/SampleGame.h"
#include "bench/ShortMode.h"
#include "engine/platform/Clock.h"
#include "engine/scenes/Scene.h"
#include "engine/scenes/SceneManager.h"
#include "engine/screens/SpecialEventGraphicViewScene.h"
#include "engine/screens/SpecialGraphicScene.h"

namespace {

class EmptyScene : public Scenes::Scene {};

// The sample game with an empty screen under the bonus screens, as the title is under the menu, and time
// on a clock of its own.
class GameWithBase {
public:
    GameWithBase() {
        if (!m_game.Ready()) return;
        Scenes::SceneManager* scenes = Scenes::SceneManager::instance;
        m_base = new EmptyScene();
        scenes->SetCurrentScene(m_base, scenes->m_pCurrentScene);
        for (int i = 0; i < 5; ++i) Tick();
    }
    bool Ready() const { return m_game.Ready(); }
    void Tick() {
        m_clock.Advance(17);  // one frame due on every tick
        m_game.View().Tick();
    }
    Scenes::Scene* Base() const { return m_base; }

private:
    Platform::ManualClock m_clock{1000};
    Bench::RunningGame m_game;
    Scenes::Scene* m_base = nullptr;
};

// Made by the first benchmark and ended by main, before the program's own exit handlers run.
GameWithBase* g_game = nullptr;

GameWithBase& Game() {
    if (g_game == nullptr) g_game = new GameWithBase();
    return *g_game;
}

// Opens the screen `make` creates over the base screen and times it up to its first frame; the return
// is not timed.
void OpenToFirstFrame(benchmark::State& state, const std::function<Scenes::Scene*()>& make) {
    GameWithBase& game = Game();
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
    GameWithBase& game = Game();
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
