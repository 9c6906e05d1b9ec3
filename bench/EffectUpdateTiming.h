#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/effects/Effect.h"
#include "engine/effects/EffectManager.h"

namespace Scenes {
class Scene;
}

namespace Bench {

// The CPU time of one effect's update alone: each iteration makes the effect on `owner` outside the
// timing and times its Update calls, frame after frame until it ends or `mostFrames` have gone by.
// Reports the time per update as the counter "update".
inline void TimeEffectUpdates(benchmark::State& state, Effects::EffectManager& effects, Scenes::Scene* owner,
                              const char* name, const char* position, const char* argument, int mostFrames) {
    int64_t updates = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Effects::Effect* effect = effects.Create(name, position, argument, owner);
        if (effect == nullptr) {
            state.SkipWithError("not registered");
            return;
        }
        state.ResumeTiming();
        for (int frame = 0; frame < mostFrames; ++frame) {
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

}  // namespace Bench
