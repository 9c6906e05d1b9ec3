// A screen exchange's crossfade: the frozen frame (a full-screen picture captured from the game
// picture) drawn with a changing alpha over another full-screen picture, run through the scene's layers
// and the effect manager's per-frame removal walk, against the least GL that draws the same two quads
// with the same alpha. Prints both frame times and their ratio.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/BareGlLoop.h"
#include "bench/HiddenGame.h"
#include "bench/RatioReporter.h"
#include "bench/ShortMode.h"
#include "bench/StandardScene.h"
#include "engine/effects/Effect.h"
#include "engine/effects/EffectBoard.h"
#include "engine/effects/EffectManager.h"
#include "engine/effects/exchanges/ExchangeEffect.h"
#include "engine/media/drawing/Camera.h"
#include "engine/media/drawing/DirectXGraphics.h"
#include "engine/media/drawing/Screen.h"
#include "engine/media/drawing/TextureBoardManager.h"
#include "engine/objects/Layer.h"
#include "engine/platform/GraphicsDevice.h"
#include "engine/platform/Image.h"
#include "engine/platform/ReferenceQuadRenderer.h"
#include "engine/platform/Window.h"
#include "engine/scenes/Scene.h"
#include "engine/scenes/SceneManager.h"

namespace {

// Both sides use this size: the hidden game window, the bare renderer's target and the two
// backdrops, so one picture covers the whole target when placed at 0, 0.
constexpr int kWidth = 1024;
constexpr int kHeight = 576;

Platform::Image Backdrop(int seed) {
    return Bench::OpaquePicture(kWidth, kHeight, seed);
}

// Both loops' state lives here. The members declared first are destroyed last, so the window and
// the graphics outlive the board manager and the bare renderer that were made after them.
struct Scene {
    Platform::Window window;
    Drawing::DirectXGraphics graphics;
    Drawing::TextureBoardManager manager;
    Drawing::Camera camera;
    std::unique_ptr<Scenes::SceneManager> scenes;
    std::unique_ptr<Effects::EffectManager> effects;
    Scenes::Scene* stage = nullptr;
    Effects::ExchangeEffect* exchange = nullptr;
    Platform::ReferenceQuadRenderer bare;
    std::filesystem::path folder;

    // Draws one frame of the layers with no update and no removal walk. Build needs it once, to
    // put the old picture on the screen before the exchange is made.
    void DrawStage() {
        Platform::GraphicsDevice* device = graphics.m_pDevice;
        graphics.m_pScreen->BeginRender(device);
        camera.Apply(device);
        stage->m_objectManager.Draw();
        graphics.m_pScreen->EndRender(device);
    }

    // The picture takes a detour through a PNG file because the board is created from a path. The
    // name serves both as the file name and as the object's name. The result is null if saving or
    // loading fails, and nothing has been added to the layer then.
    Effects::EffectBoard* Place(const Platform::Image& image, const std::string& name) {
        const std::string path = (folder / (name + ".png")).string();
        if (!image.SavePng(path)) return nullptr;
        Drawing::TextureBoard* board = manager.CreateBoardFromImage(path);
        if (board == nullptr) return nullptr;
        auto* object = new Effects::EffectBoard(board, name.c_str());
        stage->m_objectManager.Add(object, Objects::Layers::BackgroundLower);
        return object;
    }

    // Stops at the first failure and returns false. What was made so far is left to the
    // destructor, which copes with a half-built scene.
    bool Build() {
        if (!Bench::OpenHiddenGame("crossfade_bench", kWidth, kHeight, window, graphics, camera))
            return false;
        folder = Bench::MakeTemporaryFolder("crossfade-bench");
        if (folder.empty()) return false;
        if (!bare.Create(kWidth, kHeight)) return false;
        scenes = std::make_unique<Scenes::SceneManager>();
        effects = std::make_unique<Effects::EffectManager>();
        effects->Initialize();
        stage = new Scenes::Scene();
        scenes->m_pCurrentScene = stage;

        // The old scene is drawn once and frozen by the exchange; the new one then lies underneath.
        const Platform::Image before = Backdrop(1), after = Backdrop(2);
        Effects::EffectBoard* old = Place(before, "before");
        if (old == nullptr) return false;
        DrawStage();
        // The cast yields null both when no effect was created and when it is of another type, so
        // the one check covers both.
        exchange = dynamic_cast<Effects::ExchangeEffect*>(effects->Create("場面転換", "", "", stage));
        if (exchange == nullptr || !Effects::EffectManager::PlaceOrDiscard(exchange)) return false;
        // The old board has to leave its layer before it is deleted, or the next draw would reach
        // a dead object. From here on only the frozen frame still shows that picture.
        stage->m_objectManager.Remove(old, Objects::Layers::BackgroundLower);
        delete old;
        if (Place(after, "after") == nullptr) return false;

        // Quads are numbered in the order they are added: the new picture is quad 0 and the old
        // one, blended over it, is quad 1. BareGlCrossfade relies on that number.
        bare.AddQuad(after, 0, 0);
        bare.AddQuad(before, 0, 0);
        graphics.m_pDevice->InvalidateState();
        return true;
    }

    // Left to the members' own order, the effect manager would go before the scene manager; the
    // explicit resets turn that round. The error code overload keeps a failed removal from
    // throwing out of the destructor.
    ~Scene() {
        scenes.reset();
        effects.reset();
        std::error_code ignored;
        if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
    }
};

// Starts null, and both loops use it unchecked, so it must point to a built scene before either of
// them runs.
Scene* g_scene = nullptr;

// Steps by 5 and wraps: frame 51 gives 255, frame 52 gives 260 % 256 = 4. As 5 and 256 share no
// factor, 256 frames in a row pass through each alpha once. Both loops call this, so they blend
// alike.
int AlphaOfFrame(int64_t frame) {
    return static_cast<int>((frame * 5) % 256);
}

void EngineCrossfade(benchmark::State& state) {
    Platform::GraphicsDevice* device = g_scene->graphics.m_pDevice;
    Drawing::Screen* screen = g_scene->graphics.m_pScreen;
    Objects::ObjectManager& layers = g_scene->stage->m_objectManager;
    // The bare loop may have run just before this one, so state the device remembers may no longer
    // match GL.
    device->InvalidateState();
    int64_t frame = 0;
    for (auto _ : state) {
        g_scene->exchange->m_snapshot.Get()->m_alpha = AlphaOfFrame(frame++);
        layers.Update();
        g_scene->effects->RemoveFinished();
        screen->BeginRender(device);
        g_scene->camera.Apply(device);
        layers.Draw();
        screen->EndRender(device);
        // Stands inside the timed loop so that work the frame has left pending is charged to that
        // frame.
        device->Finish();
    }
    state.SetItemsProcessed(state.iterations());
}

// Sets only the upper quad's alpha, scaled from 0..255 to 0..1: frame 10 gives 50 / 255, about
// 0.196.
void BareGlCrossfade(benchmark::State& state) {
    Bench::RunBareGlLoop(state, g_scene->bare, g_scene->graphics.m_pDevice, [](int64_t frame) {
        g_scene->bare.SetQuadAlpha(1, static_cast<float>(AlphaOfFrame(frame)) / 255.0f);
    });
}

// Repetitions interleave the two loops (run with --benchmark_enable_random_interleaving=true) so that
// both see the same load on a shared machine; the ratio uses each loop's fastest repetition.
BENCHMARK(EngineCrossfade)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(Bench::Iterations(300))
    ->Repetitions(Bench::Repetitions(7));
// The counts must equal those of EngineCrossfade, or the two loops would run through different
// stretches of the alpha cycle.
BENCHMARK(BareGlCrossfade)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(Bench::Iterations(300))
    ->Repetitions(Bench::Repetitions(7));

}  // namespace

// The reporter gets the benchmarks by name as text, so renaming either function means changing its
// string here too.
int main(int argc, char** argv) {
    return Bench::RunRatioBenchmarks(
        argc, argv, "crossfade_bench", g_scene,
        Bench::RatioReporter("EngineCrossfade", "engine", "BareGlCrossfade", "bare GL"));
}
