#pragma once

#include "engine/scenario/states/ForwardingState.h"

namespace Scenario {

// Waits for the wait command's time; clicks do not shorten it.
class TimeWaitState : public ForwardingState {
public:
    void Enter(Scenes::ScenarioScene* scene) override;
    void Exit(Scenes::ScenarioScene* scene) override;
    int Update(Scenes::ScenarioScene* scene) override;
    int UpdateAuto(Scenes::ScenarioScene* scene) override;
    int UpdateSkip(Scenes::ScenarioScene* scene) override;
};

}  // namespace Scenario
