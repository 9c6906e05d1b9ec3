#pragma once

#include <cstdint>

#include "engine/scenario/states/ForwardingState.h"

namespace Scenario {

// Waits at a page's end for the player to read it; marks the page read when it advances.
class TextWaitState : public ForwardingState {
public:
    void Enter(Scenes::ScenarioScene* scene) override;
    void Exit(Scenes::ScenarioScene* scene) override;
    int Update(Scenes::ScenarioScene* scene) override;
    int UpdateAuto(Scenes::ScenarioScene* scene) override;
    int UpdateSkip(Scenes::ScenarioScene* scene) override;
    void LButtonUp(Scenes::ScenarioScene* scene, const Input::Point& point) override;
    void Wheel(Scenes::ScenarioScene* scene, int delta) override;
    void KeyDown(Scenes::ScenarioScene* scene, int keyCode) override;

    // The auto mode's milliseconds per letter, by the automodespeed preference: counted from the end
    // of the page's voice, or from the page break on a page without voice.
    static const uint32_t kAutoWaitWithVoice[3];
    static const uint32_t kAutoWaitWithoutVoice[3];

    bool advance = false;

private:
    // The page is done: its voice stopped, the postponed commands run, the page marked read.
    static void FinishPage(Scenes::ScenarioScene* scene);
};

}  // namespace Scenario
