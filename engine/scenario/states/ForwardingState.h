#pragma once

#include <cstdint>

#include "engine/scenario/states/IScenarioState.h"

namespace Objects {
class TextBox;
}

namespace Scenario {

// The base of the states that hand the left button and the pointer's moves to the current text box
// (when it is shown and not held), and that draw nothing of their own.
class ForwardingState : public IScenarioState {
public:
    void Draw(Scenario::IStory*) override {}
    void LButtonDown(Scenario::IStory* scene, const Input::Point& point) override;
    void LButtonUp(Scenario::IStory* scene, const Input::Point& point) override;
    void Move(Scenario::IStory* scene, const Input::Point& point) override;

    // The keys that advance a wait: Return (28) and the keypad's Enter (156).
    static bool IsAdvanceKey(int keyCode) { return keyCode == 28 || keyCode == 156; }

protected:
    // The current text box when it may take mouse input, else null.
    static Objects::TextBox* MouseBox(Scenario::IStory* scene);
    // The current text box's voice stopped (or unloaded) and forgotten, when it has one.
    static void StopVoice(Objects::TextBox* box);
    static void UnloadVoice(Objects::TextBox* box);
    // Milliseconds since the conductor's wait began.
    static uint32_t SinceWaitStart(Scenario::IStory* scene);
    // The index into the auto tables: the automodespeed preference, 0 to 2 (1 without preferences).
    static int AutoSpeed();
};

}  // namespace Scenario
