#pragma once

#include <cstdint>

#include "engine/scenario/states/ForwardingState.h"

namespace Scenario {

// Waits for a click, the wheel or Return, with an optional timeout (the wait command's "key").
class KeyWaitState : public ForwardingState {
public:
    void Enter(Scenes::ScenarioScene* scene) override;
    void Exit(Scenes::ScenarioScene* scene) override;
    int Update(Scenes::ScenarioScene* scene) override;
    int UpdateAuto(Scenes::ScenarioScene* scene) override;
    int UpdateSkip(Scenes::ScenarioScene* scene) override;
    void LButtonUp(Scenes::ScenarioScene* scene, const Input::Point& point) override;
    void Wheel(Scenes::ScenarioScene* scene, int delta) override;
    void KeyDown(Scenes::ScenarioScene* scene, int keyCode) override;

    // The auto mode's milliseconds per letter, by the automodespeed preference.
    static const uint32_t kAutoWait[3];

    bool advance = false;
};

}  // namespace Scenario
