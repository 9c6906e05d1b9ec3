#pragma once

#include "engine/scenario/states/ForwardingState.h"

namespace Scenario {

// Waits while the current text box shows or hides itself.
class TextBoxWaitState : public ForwardingState {
public:
    void Enter(Scenario::IStory* scene) override;
    void Exit(Scenario::IStory* scene) override;
    int Update(Scenario::IStory* scene) override;
    int UpdateAuto(Scenario::IStory* scene) override;
    int UpdateSkip(Scenario::IStory* scene) override;
};

}  // namespace Scenario
