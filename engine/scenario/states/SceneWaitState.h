#pragma once

#include "engine/scenario/states/ForwardingState.h"

namespace Scenario {

// Resumes after a called scene has returned (the scenario scene is frozen meanwhile).
class SceneWaitState : public ForwardingState {
public:
    void Enter(Scenario::IStory* scene) override;
    void Exit(Scenario::IStory* scene) override;
    int Update(Scenario::IStory* scene) override;
    int UpdateAuto(Scenario::IStory* scene) override;
    int UpdateSkip(Scenario::IStory* scene) override;
    // The mouse goes nowhere while a called scene is awaited.
    void LButtonDown(Scenario::IStory*, const Input::Point&) override {}
    void LButtonUp(Scenario::IStory*, const Input::Point&) override {}
    void Move(Scenario::IStory*, const Input::Point&) override {}
};

}  // namespace Scenario
