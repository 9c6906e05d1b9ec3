#pragma once

#include "engine/media/input/Point.h"

namespace Scenes {
class ScenarioScene;
}

namespace Scenario {

// One state of the conductor. The conductor asks `Update`, `UpdateAuto` or `UpdateSkip` by its display
// mode once per frame and switches to the state id returned; the scenario scene's mouse and key events
// reach the current state through the conductor. Every operation gets the scenario scene.
class IScenarioState {
public:
    virtual ~IScenarioState() = default;

    virtual void Enter(Scenes::ScenarioScene* scene) = 0;
    virtual void Exit(Scenes::ScenarioScene* scene) = 0;
    virtual int Update(Scenes::ScenarioScene* scene) = 0;      // display mode 0
    virtual int UpdateAuto(Scenes::ScenarioScene* scene) = 0;  // display mode 1
    virtual int UpdateSkip(Scenes::ScenarioScene* scene) = 0;  // display modes 2, 3 and 4
    virtual void Draw(Scenes::ScenarioScene* scene) = 0;

    virtual void LButtonDown(Scenes::ScenarioScene*, const Input::Point&) {}
    virtual void LButtonUp(Scenes::ScenarioScene*, const Input::Point&) {}
    virtual void RButtonDown(Scenes::ScenarioScene*, const Input::Point&) {}
    virtual void RButtonUp(Scenes::ScenarioScene*, const Input::Point&) {}
    virtual void Wheel(Scenes::ScenarioScene*, int) {}
    virtual void Move(Scenes::ScenarioScene*, const Input::Point&) {}
    virtual void KeyDown(Scenes::ScenarioScene*, int) {}
    virtual void KeyUp(Scenes::ScenarioScene*, int) {}
};

}  // namespace Scenario
