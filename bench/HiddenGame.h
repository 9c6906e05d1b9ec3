#pragma once

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/media/drawing/Camera.h"
#include "engine/media/drawing/DirectXGraphics.h"
#include "engine/media/drawing/Screen.h"
#include "engine/platform/GraphicsDevice.h"
#include "engine/platform/Window.h"

namespace Bench {

// A hidden window of the game size with the graphics object and a fixed camera, presenting without
// waiting for the display, so that a benchmark measures the work and not the display's pace.
inline bool OpenHiddenGame(const char* title, int width, int height, Platform::Window& window,
                           Drawing::DirectXGraphics& graphics, Drawing::Camera& camera) {
    if (!window.Create({.titleUtf8 = title, .clientWidth = width, .clientHeight = height, .visible = false}))
        return false;
    if (!graphics.Initialize(&window, width, height)) return false;
    graphics.m_pDevice->SetSwapInterval(0);
    camera.SetupFixed(width, height);
    return true;
}

// The timed loop of a frame into the game picture: begin it, apply the camera, `draw`, end it and wait
// for the GPU, once per iteration.
template <typename Draw>
void GamePictureFrames(benchmark::State& state, Drawing::DirectXGraphics& graphics, Drawing::Camera& camera,
                       Draw draw) {
    Platform::GraphicsDevice* device = graphics.m_pDevice;
    Drawing::Screen* screen = graphics.m_pScreen;
    device->InvalidateState();
    for (auto _ : state) {
        screen->BeginRender(device);
        camera.Apply(device);
        draw();
        screen->EndRender(device);
        device->Finish();
    }
    state.SetItemsProcessed(state.iterations());
}

// A fresh folder under the user's temporary folder; empty when it cannot be made.
inline std::filesystem::path MakeTemporaryFolder(const char* prefix) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) return {};
    return pattern;
}

}  // namespace Bench
