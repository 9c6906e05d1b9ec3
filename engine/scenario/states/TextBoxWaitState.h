#pragma once

#include "engine/scenario/states/ForwardingState.h"

namespace Scenario {

// Waits while the current text box shows or hides itself.
class TextBoxWaitState : public ForwardingState {
public:
    void Enter(Scenes::ScenarioScene* scene) override;
    void Exit(Scenes::ScenarioScene* scene) override;
    int Update(Scenes::ScenarioScene* scene) override;
    int UpdateAuto(Scenes::ScenarioScene* scene) override;
    int UpdateSkip(Scenes::ScenarioScene* scene) override;
};

}  // namespace Scenario
