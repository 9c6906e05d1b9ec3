#pragma once

#include <cstdint>

#include "engine/scenario/states/ForwardingState.h"

namespace Scenario {

// Waits for a click, the wheel or Return, with an optional timeout (the wait command's "key").
class KeyWaitState : public ForwardingState {
public:
    void Enter(Scenario::IStory* scene) override;
    void Exit(Scenario::IStory* scene) override;
    int Update(Scenario::IStory* scene) override;
    int UpdateAuto(Scenario::IStory* scene) override;
    int UpdateSkip(Scenario::IStory* scene) override;
    void LButtonUp(Scenario::IStory* scene, const Input::Point& point) override;
    void Wheel(Scenario::IStory* scene, int delta) override;
    void KeyDown(Scenario::IStory* scene, int keyCode) override;

    // The auto mode's milliseconds per letter, by the automodespeed preference.
    static const uint32_t kAutoWait[3];

    bool advance = false;
};

}  // namespace Scenario
