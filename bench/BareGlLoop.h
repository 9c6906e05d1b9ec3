#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/platform/GraphicsDevice.h"
#include "engine/platform/ReferenceQuadRenderer.h"

namespace Bench {

// The yardstick loop: the reference renderer draws its quads and waits for the GPU, once per
// iteration, after `beforeFrame(frame)` (nothing by default). The device's cached GL state is
// invalidated afterwards, since the renderer changed it behind the device's back.
template <typename BeforeFrame>
void RunBareGlLoop(benchmark::State& state, Platform::ReferenceQuadRenderer& bare,
                   Platform::GraphicsDevice* device, BeforeFrame beforeFrame) {
    int64_t frame = 0;
    for (auto _ : state) {
        beforeFrame(frame++);
        bare.DrawFrame();
        bare.Finish();
    }
    device->InvalidateState();
    state.SetItemsProcessed(state.iterations());
}

inline void RunBareGlLoop(benchmark::State& state, Platform::ReferenceQuadRenderer& bare,
                          Platform::GraphicsDevice* device) {
    RunBareGlLoop(state, bare, device, [](int64_t) {});
}

}  // namespace Bench
