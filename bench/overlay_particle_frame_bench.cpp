// The frame cost of the heaviest smoke and ring effects over the standard scene: the effect started
// by name on a scene with the standard scene's boards, updated and drawn with its layer, against the
// least GL that draws the same quads (the scene's, then the effect's at their steady-state places and
// sizes) with the same blending. Prints each effect's fastest frame times and their ratio. Beside it,
// the CPU time of the update alone of every darkening, mask, overlay, smoke and particle effect, per
// frame, until it ends or for 600 frames ("Update/<name>", the time per update as "update").
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/HiddenGame.h"
#include "bench/ShortMode.h"
#include "bench/StandardScene.h"
#include "engine/core/io/FileManager.h"
#include "engine/core/setting/SettingManager.h"
#include "engine/effects/Effect.h"
#include "engine/effects/EffectBoard.h"
#include "engine/effects/EffectManager.h"
#include "engine/effects/EffectRegistrar.h"
#include "engine/effects/particles/HadouEffect.h"
#include "engine/effects/particles/RisingSmokeEffects.h"
#include "engine/media/drawing/Camera.h"
#include "engine/media/drawing/DirectXGraphics.h"
#include "engine/media/drawing/Screen.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/media/drawing/TextureBoardManager.h"
#include "engine/objects/Layer.h"
#include "engine/platform/Clock.h"
#include "engine/platform/GraphicsDevice.h"
#include "engine/platform/Image.h"
#include "engine/platform/ReferenceQuadRenderer.h"
#include "engine/platform/TextCodec.h"
#include "engine/platform/Window.h"
#include "engine/scenes/Scene.h"
#include "engine/scenes/SceneManager.h"
#include "tests/support/FrameListWriter.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 1024;
constexpr int kHeight = 576;
// The rings' argument: a ring every 300 ms growing by 0.05 a frame, so that about fifteen are on
// screen at once once it has run a while.
constexpr const char* kRings = "300;50;100";
// At 16 ms a frame this is 6.4 s of clock time, enough for about 21 rings to be started at one
// every 300 ms, so the number on screen has settled by then.
constexpr int kRingWarmUp = 400;

// A soft translucent cloud bank: alpha falling off from the middle rows, detail in every pixel.
Platform::Image Smoke(int seed) {
    Platform::Image image(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // Alpha repeats as a slanted ramp from 40 to 199: x = 10, y = 20, seed = 1 gives 40 +
            // 161 % 160 = 41. The seed also goes into the lowest bits of the colour, so the two
            // banks differ there too.
            const int alpha = 40 + (x * 7 + y * 3 + seed * 31) % 160;
            image.SetPixel(x, y,
                           static_cast<uint32_t>(alpha) << 24 | 0x00A09080u | static_cast<uint32_t>(seed));
        }
    return image;
}

// A thin ring in a transparent square.
Platform::Image Ring(int size) {
    Platform::Image image(size, size, 0);
    // For size 256 the centre is 128, the radius 115.2 and the half width 10.24, so the outer edge
    // at 125.44 still fits the square. Below size 50 the half width stays at 2, which keeps small
    // rings visible.
    const float centre = size / 2.0f;
    const float radius = size * 0.45f;
    const float width = std::max(2.0f, size * 0.04f);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The added 0.5 measures from the middle of the pixel, which keeps the ring
            // symmetrical in its square.
            const float d = std::hypot(x + 0.5f - centre, y + 0.5f - centre);
            if (std::fabs(d - radius) < width) image.SetPixel(x, y, 0xE0A0E0FFu);
        }
    return image;
}

// Makes the missing parent folders first. The stream is a temporary, so the file is flushed and
// closed before the function returns; binary mode keeps the picture bytes unchanged. A failed
// write is not reported.
void Put(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// The state that all the benchmarks share. Between runs the stage should hold only the scene's
// boards, so a benchmark that starts an effect on it removes it again. `stage` and `sceneBoards`
// are plain pointers that this struct does not delete.
struct Scene {
    fs::path folder;
    Setting::SettingManager settings;
    std::unique_ptr<IO::FileManager> files;
    Platform::Window window;
    Drawing::DirectXGraphics graphics;
    Drawing::Camera camera;
    Drawing::TextureBoardManager manager;
    std::unique_ptr<Scenes::SceneManager> scenes;
    std::unique_ptr<Effects::EffectManager> effects;
    Scenes::Scene* stage = nullptr;
    std::vector<Drawing::TextureBoard*> sceneBoards;
    // The benchmarks move this clock by 16 before each update, so how far an effect has come
    // depends on the frames run and not on the speed of the machine.
    Platform::ManualClock clock{1000};

    // Works in a fixed order: picture files, file manager, window, effect factories, stage,
    // boards. Each step uses what the earlier ones made, and the first failed check returns false.
    bool Build() {
        folder = Bench::MakeTemporaryFolder("overlay-particle-frame-bench");
        if (folder.empty()) return false;
        const fs::path texture = folder / "Resource" / "Texture" / "Effect";
        // Names are converted from code page 932 for file paths and for printed benchmark names.
        // Start and Create are given the same literals unconverted, so the two forms must not be
        // mixed.
        auto utf8 = [](const std::string& text) { return Platform::TextCodec::Cp932ToUtf8(text); };
        // The pair of banks is made with seeds 1 and 2, the same pictures that BareSmoke adds as
        // its last two quads.
        for (const char* name : {"土煙/tyuge", "黒煙/kyuge", "湯気/yuge"}) {
            Put(texture / utf8(std::string(name) + "01.png"), Smoke(1).EncodePng());
            Put(texture / utf8(std::string(name) + "02.png"), Smoke(2).EncodePng());
        }
        Put(texture / utf8("波動") / "wave01.png", Ring(256).EncodePng());
        Put(texture / utf8("波動") / "wave02.png", Ring(256).EncodePng());
        // The other effects' pictures, at the sample game's sizes.
        const std::pair<const char*, std::pair<int, int>> pictures[] = {
            {"覗き/nozoki.png", {1024, 576}},
            {"毒/poison.png", {1024, 576}},
            {"目を開く/mewohirakuTop.png", {1024, 576}},
            {"目を開く/mewohirakuBottom.png", {1024, 576}},
            {"下火/sitabi.png", {1040, 576}},
            {"下火/hinokosita.png", {1040, 614}},
            {"空光る/shining01.png", {1024, 576}},
            {"空光る/shining02.png", {1024, 576}},
            {"空光る/shining03.png", {1024, 576}},
            {"水被る/splash.png", {1024, 576}},
        };
        for (const auto& [path, size] : pictures)
            Put(texture / utf8(path), Platform::Image(size.first, size.second, 0x80C0A060u).EncodePng());
        // Numbers are padded to two digits: n = 3 gives light03.png and n = 13 gives light13.png.
        for (int n = 1; n <= 13; ++n)
            Put(texture / utf8("光の柱") /
                    ("light" + std::string(n < 10 ? "0" : "") + std::to_string(n) + ".png"),
                Platform::Image(1024, 576, 0x80FFF0C0u).EncodePng());
        const fs::path animation = folder / "Resource" / "Texture" / "Animation";
        Put(animation / "LoveUp02.png", Platform::Image(256, 128, 0xC0FFA0C0u).EncodePng());
        // A sheet of 256 × 128 cut into 64 × 64 cells has 4 × 2 = 8 of them, which is why the
        // frame list runs from 0 to 7.
        Put(animation / "LoveUp02.frm",
            TestSupport::FrameListBytes(
                "LoveUp02.png", 256, 128, 64, 64,
                {{60, 0}, {60, 1}, {60, 2}, {60, 3}, {60, 4}, {60, 5}, {60, 6}, {60, 7}}));
        files = std::make_unique<IO::FileManager>((folder / "Module" / "FennaFenna").string());
        if (!Bench::OpenHiddenGame("overlay_particle_frame_bench", kWidth, kHeight, window, graphics, camera))
            return false;
        // The factories have to be registered before they are taken, and the manager needs them
        // before Start or Create can find an effect by name.
        Effects::EffectRegistry().RegisterAgain();
        scenes = std::make_unique<Scenes::SceneManager>();
        effects = std::make_unique<Effects::EffectManager>();
        effects->Initialize(Effects::EffectRegistry().TakeFactories());
        stage = new Scenes::Scene();  // owned by the scene manager
        scenes->m_pCurrentScene = stage;
        int seed = 0;
        for (const Bench::Placed& p : Bench::StandardScene()) {
            const std::string path = (folder / ("board" + std::to_string(seed) + ".png")).string();
            if (!Bench::Picture(p.width, p.height, seed++).SavePng(path)) return false;
            Drawing::TextureBoard* board = manager.CreateBoardFromImage(path);
            if (board == nullptr) return false;
            // Every board goes into the one background layer, whatever layer its entry names. That
            // leaves EffectUpper to the effects, where StartEffect and BareRings look for them.
            auto* object = new Effects::EffectBoard(board, "scene");
            object->m_x = static_cast<float>(p.x);
            object->m_y = static_cast<float>(p.y);
            stage->m_objectManager.Add(object, Objects::Layers::BackgroundLower);
        }
        return true;
    }

    // The bare renderer with the standard scene's quads.
    bool BareScene(Platform::ReferenceQuadRenderer& bare) {
        // The seeds count from 0 in scene order exactly as in Build, so the bare quads carry the
        // same pictures as the engine's boards. Quads added by the caller come after them and are
        // drawn on top.
        if (!bare.Create(kWidth, kHeight)) return false;
        int seed = 0;
        for (const Bench::Placed& p : Bench::StandardScene())
            bare.AddQuad(Bench::Picture(p.width, p.height, seed++), p.x, p.y);
        return true;
    }

    // The clock moves first so that the update sees the new time, and finished effects are dropped
    // between update and drawing, so they are not drawn once more. The closing Finish matches the
    // one in BareFrames, so both sides are timed to the same point.
    void EngineFrame() {
        clock.Advance(16);
        Platform::GraphicsDevice* device = graphics.m_pDevice;
        stage->m_objectManager.Update();
        effects->RemoveFinished();
        graphics.m_pScreen->BeginRender(device);
        camera.Apply(device);
        stage->m_objectManager.Draw();
        graphics.m_pScreen->EndRender(device);
        device->Finish();
    }

    // The scenes go first, and with them the stage and its objects, while the effect manager still
    // exists. Both go before the graphics and the window, which are destroyed after this body. The
    // folder is removed last.
    ~Scene() {
        scenes.reset();
        effects.reset();
        std::error_code ignored;
        if (!folder.empty()) fs::remove_all(folder, ignored);
    }
};

Scene* g_scene = nullptr;

// Clears earlier effects so that only the new one is measured, then returns the last object in the
// EffectUpper layer. The result is borrowed and stays valid until the next RemoveAll. It is null
// if the start was refused, or if that layer is empty or ends in something other than an effect.
Effects::Effect* StartEffect(benchmark::State& state, const char* name, const char* argument) {
    g_scene->effects->RemoveAll();
    if (g_scene->effects->Start(name, "", argument, g_scene->stage) !=
        Effects::EffectManager::StartResult::Started) {
        state.SkipWithError("the effect did not start");
        return nullptr;
    }
    std::vector<Objects::Object*> objects;
    g_scene->stage->m_objectManager.GetLayerObjects(Objects::Layers::EffectUpper, objects);
    return objects.empty() ? nullptr : dynamic_cast<Effects::Effect*>(objects.back());
}

void EngineFrames(benchmark::State& state, const char* name, const char* argument, int warmUp) {
    if (StartEffect(state, name, argument) == nullptr) return;
    // These frames are not timed; they bring the effect to its steady state before the loop
    // begins.
    for (int i = 0; i < warmUp; ++i) g_scene->EngineFrame();
    // A bare renderer may have drawn since the last engine frame, so the device must not rely on
    // the GL state it remembers.
    g_scene->graphics.m_pDevice->InvalidateState();
    for (auto _ : state) g_scene->EngineFrame();
    state.SetItemsProcessed(state.iterations());
    g_scene->effects->RemoveAll();
}

void BareFrames(benchmark::State& state, Platform::ReferenceQuadRenderer& bare, size_t fadingQuad) {
    int64_t frame = 0;
    for (auto _ : state) {
        // Zero means that nothing fades. Otherwise alpha falls by 0.51 of 255 a frame: frame 100
        // gives 255 - 51 = 204, or 0.8, and after about 502 frames it starts again at 255. The
        // multiplication has to come before the integer division, since 51 / 100 alone would be 0.
        if (fadingQuad != 0)
            bare.SetQuadAlpha(fadingQuad, static_cast<float>(255 - (frame++ * 51 / 100) % 256) / 255.0f);
        bare.DrawFrame();
        bare.Finish();
    }
    // The bare renderer has changed GL behind the device's back, so its remembered state is
    // dropped before the engine draws again.
    g_scene->graphics.m_pDevice->InvalidateState();
    state.SetItemsProcessed(state.iterations());
}

// Smoke: the still bank and the rising one, both full screen.
void EngineSmoke(benchmark::State& state, const char* name) {
    // The smoke is timed from its first frame, as the fade in BareSmoke also starts at frame 0.
    EngineFrames(state, name, "", 0);
}

void BareSmoke(benchmark::State& state) {
    Platform::ReferenceQuadRenderer bare;
    if (!g_scene->BareScene(bare)) {
        state.SkipWithError("no bare renderer");
        return;
    }
    bare.AddQuad(Smoke(1), 0, 0);
    // Placed 100 pixels down, the second bank has 476 of its 576 rows inside the picture.
    bare.AddQuad(Smoke(2), 0, 100);
    BareFrames(state, bare, Bench::StandardScene().size() + 1);
}

void EngineRings(benchmark::State& state) {
    EngineFrames(state, "波動", kRings, kRingWarmUp);
}

// The rings as the engine shows them after the warm-up: each at its size, centred.
void BareRings(benchmark::State& state) {
    // The real effect is run without drawing only to learn the sizes of its rings. They then
    // become fixed quads, so the timed loop does no ring logic.
    Platform::ReferenceQuadRenderer bare;
    if (!g_scene->BareScene(bare)) {
        state.SkipWithError("no bare renderer");
        return;
    }
    g_scene->effects->RemoveAll();
    g_scene->effects->Start("波動", "", kRings, g_scene->stage);
    std::vector<Objects::Object*> objects;
    g_scene->stage->m_objectManager.GetLayerObjects(Objects::Layers::EffectUpper, objects);
    auto* rings = objects.empty() ? nullptr : dynamic_cast<Effects::HadouEffect*>(objects.back());
    if (rings == nullptr) {
        state.SkipWithError("the rings did not start");
        return;
    }
    // The same number of 16 ms steps as in EngineRings, so the sizes match those at the start of
    // its timed loop. Only the effect is updated; the rest of the stage is not needed here.
    for (int i = 0; i < kRingWarmUp; ++i) {
        g_scene->clock.Advance(16);
        rings->Update();
    }
    for (Drawing::TextureBoard* ring : rings->m_rings) {
        // A scale of 2.5 gives a size of 250, placed at 512 - 125 = 387 and 288 - 125 = 163. Each
        // ring gets a picture drawn at its final size, so the bare quads need no scaling.
        const int size = static_cast<int>(100 * ring->m_scale);
        bare.AddQuad(Ring(size), kWidth / 2 - size / 2, kHeight / 2 - size / 2);
    }
    state.counters["rings"] = static_cast<double>(rings->m_rings.size());
    // Only now may the effect go, because the loop above reads the boards it holds.
    g_scene->effects->RemoveAll();
    BareFrames(state, bare, 0);
}

struct UpdateCase {
    const char* name;
    const char* position;
    const char* argument;
};

// Register keeps references to these entries until the benchmarks run, so the array must outlive
// that call; at namespace scope it does.
const UpdateCase kUpdateCases[] = {
    {"毒", "", ""},
    {"目を開く", "", ""},
    {"薄暗く", "", "上下"},
    {"覗き", "", ""},
    {"下火", "エフェクト下", ""},
    {"光の柱", "", ""},
    {"水被る", "", ""},
    {"空光る", "", ""},
    {"土煙", "", ""},
    {"黒煙", "", ""},
    {"湯気", "", ""},
    {"常世", "", ""},
    {"波動", "", kRings},
};

// The updates alone, each run from a new effect (made outside the timing) until it ends or for 600
// frames, the clock moving 16 ms a frame.
void EffectUpdate(benchmark::State& state, const UpdateCase& c) {
    int64_t updates = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Create, unlike Start, leaves the effect with this function, which therefore finalizes
        // and deletes it below. An effect that is already finished counts as not started, since
        // there would be nothing to time.
        Effects::Effect* effect = g_scene->effects->Create(c.name, c.position, c.argument, g_scene->stage);
        if (effect == nullptr || effect->IsFinished() != 0) {
            state.SkipWithError("the effect did not start");
            return;
        }
        state.ResumeTiming();
        for (int frame = 0; frame < 600; ++frame) {
            g_scene->clock.Advance(16);
            effect->Update();
            // The update that ends the effect is counted too, so the divisor equals the number of
            // calls made.
            ++updates;
            if (effect->IsFinished() != 0) break;
        }
        state.PauseTiming();
        effect->Finalize();
        delete effect;
        state.ResumeTiming();
    }
    // Rate and invert together give time divided by updates: 12000 updates in 24 ms show as 2 µs.
    // Effects end after different numbers of frames, so the time per iteration alone could not be
    // compared between them.
    state.counters["update"] = benchmark::Counter(static_cast<double>(updates),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Keeps each benchmark's fastest repetition and prints every effect's pair with its ratio.
class PairReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // With repetitions the library also reports means and other aggregates; these are left
            // out so that the minimum is taken over real runs only.
            if (run.run_type != Run::RT_Iteration) continue;
            // The function name lacks the suffixes for iterations and repetitions, so all
            // repetitions share one key, and it equals the name given in Register.
            const std::string name = run.run_name.function_name;
            const double ms = run.GetAdjustedRealTime();
            if (!m_best.count(name) || ms < m_best[name]) m_best[name] = ms;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const auto& [name, bare] : kPairs) {
            const std::string effect = Platform::TextCodec::Cp932ToUtf8(name);
            const std::string engine = "Engine/" + effect;
            // A filter on the command line can leave out either half of a pair, which is then not
            // printed. The test for zero also protects the division.
            if (!m_best.count(engine) || !m_best.count(bare) || m_best[bare] <= 0) continue;
            std::printf("fastest: %s engine %.3f ms/frame, bare GL %.3f ms/frame, ratio %.3f\n",
                        effect.c_str(), m_best[engine], m_best[bare], m_best[engine] / m_best[bare]);
        }
    }
    static const std::vector<std::pair<std::string, std::string>> kPairs;

private:
    std::map<std::string, double> m_best;
};

// The three smoke effects are measured against one shared bare run. The second names must match
// those in Register letter for letter, and the first are converted to UTF-8 before the lookup.
const std::vector<std::pair<std::string, std::string>> PairReporter::kPairs = {
    {"土煙", "Bare/smoke"}, {"黒煙", "Bare/smoke"}, {"湯気", "Bare/smoke"}, {"波動", "Bare/rings"}};

void Register() {
    // The engine and bare benchmarks share these settings. The reporter prints their times as
    // ms/frame without converting them, so the unit here must stay milliseconds.
    auto timed = [](benchmark::internal::Benchmark* b) {
        b->Unit(benchmark::kMillisecond)
            ->Iterations(Bench::Iterations(200))
            ->Repetitions(Bench::Repetitions(5));
    };
    // The lambda copies the pointer, which stays valid after the loop because it points to a
    // string literal.
    for (const char* name : {"土煙", "黒煙", "湯気"})
        timed(benchmark::RegisterBenchmark(("Engine/" + Platform::TextCodec::Cp932ToUtf8(name)).c_str(),
                                           [name](benchmark::State& state) { EngineSmoke(state, name); }));
    timed(benchmark::RegisterBenchmark("Bare/smoke", BareSmoke));
    timed(benchmark::RegisterBenchmark(("Engine/" + Platform::TextCodec::Cp932ToUtf8("波動")).c_str(),
                                       EngineRings));
    timed(benchmark::RegisterBenchmark("Bare/rings", BareRings));
    // Here the lambda keeps a reference, which is bound to the array's entry and not to a copy in
    // the loop, so it still holds when the benchmark runs later.
    for (const UpdateCase& c : kUpdateCases)
        benchmark::RegisterBenchmark(("Update/" + Platform::TextCodec::Cp932ToUtf8(c.name)).c_str(),
                                     [&c](benchmark::State& state) { EffectUpdate(state, c); })
            ->Unit(benchmark::kMicrosecond)
            ->Iterations(Bench::Iterations(20));
}

}  // namespace

int main(int argc, char** argv) {
    // The final 0 keeps a driver already set in the environment. It must come before Build, which
    // opens the window.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    Register();
    auto scene = std::make_unique<Scene>();
    if (!scene->Build()) {
        std::fprintf(stderr, "overlay_particle_frame_bench: cannot build the scene (no GL context?)\n");
        return 1;
    }
    // Set only after a successful Build, and before the run, since the benchmarks use the pointer
    // unchecked.
    g_scene = scene.get();
    PairReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The pointer is cleared while the scene still exists; the scene itself is destroyed on
    // return, which also removes its temporary folder.
    g_scene = nullptr;
    return 0;
}
