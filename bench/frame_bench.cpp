// One frame of the idle game through the view's tick: the gate, the input update, and the scene
// manager's update and draw, with no current scene (as the sample stands before its start scene is
// registered) and with an empty current scene drawn and presented. Also the cost of a tick when no
// frame is due, which the loop pays on every pass between frames.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "bench/SampleGame.h"
#include "engine/platform/Clock.h"
#include "engine/scenes/Scene.h"
#include "engine/scenes/SceneManager.h"

namespace {

using Bench::RunningGame;

// A scene with nothing in it: the frame's cost is the engine's own.
class EmptyScene : public Scenes::Scene {};

void BM_IdleFrame(benchmark::State& state) {
    Platform::ManualClock clock(1000);
    RunningGame game;
    if (!game.Ready()) {
        state.SkipWithError("the sample game could not start");
        return;
    }
    if (state.range(0) != 0) {
        Scenes::SceneManager* scenes = Scenes::SceneManager::instance;
        scenes->SetCurrentScene(new EmptyScene(), scenes->m_pCurrentScene);
    }
    for (auto _ : state) {
        clock.Advance(17);  // one frame due on every tick
        game.View().Tick();
    }
    state.counters["frames"] = static_cast<double>(game.View().m_fpsManager.m_timekeeper.m_frameCount);
}
BENCHMARK(BM_IdleFrame)->ArgName("withScene")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_TickWithNoFrameDue(benchmark::State& state) {
    Platform::ManualClock clock(1000);
    RunningGame game;
    if (!game.Ready()) {
        state.SkipWithError("the sample game could not start");
        return;
    }
    for (auto _ : state) game.View().Tick();
}
BENCHMARK(BM_TickWithNoFrameDue);

}  // namespace

BENCHMARK_MAIN();
