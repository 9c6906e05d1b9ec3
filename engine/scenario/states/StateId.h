#pragma once

namespace Scenario {

// The conductor's states: the result of every command and of every state update.
enum StateId : int {
    StateStopped = 0,
    StatePlaying = 1,
    StateKeyWait = 2,
    StateTimeWait = 3,
    StateChoice = 4,
    StateTextWait = 5,
    StateTextBoxWait = 6,
    StateEffectWait = 7,
    StateSceneWait = 8,
};

inline bool IsKnownStateId(int id) {
    return id >= StateStopped && id <= StateSceneWait;
}

// How the conductor moves through pages.
enum DisplayMode : int {
    DisplayNormal = 0,
    DisplayAuto = 1,
    DisplaySkipRead = 2,  // skip already-read text
    DisplaySkipAll = 3,   // skip all text
    DisplayJump = 4,      // jump to the next choice
};

}  // namespace Scenario
