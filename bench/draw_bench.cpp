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

struct Placed {
    int x, y, width, height;
};

std::vector<Placed> StandardScene() {
    std::vector<Placed> scene = {{0, 0, 1024, 576}};
    for (int i = 0; i < 4; ++i) scene.push_back({i * 200, 0, 400, 576});
    scene.push_back({0, 376, 1024, 200});
    for (int i = 0; i < 40; ++i) scene.push_back({(i % 10) * 100 + 8, 40 + (i / 10) * 80, 64, 64});
    return scene;
}

// A translucent pattern, so that blending does real work on every pixel.
Platform::Image Picture(int width, int height, int seed) {
    Platform::Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetPixel(x, y,
                           static_cast<uint32_t>(128 + (x + y + seed) % 128) << 24 |
                               static_cast<uint32_t>((x * 3 + seed) & 0xFF) << 16 |
                               static_cast<uint32_t>((y * 5) & 0xFF) << 8 | static_cast<uint32_t>(seed * 40));
    return image;
}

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
        int seed = 0;
        for (const Placed& p : StandardScene()) {
            const Platform::Image image = Picture(p.width, p.height, seed++);
            const std::string path = (folder / ("board" + std::to_string(seed) + ".png")).string();
            image.SavePng(path);
            Drawing::TextureBoard* board = manager.CreateBoardFromImage(path);
            if (board == nullptr) return false;
            board->m_x = p.x;
            board->m_y = p.y;
            boards.push_back(board);
            bare.AddQuad(image, p.x, p.y);
        }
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
    Platform::GraphicsDevice* device = g_scene->graphics.m_pDevice;
    Drawing::Screen* screen = g_scene->graphics.m_pScreen;
    device->InvalidateState();
    for (auto _ : state) {
        screen->BeginRender(device);
        g_scene->camera.Apply(device);
        for (Drawing::TextureBoard* board : g_scene->boards) board->Draw();
        screen->EndRender(device);
        device->Finish();
    }
    state.SetItemsProcessed(state.iterations());
}

void BareGlFrame(benchmark::State& state) {
    Bench::RunBareGlLoop(state, g_scene->bare, g_scene->graphics.m_pDevice);
}

// Repetitions interleave the two loops (run with --benchmark_enable_random_interleaving=true) so that
// both see the same load on a shared machine; the ratio uses each loop's fastest repetition.
BENCHMARK(EngineFrame)->Unit(benchmark::kMillisecond)->Iterations(300)->Repetitions(7);
BENCHMARK(BareGlFrame)->Unit(benchmark::kMillisecond)->Iterations(300)->Repetitions(7);

}  // namespace

int main(int argc, char** argv) {
    return Bench::RunRatioBenchmarks(argc, argv, "draw_bench", g_scene,
                                     Bench::RatioReporter("EngineFrame", "engine", "BareGlFrame", "bare GL"));
}
