#pragma once

namespace Scenes {
class Scene;
}

namespace Scenario {

class Element;

// The base of every script command. The command manager owns one object per keyword and runs every
// element of that keyword on it, so a command keeps no state of one element for the next.
class ScriptCommand {
public:
    virtual ~ScriptCommand() = default;

    // Runs one element in the conductor's owner scene and returns the conductor's next state
    // (`Scenario::StateId`). The element stays the caller's. Commands that need the scenario scene
    // do nothing and return 1 when the scene is another one.
    virtual int Execute(Scenes::Scene* scene, Element* element) = 0;
};

}  // namespace Scenario
