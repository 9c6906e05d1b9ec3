#pragma once

#include "engine/scenario/states/ForwardingState.h"

namespace Scenario {

// Waits for the wait command's time; clicks do not shorten it.
class TimeWaitState : public ForwardingState {
public:
    void Enter(Scenario::IStory* scene) override;
    void Exit(Scenario::IStory* scene) override;
    int Update(Scenario::IStory* scene) override;
    int UpdateAuto(Scenario::IStory* scene) override;
    int UpdateSkip(Scenario::IStory* scene) override;
};

}  // namespace Scenario
