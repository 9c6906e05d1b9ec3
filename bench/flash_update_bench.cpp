// The CPU time of one update of each flash and overlay effect, without drawing: the part of a frame
// the effect itself costs the main thread. Each effect runs in a hidden game of 1024 × 576 with its
// boards; one that ends is started again outside the timed part.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/HiddenGame.h"
#include "engine/effects/Effect.h"
#include "engine/effects/EffectManager.h"
#include "engine/media/drawing/Camera.h"
#include "engine/media/drawing/DirectXGraphics.h"
#include "engine/media/drawing/TextureBoardManager.h"
#include "engine/platform/Window.h"
#include "engine/scenes/Scene.h"
#include "engine/scenes/SceneManager.h"

namespace {

// Members are destroyed in reverse order, so the stage, effects and scene manager go while the
// camera, graphics and window still exist. Keep the window and graphics declared first.
struct Game {
    Platform::Window window;
    Drawing::DirectXGraphics graphics;
    Drawing::TextureBoardManager manager;
    Drawing::Camera camera;
    std::unique_ptr<Scenes::SceneManager> scenes;
    std::unique_ptr<Effects::EffectManager> effects;
    std::unique_ptr<Scenes::Scene> stage;

    // The window and graphics are opened before the managers are made. On failure the three
    // pointers stay null and main leaves g_game unset.
    bool Build() {
        if (!Bench::OpenHiddenGame("flash_update_bench", 1024, 576, window, graphics, camera)) return false;
        scenes = std::make_unique<Scenes::SceneManager>();
        effects = std::make_unique<Effects::EffectManager>();
        effects->Initialize();
        stage = std::make_unique<Scenes::Scene>();
        scenes->m_pCurrentScene = stage.get();
        return true;
    }
};

// Stays null when the hidden game could not be built; each benchmark then reports an error instead
// of running.
Game* g_game = nullptr;

void Update(benchmark::State& state, const char* name, const char* argument) {
    if (g_game == nullptr) {
        state.SkipWithError("no hidden game");
        return;
    }
    // The first effect is created before the loop, so its creation is not timed.
    Effects::Effect* effect = g_game->effects->Create(name, "", argument, g_game->stage.get());
    if (effect == nullptr) {
        state.SkipWithError("not registered");
        return;
    }
    for (auto _ : state) {
        effect->Update();
        // A finished effect is replaced at once, so the next iteration again measures a running
        // one. Finalising, deleting and creating fall between PauseTiming and ResumeTiming.
        if (effect->IsFinished() != 0) {
            state.PauseTiming();
            effect->Finalize();
            delete effect;
            effect = g_game->effects->Create(name, "", argument, g_game->stage.get());
            state.ResumeTiming();
        }
    }
    // The effect still alive when the loop ends gets the same treatment as the replaced ones:
    // Finalize first, then delete.
    effect->Finalize();
    delete effect;
}

// The name handed to Update is the key Effects::EffectManager::Create looks up, not a display
// text. Changing a character of it ends in "not registered".
void WhiteFlash(benchmark::State& state) {
    Update(state, "画面フラッシュ白", "");
}
void ColorFlash(benchmark::State& state) {
    Update(state, "画面色フラッシュ", "ffa040");
}
void RedBlink(benchmark::State& state) {
    Update(state, "赤く点滅", "");
}
void CharacterFlash(benchmark::State& state) {
    Update(state, "キャラ光る", "128");
}
void Silhouette(benchmark::State& state) {
    Update(state, "シルエット", "狼");
}
void BackgroundFade(benchmark::State& state) {
    Update(state, "背景フェード", "out");
}
void Memory(benchmark::State& state) {
    Update(state, "回想", "");
}

BENCHMARK(WhiteFlash);
BENCHMARK(ColorFlash);
BENCHMARK(RedBlink);
BENCHMARK(CharacterFlash);
BENCHMARK(Silhouette);
BENCHMARK(BackgroundFade);
BENCHMARK(Memory);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // The game lives in main rather than in a static, so it outlasts every benchmark run and is
    // destroyed when main returns, before static objects are.
    Game game;
    if (game.Build()) g_game = &game;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Cleared before the game is destroyed at the return, so the pointer never outlives what it
    // points to.
    g_game = nullptr;
    return 0;
}
