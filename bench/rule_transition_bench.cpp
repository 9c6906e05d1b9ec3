// The rule-image transition over a full-screen background, against a plain crossfade of the same
// picture (a board of it whose alpha changes each frame), both run through the scene's layers and the
// effect manager's per-frame removal walk. Prints both frame times and their ratio, and the CPU time
// of the transition's update alone as "update" (its step over the 256 levels).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/HiddenGame.h"
#include "bench/RatioReporter.h"
#include "bench/ShortMode.h"
#include "bench/StandardScene.h"
#include "engine/core/io/FileManager.h"
#include "engine/effects/Effect.h"
#include "engine/effects/EffectBoard.h"
#include "engine/effects/EffectManager.h"
#include "engine/effects/EffectRegistrar.h"
#include "engine/media/drawing/Camera.h"
#include "engine/media/drawing/DirectXGraphics.h"
#include "engine/media/drawing/Screen.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/media/drawing/TextureBoardManager.h"
#include "engine/objects/ImageResources.h"
#include "engine/objects/Layer.h"
#include "engine/platform/GraphicsDevice.h"
#include "engine/platform/Image.h"
#include "engine/platform/TextCodec.h"
#include "engine/platform/Window.h"
#include "engine/scenes/Scene.h"
#include "engine/scenes/SceneManager.h"

namespace {

namespace fs = std::filesystem;

// The window, both pictures and the rule image share this size, so each covers the whole frame.
constexpr int kWidth = 1024;
constexpr int kHeight = 576;
// Slow enough that a run of the benchmark never sees the transition end: its band moves one level at
// a time.
constexpr const char* kArgument = "picture; rule; 1; 1; Hide";

// Build takes seed 1 for the backdrop and seed 2 for the picture that comes over it.
Platform::Image Backdrop(int seed) {
    return Bench::OpaquePicture(kWidth, kHeight, seed);
}

// Every grey level, in rings about the middle.
Platform::Image RuleImage() {
    Platform::Image image(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const int dx = x - kWidth / 2, dy = y - kHeight / 2;
            // Masking wraps the grey back to 0 once the squared distance reaches 179200, about 423
            // pixels from the middle. The corner (0, 0) has dx -512 and dy -288, so 345088 / 700
            // gives 492, and the mask leaves 236.
            const uint32_t grey = static_cast<uint32_t>((dx * dx + dy * dy) / 700) & 0xFF;
            image.SetPixel(x, y, 0xFF000000u | grey << 16 | grey << 8 | grey);
        }
    return image;
}

// A file that cannot be opened leaves the stream failed, so the result is false.
// create_directories throws instead when it cannot make the folder.
bool Write(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    return static_cast<bool>(out);
}

// What the benchmarks share: Build writes the pictures to a temporary folder, opens the hidden
// game and sets up one stage with the backdrop on it. Each benchmark then adds its own transition
// or crossfade board to that stage and takes it off again, so the next one finds only the
// backdrop. Members die in reverse order after the destructor's body, so the boards go before the
// graphics and the graphics before the window.
struct Scene {
    fs::path folder;
    std::unique_ptr<IO::FileManager> files;
    Platform::Window window;
    Drawing::DirectXGraphics graphics;
    Drawing::TextureBoardManager boards;
    Drawing::Camera camera;
    std::unique_ptr<Scenes::SceneManager> scenes;
    std::unique_ptr<Effects::EffectManager> effects;
    Scenes::Scene* stage = nullptr;
    Effects::EffectBoard* crossfade = nullptr;

    bool Build() {
        folder = Bench::MakeTemporaryFolder("rule-transition-bench");
        if (folder.empty()) return false;
        const fs::path texture = folder / "Resource" / "Texture";
        // The name is converted from CP932 to UTF-8 for the folder on disk, while the engine calls
        // below pass the same literal unconverted.
        const fs::path effect = texture / "Effect" / Platform::TextCodec::Cp932ToUtf8("トランジション");
        if (!Write(texture / "backdrop.png", Backdrop(1).EncodePng()) ||
            !Write(effect / "picture.png", Backdrop(2).EncodePng()) ||
            !Write(effect / "rule.png", RuleImage().EncodePng()))
            return false;
        files = std::make_unique<IO::FileManager>((folder / "Module" / "FennaFenna").string());
        if (!Bench::OpenHiddenGame("rule_transition_bench", kWidth, kHeight, window, graphics, camera))
            return false;
        // The factories must be registered and handed to the manager before StartTransition can
        // create the effect by its name.
        Effects::EffectRegistry().RegisterAgain();
        scenes = std::make_unique<Scenes::SceneManager>();
        effects = std::make_unique<Effects::EffectManager>();
        effects->Initialize(Effects::EffectRegistry().TakeFactories());
        stage = new Scenes::Scene();
        scenes->m_pCurrentScene = stage;
        Drawing::TextureBoard* backdrop =
            boards.CreateBoardFromImage(Objects::TextureFolder() + "backdrop.png");
        Drawing::TextureBoard* picture =
            boards.CreateBoardFromImage(Objects::TextureFolder() + "Effect\\トランジション\\picture.png");
        if (backdrop == nullptr || picture == nullptr) return false;
        stage->m_objectManager.Add(new Effects::EffectBoard(backdrop, "backdrop"),
                                   Objects::Layers::BackgroundLower);
        // Only created here, not put on a layer, so that the transition's frames do not draw it.
        // It is also set last: when Build fails earlier it stays null, and the destructor then
        // leaves the stage alone.
        crossfade = new Effects::EffectBoard(picture, "crossfade");
        return true;
    }

    void DrawStage() {
        Platform::GraphicsDevice* device = graphics.m_pDevice;
        graphics.m_pScreen->BeginRender(device);
        camera.Apply(device);
        stage->m_objectManager.Draw();
        graphics.m_pScreen->EndRender(device);
        // Finish is inside the timed frame, so the time it takes counts in both loops alike.
        device->Finish();
    }

    // Gives null when the effect cannot be created or placed. The caller does not delete the
    // result; RemoveAll on the effect manager ends it.
    Effects::Effect* StartTransition() {
        Effects::Effect* transition = effects->Create("トランジション", "", kArgument, stage);
        return transition != nullptr && Effects::EffectManager::PlaceOrDiscard(transition) ? transition
                                                                                           : nullptr;
    }

    ~Scene() {
        // The board is deleted here only when no layer holds it. The test reads the stage, so it
        // comes before the managers are reset.
        if (crossfade != nullptr && !stage->m_objectManager.Contains(crossfade)) delete crossfade;
        scenes.reset();
        effects.reset();
        std::error_code ignored;
        if (!folder.empty()) fs::remove_all(folder, ignored);
    }
};

// The benchmarks use this without a null check, so it must point to a built scene before any of
// them runs.
Scene* g_scene = nullptr;

void EngineTransition(benchmark::State& state) {
    Objects::ObjectManager& layers = g_scene->stage->m_objectManager;
    g_scene->graphics.m_pDevice->InvalidateState();
    if (g_scene->StartTransition() == nullptr) {
        state.SkipWithError("no transition");
        return;
    }
    for (auto _ : state) {
        layers.Update();
        g_scene->effects->RemoveFinished();
        g_scene->DrawStage();
    }
    // Repetitions may be interleaved with the crossfade's, so a transition left on the stage would
    // be drawn in the other loop's frames too.
    g_scene->effects->RemoveAll();
    state.SetItemsProcessed(state.iterations());
}

void EngineCrossfade(benchmark::State& state) {
    Objects::ObjectManager& layers = g_scene->stage->m_objectManager;
    g_scene->graphics.m_pDevice->InvalidateState();
    layers.Add(g_scene->crossfade, Objects::Layers::EffectUpper);
    int64_t frame = 0;
    for (auto _ : state) {
        // Steps of 5 change the alpha on every frame: frame 51 has 255, frame 52 wraps from 260 to
        // 4. As 5 and 256 share no factor, 256 frames pass through every level once.
        g_scene->crossfade->m_alpha = static_cast<int>((frame++ * 5) % 256);
        layers.Update();
        g_scene->effects->RemoveFinished();
        g_scene->DrawStage();
    }
    // The next repetition adds this same board again, so it has to leave the layer here and stay
    // alive.
    layers.Remove(g_scene->crossfade, Objects::Layers::EffectUpper);
    state.SetItemsProcessed(state.iterations());
}

// The update alone: one step of the transition per iteration, restarted outside the timing when done.
void TransitionUpdate(benchmark::State& state) {
    Effects::Effect* transition = g_scene->StartTransition();
    int64_t updates = 0;
    for (auto _ : state) {
        // The null test also gives a failed first start one more try. RemoveAll comes before the
        // new start, and the old pointer is replaced at once, since it must not be used after
        // that.
        if (transition == nullptr || transition->IsFinished() != 0) {
            state.PauseTiming();
            g_scene->effects->RemoveAll();
            transition = g_scene->StartTransition();
            state.ResumeTiming();
            if (transition == nullptr) {
                state.SkipWithError("no transition");
                return;
            }
        }
        transition->Update();
        ++updates;
    }
    g_scene->effects->RemoveAll();
    // Rate and invert together turn the count into seconds per update: 2000 updates in 0.004 s of
    // CPU time are 500000 a second, shown as 2 microseconds.
    state.counters["update"] = benchmark::Counter(static_cast<double>(updates),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Repetitions interleave the two frame loops (run with --benchmark_enable_random_interleaving=true) so
// that both see the same load on a shared machine; the ratio uses each loop's fastest repetition.
BENCHMARK(EngineTransition)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(Bench::Iterations(300))
    ->Repetitions(Bench::Repetitions(7));
// Same iterations and repetitions as the transition, so that the two loops compare like with like.
BENCHMARK(EngineCrossfade)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(Bench::Iterations(300))
    ->Repetitions(Bench::Repetitions(7));
// Stays out of the ratio, which main builds from the two frame loops only.
BENCHMARK(TransitionUpdate)->Unit(benchmark::kMicrosecond)->Iterations(Bench::Iterations(2000));

}  // namespace

int main(int argc, char** argv) {
    // The reporter is given the benchmarks by name, so these strings must change along with the
    // functions registered above.
    return Bench::RunRatioBenchmarks(
        argc, argv, "rule_transition_bench", g_scene,
        Bench::RatioReporter("EngineTransition", "transition", "EngineCrossfade", "crossfade"));
}
