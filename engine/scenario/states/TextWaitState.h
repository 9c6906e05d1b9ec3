#pragma once

#include <cstdint>

#include "engine/scenario/states/ForwardingState.h"

namespace Scenario {

// Waits at a page's end for the player to read it; marks the page read when it advances.
class TextWaitState : public ForwardingState {
public:
    void Enter(Scenario::IStory* scene) override;
    void Exit(Scenario::IStory* scene) override;
    int Update(Scenario::IStory* scene) override;
    int UpdateAuto(Scenario::IStory* scene) override;
    int UpdateSkip(Scenario::IStory* scene) override;
    void LButtonUp(Scenario::IStory* scene, const Input::Point& point) override;
    void Wheel(Scenario::IStory* scene, int delta) override;
    void KeyDown(Scenario::IStory* scene, int keyCode) override;

    // The auto mode's milliseconds per letter, by the automodespeed preference: counted from the end
    // of the page's voice, or from the page break on a page without voice.
    static const uint32_t kAutoWaitWithVoice[3];
    static const uint32_t kAutoWaitWithoutVoice[3];

    bool advance = false;

private:
    // The page is done: its voice stopped, the postponed commands run, the page marked read.
    static void FinishPage(Scenario::IStory* scene);
};

}  // namespace Scenario
