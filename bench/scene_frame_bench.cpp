// One idle frame through the scene manager: its update and its draw of a current scene that shows
// nothing, into the game picture and onto the back buffer of a hidden window. What the frame loop
// costs before any screen adds its own work.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "engine/media/drawing/DirectXGraphics.h"
#include "engine/media/drawing/TextureBoardManager.h"
#include "engine/media/input/InputManager.h"
#include "engine/platform/GraphicsDevice.h"
#include "engine/platform/Window.h"
#include "engine/scenes/Scene.h"
#include "engine/scenes/SceneManager.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 576;

struct Frame {
    Platform::Window window;
    Drawing::DirectXGraphics graphics;
    Drawing::TextureBoardManager boards;
    Input::InputManager input;
    std::unique_ptr<Scenes::SceneManager> scenes;

    bool Build() {
        if (!window.Create({.titleUtf8 = "scene_frame_bench",
                            .clientWidth = kWidth,
                            .clientHeight = kHeight,
                            .visible = false}))
            return false;
        if (!graphics.Initialize(&window, kWidth, kHeight)) return false;
        graphics.m_pDevice->SetSwapInterval(0);  // measure the work, not the display's pace
        scenes = std::make_unique<Scenes::SceneManager>();
        scenes->m_pCurrentScene = new Scenes::Scene();
        scenes->Update();
        scenes->Draw();
        return true;
    }
    ~Frame() { scenes.reset(); }
};

Frame* g_frame = nullptr;

void IdleFrame(benchmark::State& state) {
    for (auto _ : state) {
        g_frame->scenes->Update();
        g_frame->scenes->Draw();
    }
    g_frame->graphics.m_pDevice->Finish();
    state.SetItemsProcessed(state.iterations());
}

void IdleUpdateOnly(benchmark::State& state) {
    for (auto _ : state) g_frame->scenes->Update();
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(IdleFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(IdleUpdateOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Frame frame;
    if (!frame.Build()) {
        std::fprintf(stderr, "scene_frame_bench: no window or GL device\n");
        return 1;
    }
    g_frame = &frame;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
