// The standard scene, 46 alpha-blended boards (a 1024 × 576 background, four 400 × 576 characters, a
// 1024 × 200 text box and forty 64 × 64 parts), drawn into the game picture through the engine, against
// the least GL that draws the same quads in the same process. Prints both frame times and their ratio.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/BareGlLoop.h"
#include "bench/HiddenGame.h"
#include "bench/RatioReporter.h"
#include "bench/ShortMode.h"
#include "bench/StandardScene.h"
#include "engine/media/drawing/Camera.h"
#include "engine/media/drawing/DirectXGraphics.h"
#include "engine/media/drawing/Screen.h"
#include "engine/media/drawing/TextureBoardManager.h"
#include "engine/platform/GraphicsDevice.h"
#include "engine/platform/Image.h"
#include "engine/platform/ReferenceQuadRenderer.h"
#include "engine/platform/Window.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 576;

struct Scene {
    Platform::Window window;
    Drawing::DirectXGraphics graphics;
    Drawing::TextureBoardManager manager;
    Drawing::Camera camera;
    std::vector<Drawing::TextureBoard*> boards;
    Platform::ReferenceQuadRenderer bare;
    std::filesystem::path folder;

    bool Build() {
        if (!Bench::OpenHiddenGame("draw_bench", kWidth, kHeight, window, graphics, camera)) return false;
        folder = Bench::MakeTemporaryFolder("draw-bench");
        if (folder.empty()) return false;
        if (!bare.Create(kWidth, kHeight)) return false;
        if (!Bench::AddStandardScene(folder, manager, boards, bare)) return false;
        graphics.m_pDevice->InvalidateState();
        return true;
    }

    ~Scene() {
        std::error_code ignored;
        if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
    }
};

Scene* g_scene = nullptr;

void EngineFrame(benchmark::State& state) {
    Bench::GamePictureFrames(state, g_scene->graphics, g_scene->camera, [] {
        for (Drawing::TextureBoard* board : g_scene->boards) board->Draw();
    });
}

void BareGlFrame(benchmark::State& state) {
    Bench::RunBareGlLoop(state, g_scene->bare, g_scene->graphics.m_pDevice);
}

// Repetitions interleave the two loops (run with --benchmark_enable_random_interleaving=true) so that
// both see the same load on a shared machine; the ratio uses each loop's fastest repetition.
BENCHMARK(EngineFrame)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(Bench::Iterations(300))
    ->Repetitions(Bench::Repetitions(7));
BENCHMARK(BareGlFrame)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(Bench::Iterations(300))
    ->Repetitions(Bench::Repetitions(7));

}  // namespace

int main(int argc, char** argv) {
    return Bench::RunRatioBenchmarks(argc, argv, "draw_bench", g_scene,
                                     Bench::RatioReporter("EngineFrame", "engine", "BareGlFrame", "bare GL"));
}
