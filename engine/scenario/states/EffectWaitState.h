#pragma once

#include "engine/scenario/states/ForwardingState.h"

namespace Scenario {

// Waits for the running screen-exchange effect, in every display mode.
class EffectWaitState : public ForwardingState {
public:
    void Enter(Scenes::ScenarioScene* scene) override;
    void Exit(Scenes::ScenarioScene* scene) override;
    int Update(Scenes::ScenarioScene* scene) override;
    int UpdateAuto(Scenes::ScenarioScene* scene) override;
    int UpdateSkip(Scenes::ScenarioScene* scene) override;
};

}  // namespace Scenario
