#pragma once

#include "engine/scenario/states/ForwardingState.h"

namespace Scenario {

// Resumes after a called scene has returned (the scenario scene is frozen meanwhile).
class SceneWaitState : public ForwardingState {
public:
    void Enter(Scenes::ScenarioScene* scene) override;
    void Exit(Scenes::ScenarioScene* scene) override;
    int Update(Scenes::ScenarioScene* scene) override;
    int UpdateAuto(Scenes::ScenarioScene* scene) override;
    int UpdateSkip(Scenes::ScenarioScene* scene) override;
    // The mouse goes nowhere while a called scene is awaited.
    void LButtonDown(Scenes::ScenarioScene*, const Input::Point&) override {}
    void LButtonUp(Scenes::ScenarioScene*, const Input::Point&) override {}
    void Move(Scenes::ScenarioScene*, const Input::Point&) override {}
};

}  // namespace Scenario
