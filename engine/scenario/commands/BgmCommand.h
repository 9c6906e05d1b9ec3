#pragma once

#include "engine/scenario/commands/ScriptCommand.h"

namespace Scenario {

// "bgm": plays a background music by name (looping, every other one unloaded), or pauses and resumes them.
class BgmCommand : public ScriptCommand {
public:
    int Execute(Scenes::Scene* scene, Element* element) override;
};

}  // namespace Scenario
