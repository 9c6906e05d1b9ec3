#pragma once

#include "engine/scenario/states/ForwardingState.h"

namespace Scenario {

// Runs the page's elements until a command asks for another state.
class PlayingState : public ForwardingState {
public:
    void Enter(Scenario::IStory* scene) override;
    void Exit(Scenario::IStory* scene) override;
    int Update(Scenario::IStory* scene) override;
    int UpdateAuto(Scenario::IStory* scene) override;
    int UpdateSkip(Scenario::IStory* scene) override;
};

}  // namespace Scenario
