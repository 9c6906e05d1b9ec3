// The cost of the display-object layer: the standard scene of 46 alpha-blended pictures (a 1024 × 576
// background, four 400 × 576 characters, a 1024 × 200 text box and forty 64 × 64 parts) as board
// objects in the layers of an object manager, updated and drawn into the game picture, against the
// same boards drawn directly. Prints both frame times and their ratio.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/HiddenGame.h"
#include "bench/RatioReporter.h"
#include "bench/ShortMode.h"
#include "engine/core/io/FileManager.h"
#include "engine/media/drawing/Camera.h"
#include "engine/media/drawing/DirectXGraphics.h"
#include "engine/media/drawing/Screen.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/media/drawing/TextureBoardManager.h"
#include "engine/objects/BoardObject.h"
#include "engine/objects/ObjectManager.h"
#include "engine/platform/GraphicsDevice.h"
#include "engine/platform/Image.h"
#include "engine/platform/Window.h"

namespace {

// The hidden window is opened at this size, and the background in StandardScene repeats it as
// plain numbers, so a change here must be made there too.
constexpr int kWidth = 1024;
constexpr int kHeight = 576;

struct Placed {
    int x, y, width, height;
    Objects::Layer layer;
};

// The order is a contract: Build numbers the pictures by it, and BoardFrame draws the boards in it
// from back to front. The characters are 400 wide but only 200 apart, so neighbours overlap and
// the same pixels are blended more than once.
std::vector<Placed> StandardScene() {
    std::vector<Placed> scene = {{0, 0, 1024, 576, Objects::Layers::BackgroundLower}};
    for (int i = 0; i < 4; ++i) scene.push_back({i * 200, 0, 400, 576, Objects::Layers::CharacterLeft + i});
    scene.push_back({0, 376, 1024, 200, Objects::Layers::UI});
    // Ten parts to a row and four rows: i = 13 is column 3 of row 1, so x = 308 and y = 120. The
    // last column ends at 972, inside the width.
    for (int i = 0; i < 40; ++i)
        scene.push_back({(i % 10) * 100 + 8, 40 + (i / 10) * 80, 64, 64, Objects::Layers::Mostfront});
    return scene;
}

// The top byte stays between 128 and 255, so no pixel is fully transparent. The seed shifts both
// varying bytes to keep the pictures different: x = 10, y = 20, seed = 3 gives 128 + 33 = 161 on
// top and 50 + 90 = 140 in the second lowest byte.
Platform::Image Picture(int width, int height, int seed) {
    Platform::Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetPixel(x, y,
                           static_cast<uint32_t>(128 + (x + y + seed) % 128) << 24 |
                               static_cast<uint32_t>((x * 5 + seed * 30) & 0xFF) << 8 | 0x40u);
    return image;
}

// Members are destroyed in reverse order, so the objects and boards go before the graphics and the
// window they were made with. The pointers in `direct` are borrowed; nothing here deletes them.
struct World {
    Platform::Window window;
    Drawing::DirectXGraphics graphics;
    Drawing::TextureBoardManager boards;
    Drawing::Camera camera;
    std::filesystem::path folder;
    std::unique_ptr<IO::FileManager> files;
    Objects::ObjectManager objects;
    std::vector<Drawing::TextureBoard*> direct;

    // Stops at the first failure and returns false; the destructor copes with a half-built world.
    // The window has to be open before any board is made.
    bool Build() {
        if (!Bench::OpenHiddenGame("object_layers_bench", kWidth, kHeight, window, graphics, camera))
            return false;
        folder = Bench::MakeTemporaryFolder("object-bench");
        if (folder.empty()) return false;
        std::filesystem::create_directories(folder / "Resource" / "Texture");
        files = std::make_unique<IO::FileManager>((folder / "Module" / "FennaFenna").string());
        int seed = 0;
        for (const Placed& p : StandardScene()) {
            const std::string name = "picture" + std::to_string(seed) + ".png";
            if (!Picture(p.width, p.height, seed++)
                     .SavePng((folder / "Resource" / "Texture" / name).string()))
                return false;
            // Name, size, place and alpha are set before Initialize, and the board is tested
            // straight after it, before the object joins a layer.
            auto* object = new Objects::BoardObject();
            object->m_imageName = name;
            object->m_board.m_width = p.width;
            object->m_board.m_height = p.height;
            object->m_x = static_cast<float>(p.x);
            object->m_y = static_cast<float>(p.y);
            object->m_alpha = 255;
            object->Initialize();
            if (object->m_pBoard == nullptr) return false;
            objects.Add(object, p.layer);
            // Both loops show the same picture: the clone comes from the object's own board and is
            // given its place by hand, because the object keeps its position in its own fields.
            Drawing::TextureBoard* board = boards.CloneBoard(object->m_pBoard);
            if (board == nullptr) return false;
            board->m_x = p.x;
            board->m_y = p.y;
            direct.push_back(board);
        }
        return true;
    }

    // The error code overload keeps a failed removal from throwing out of the destructor. An empty
    // path means that no folder was made.
    ~World() {
        objects.Terminate();
        std::error_code ignored;
        if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
    }
};

// Benchmark functions receive only their state, so they reach the world through this pointer. They
// use it unchecked, so it must be set before the first loop runs.
World* g_world = nullptr;

template <typename DrawScene>
void Frames(benchmark::State& state, DrawScene draw) {
    Bench::GamePictureFrames(state, g_world->graphics, g_world->camera, draw);
}

// The update is timed along with the drawing, while BoardFrame has no update at all, so the ratio
// covers the whole cost of the layer.
void LayerFrame(benchmark::State& state) {
    Frames(state, [] {
        g_world->objects.Update();
        g_world->objects.Draw();
    });
}

void BoardFrame(benchmark::State& state) {
    Frames(state, [] {
        for (Drawing::TextureBoard* board : g_world->direct) board->Draw();
    });
}

// Run with --benchmark_enable_random_interleaving=true so that both see the same load; the ratio uses
// each loop's fastest repetition.
BENCHMARK(LayerFrame)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(Bench::Iterations(300))
    ->Repetitions(Bench::Repetitions(5));
BENCHMARK(BoardFrame)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(Bench::Iterations(300))
    ->Repetitions(Bench::Repetitions(5));

}  // namespace

// The reporter finds the two results by these strings, so renaming either benchmark function means
// changing them here as well.
int main(int argc, char** argv) {
    return Bench::RunRatioBenchmarks(argc, argv, "object_layers_bench", g_world,
                                     Bench::RatioReporter("LayerFrame", "layers", "BoardFrame", "boards"));
}
