#pragma once

#include "engine/scenario/states/ForwardingState.h"

namespace Scenario {

// Runs the page's elements until a command asks for another state.
class PlayingState : public ForwardingState {
public:
    void Enter(Scenes::ScenarioScene* scene) override;
    void Exit(Scenes::ScenarioScene* scene) override;
    int Update(Scenes::ScenarioScene* scene) override;
    int UpdateAuto(Scenes::ScenarioScene* scene) override;
    int UpdateSkip(Scenes::ScenarioScene* scene) override;
};

}  // namespace Scenario
