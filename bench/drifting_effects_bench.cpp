// The blur, the two fogs and the fireworks over the standard scene: the frame of the scene's layers with
// the effect in them against the least GL that draws the same quads at the same sizes, opacities and
// blending; and the CPU time of one update alone of each effect of the family (blur, fogs, sand cloud,
// dash lines, sparkles, fireworks). Prints "fastest: <effect> engine x ms/frame, bare GL y ms/frame,
// ratio r" per drawn effect.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/BareGlLoop.h"
#include "bench/HiddenGame.h"
#include "bench/ShortMode.h"
#include "bench/StandardScene.h"
#include "engine/core/io/FileManager.h"
#include "engine/core/io/LittleEndian.h"
#include "engine/core/setting/SettingManager.h"
#include "engine/effects/Effect.h"
#include "engine/effects/EffectBoard.h"
#include "engine/effects/EffectManager.h"
#include "engine/effects/EffectRegistrar.h"
#include "engine/effects/drifts/FogEffects.h"
#include "engine/effects/overlays/BlurEffect.h"
#include "engine/effects/sparkles/SparkleEffects.h"
#include "engine/media/drawing/Camera.h"
#include "engine/media/drawing/DirectXGraphics.h"
#include "engine/media/drawing/Screen.h"
#include "engine/media/drawing/TextureBoardManager.h"
#include "engine/objects/Layer.h"
#include "engine/platform/GraphicsDevice.h"
#include "engine/platform/Image.h"
#include "engine/platform/ReferenceQuadRenderer.h"
#include "engine/platform/TextCodec.h"
#include "engine/platform/Window.h"
#include "engine/scenes/Scene.h"
#include "engine/scenes/SceneManager.h"

namespace {

namespace fs = std::filesystem;
namespace Layers = Objects::Layers;

constexpr int kWidth = 1024;
constexpr int kHeight = 576;
constexpr int kUpdates = 600;

void Put(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string FrameList(const std::string& image, int sheetWidth, int sheetHeight, int cell, int frames,
                      int ms) {
    std::string out;
    auto put = [&out](uint32_t value) { IO::LittleEndian::AppendU32(out, value); };
    put(static_cast<uint32_t>(image.size()));
    out += image;
    for (int value : {sheetWidth, sheetHeight, cell, cell, frames}) put(static_cast<uint32_t>(value));
    for (int i = 0; i < frames; ++i) {
        put(static_cast<uint32_t>(ms));
        put(static_cast<uint32_t>(i));
    }
    return out;
}

// The effects' pictures, translucent and detailed as the sample's are.
struct EffectPicture {
    const char* path;  // below the texture folder
    int width;
    int height;
};
constexpr EffectPicture kPictures[] = {
    {"Effect/夢世界/fog_w_s.png", 256, 256},    {"Effect/黒い霧/fog_s.png", 512, 256},
    {"Effect/砂煙/sand_s.png", 256, 256},       {"Effect/疾走/line32.png", 256, 32},
    {"Effect/花火/fireworks_01.png", 512, 512}, {"Effect/花火/fireworks_02.png", 512, 512},
};

// A hidden game whose current scene holds the standard scene in its layers: the background in the
// lower background layer (a picture the blur can copy), the characters in the character layers, the
// text box and the parts in the interface layer. The effect sits in its own layer among them.
struct Stage {
    Stage() = default;
    ~Stage() {
        scenes.reset();
        effects.reset();
        std::error_code ignored;
        if (!folder.empty()) fs::remove_all(folder, ignored);
    }

    bool Build() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        folder = Bench::MakeTemporaryFolder("drifting-effects-bench");
        if (folder.empty()) return false;
        const fs::path texture = folder / "Resource" / "Texture";
        int seed = 50;
        for (const EffectPicture& p : kPictures)
            Put(texture / Platform::TextCodec::Cp932ToUtf8(p.path),
                Bench::Picture(p.width, p.height, seed++).EncodePng());
        Put(texture / "Animation" / "LoveUp01.png", Bench::Picture(256, 128, 9).EncodePng());
        Put(texture / "Animation" / "LoveUp01.frm", FrameList("LoveUp01.png", 256, 128, 64, 8, 60));
        files = std::make_unique<IO::FileManager>((folder / "Module" / "FennaFenna").string());
        if (!Bench::OpenHiddenGame("drifting_effects_bench", kWidth, kHeight, window, graphics, camera))
            return false;
        Effects::EffectRegistry().RegisterAgain();
        scenes = std::make_unique<Scenes::SceneManager>();
        effects = std::make_unique<Effects::EffectManager>();
        effects->Initialize(Effects::EffectRegistry().TakeFactories());
        stage = new Scenes::Scene();  // owned by the scene manager
        scenes->m_pCurrentScene = stage;
        const std::vector<Bench::Placed> scene = Bench::StandardScene();
        int index = 0;
        for (const Bench::Placed& p : scene) {
            const Platform::Image image = Bench::Picture(p.width, p.height, index);
            const std::string path = (folder / ("board" + std::to_string(index) + ".png")).string();
            if (!image.SavePng(path)) return false;
            Drawing::TextureBoard* board = boards.CreateBoardFromImage(path);
            if (board == nullptr) return false;
            auto* object = new Effects::EffectBoard(board, "part");
            object->m_x = static_cast<float>(p.x);
            object->m_y = static_cast<float>(p.y);
            const int layer = index == 0   ? Layers::BackgroundLower
                              : index <= 4 ? Layers::CharacterLeft + index - 1
                                           : Layers::UI;
            stage->m_objectManager.Add(object, layer);
            images.push_back(image);
            places.push_back(p);
            ++index;
        }
        graphics.m_pDevice->InvalidateState();
        return true;
    }

    fs::path folder;
    Setting::SettingManager settings;
    std::unique_ptr<IO::FileManager> files;
    Platform::Window window;
    Drawing::DirectXGraphics graphics;
    Drawing::Camera camera;
    Drawing::TextureBoardManager boards;
    std::unique_ptr<Scenes::SceneManager> scenes;
    std::unique_ptr<Effects::EffectManager> effects;
    Scenes::Scene* stage = nullptr;
    std::unique_ptr<Platform::ReferenceQuadRenderer> bare;
    std::vector<Platform::Image> images;
    std::vector<Bench::Placed> places;
};

Stage* g_stage = nullptr;

// A quad of the bare loop: the picture as the engine draws it (scaled to the board's drawn size).
struct Quad {
    Platform::Image image;
    int x;
    int y;
    float alpha;
    bool additive;
};

// The bare loop's quads of the standard scene with the effect's drawn after the background (the blur
// lives in the background's layer, the others in the layer above it): the same order as the layers.
void AddBareFrame(const std::vector<Quad>& effectQuads) {
    Platform::ReferenceQuadRenderer& bare = *g_stage->bare;
    size_t quad = 0;
    bare.AddQuad(g_stage->images[0], 0, 0);
    ++quad;
    for (const Quad& q : effectQuads) {
        bare.AddQuad(q.image, q.x, q.y);
        bare.SetQuadAlpha(quad, q.alpha);
        bare.SetQuadAdditive(quad, q.additive);
        ++quad;
    }
    for (size_t i = 1; i < g_stage->images.size(); ++i)
        bare.AddQuad(g_stage->images[i], g_stage->places[i].x, g_stage->places[i].y);
}

// A board's drawn rectangle: its size times its scale about its centre.
Quad QuadOf(const Drawing::TextureBoard& board, const Platform::Image& picture, float alpha, bool additive) {
    const int w = static_cast<int>(board.GetWidth() * board.m_scale);
    const int h = static_cast<int>(board.GetHeight() * board.m_scale);
    return {picture.Resized(w, h), board.m_x + (board.GetWidth() - w) / 2,
            board.m_y + (board.GetHeight() - h) / 2, alpha, additive};
}

Platform::Image PictureOf(const char* path) {
    Platform::Image image;
    Platform::Image::LoadFile(
        (g_stage->folder / "Resource" / "Texture" / Platform::TextCodec::Cp932ToUtf8(path)).string(), &image);
    return image;
}

struct Drawn {
    const char* label;
    const char* name;  // CP932
    const char* position;
};

// Starts the effect on the stage and settles it in a steady frame (the blur faded in, the fireworks'
// first burst full grown); the frames drawn afterwards are not updated.
Effects::Effect* Settle(const Drawn& drawn, std::vector<Quad>& quads) {
    Effects::Effect* effect = g_stage->effects->Create(drawn.name, drawn.position, "", g_stage->stage);
    if (effect == nullptr || !Effects::EffectManager::PlaceOrDiscard(effect)) return nullptr;
    if (auto* blur = dynamic_cast<Effects::BlurEffect*>(effect)) {
        for (int i = 0; i < 40; ++i) blur->Update();
        for (size_t i = 0; i < blur->m_copies.size(); ++i)
            quads.push_back({g_stage->images[0], 0, 0, 40.0f / 255.0f, false});
    } else if (auto* fog = dynamic_cast<Effects::DreamFogEffect*>(effect)) {
        if (dynamic_cast<Effects::FogEffect*>(fog) != nullptr)
            quads.push_back({Platform::Image(kWidth, kHeight, 0x80000000u), 0, 0, 1.0f, false});
        const Platform::Image picture = PictureOf(
            dynamic_cast<Effects::FogEffect*>(fog) != nullptr ? kPictures[1].path : kPictures[0].path);
        for (const Effects::DriftPiece& piece : fog->m_pieces)
            if (piece.board != nullptr) quads.push_back(QuadOf(*piece.board, picture, 1.0f, false));
    } else if (auto* fireworks = dynamic_cast<Effects::FireWorksEffect*>(effect)) {
        for (int i = 0; i < 2; ++i) {
            Effects::FireWorksEffect::Burst& burst = fireworks->m_bursts[i];
            if (burst.board == nullptr) continue;
            burst.board->m_scale = 1.0f;
            burst.board->m_pVertex->m_alpha = 200;
            quads.push_back(QuadOf(*burst.board, PictureOf(kPictures[4 + i].path), 200.0f / 255.0f, true));
        }
    }
    return effect;
}

const Drawn kDrawn[] = {
    {"blur", "ぼかし", "背景下"},
    {"dream_fog", "夢世界", ""},
    {"dark_fog", "黒い霧", ""},
    {"fireworks", "花火", ""},
};

void EngineFrame(benchmark::State& state, const Drawn& drawn) {
    std::vector<Quad> quads;
    Effects::Effect* effect = Settle(drawn, quads);
    if (effect == nullptr) {
        state.SkipWithError("the effect could not start");
        return;
    }
    Objects::ObjectManager& layers = g_stage->stage->m_objectManager;
    Bench::GamePictureFrames(state, g_stage->graphics, g_stage->camera, [&] {
        g_stage->effects->RemoveFinished();
        layers.Draw();
    });
    g_stage->effects->RemoveAll();
}

void BareFrame(benchmark::State& state, const Drawn& drawn) {
    std::vector<Quad> quads;
    Effects::Effect* effect = Settle(drawn, quads);
    if (effect == nullptr) {
        state.SkipWithError("the effect could not start");
        return;
    }
    g_stage->effects->RemoveAll();
    g_stage->bare = std::make_unique<Platform::ReferenceQuadRenderer>();
    if (!g_stage->bare->Create(kWidth, kHeight)) {
        state.SkipWithError("no bare GL target");
        return;
    }
    AddBareFrame(quads);
    Bench::RunBareGlLoop(state, *g_stage->bare, g_stage->graphics.m_pDevice);
}

struct Updated {
    const char* label;
    const char* name;
    const char* position;
    const char* argument;
};

const Updated kUpdated[] = {
    {"blur", "ぼかし", "背景下", ""}, {"dream_fog", "夢世界", "", ""}, {"dark_fog", "黒い霧", "", ""},
    {"sand_cloud", "砂煙", "", ""},   {"dash_lines", "疾走", "", ""},  {"sparkles", "キラキラ", "", ""},
    {"fireworks", "花火", "", ""},
};

// The update alone, frame after frame, for as long as the effect runs (at most 600 frames).
void EffectUpdate(benchmark::State& state, const Updated& c) {
    int64_t updates = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Effects::Effect* effect = g_stage->effects->Create(c.name, c.position, c.argument, g_stage->stage);
        if (effect == nullptr) {
            state.SkipWithError("not registered");
            return;
        }
        state.ResumeTiming();
        for (int frame = 0; frame < kUpdates; ++frame) {
            effect->Update();
            ++updates;
            if (effect->IsFinished() != 0) break;
        }
        state.PauseTiming();
        effect->Finalize();
        delete effect;
        state.ResumeTiming();
    }
    state.counters["update"] = benchmark::Counter(static_cast<double>(updates),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Keeps each loop's fastest repetition and prints the engine's frame against the bare loop's per effect.
class Reporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration) continue;
            const std::string name = run.run_name.function_name;
            const double ms = run.GetAdjustedRealTime();
            if (!m_best.count(name) || ms < m_best[name]) m_best[name] = ms;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const Drawn& d : kDrawn) {
            const std::string engine = std::string("EngineFrame/") + d.label;
            const std::string bare = std::string("BareGlFrame/") + d.label;
            if (m_best.count(engine) && m_best.count(bare) && m_best[bare] > 0)
                std::printf("fastest: %s engine %.3f ms/frame, bare GL %.3f ms/frame, ratio %.3f\n", d.label,
                            m_best[engine], m_best[bare], m_best[engine] / m_best[bare]);
        }
    }

private:
    std::map<std::string, double> m_best;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    auto stage = std::make_unique<Stage>();
    if (!stage->Build()) {
        std::fprintf(stderr, "drifting_effects_bench: cannot build the scene (no GL context?)\n");
        return 1;
    }
    g_stage = stage.get();
    // Repetitions interleave the loops (run with --benchmark_enable_random_interleaving=true) so that
    // both see the same load on a shared machine; the ratio uses each loop's fastest repetition.
    for (const Drawn& d : kDrawn) {
        benchmark::RegisterBenchmark((std::string("EngineFrame/") + d.label).c_str(),
                                     [&d](benchmark::State& state) { EngineFrame(state, d); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(Bench::Iterations(200))
            ->Repetitions(Bench::Repetitions(5));
        benchmark::RegisterBenchmark((std::string("BareGlFrame/") + d.label).c_str(),
                                     [&d](benchmark::State& state) { BareFrame(state, d); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(Bench::Iterations(200))
            ->Repetitions(Bench::Repetitions(5));
    }
    for (const Updated& u : kUpdated)
        benchmark::RegisterBenchmark((std::string("EffectUpdate/") + u.label).c_str(),
                                     [&u](benchmark::State& state) { EffectUpdate(state, u); })
            ->Unit(benchmark::kMicrosecond)
            ->Iterations(Bench::Iterations(20));
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    g_stage = nullptr;
    return 0;
}
