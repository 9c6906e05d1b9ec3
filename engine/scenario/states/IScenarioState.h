#pragma once

#include "engine/media/input/Point.h"

namespace Scenario {
class IStory;
}

namespace Scenario {

// One state of the conductor. The conductor asks `Update`, `UpdateAuto` or `UpdateSkip` by its display
// mode once per frame and switches to the state id returned; the scenario scene's mouse and key events
// reach the current state through the conductor. Every operation gets the scenario scene.
class IScenarioState {
public:
    virtual ~IScenarioState() = default;

    virtual void Enter(Scenario::IStory* scene) = 0;
    virtual void Exit(Scenario::IStory* scene) = 0;
    virtual int Update(Scenario::IStory* scene) = 0;      // display mode 0
    virtual int UpdateAuto(Scenario::IStory* scene) = 0;  // display mode 1
    virtual int UpdateSkip(Scenario::IStory* scene) = 0;  // display modes 2, 3 and 4
    virtual void Draw(Scenario::IStory* scene) = 0;

    virtual void LButtonDown(Scenario::IStory*, const Input::Point&) {}
    virtual void LButtonUp(Scenario::IStory*, const Input::Point&) {}
    virtual void RButtonDown(Scenario::IStory*, const Input::Point&) {}
    virtual void RButtonUp(Scenario::IStory*, const Input::Point&) {}
    virtual void Wheel(Scenario::IStory*, int) {}
    virtual void Move(Scenario::IStory*, const Input::Point&) {}
    virtual void KeyDown(Scenario::IStory*, int) {}
    virtual void KeyUp(Scenario::IStory*, int) {}
};

}  // namespace Scenario
