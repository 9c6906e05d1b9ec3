#pragma once

#include "engine/scenario/commands/ScriptCommand.h"

namespace Scenario {

// "se": a sound effect, once or looping, at a volume and fading in when asked; none while skipping.
class SeCommand : public ScriptCommand {
public:
    int Execute(Scenes::Scene* scene, Element* element) override;
};

}  // namespace Scenario
