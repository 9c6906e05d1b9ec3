#pragma once

#include "engine/scenario/commands/ScriptCommand.h"

namespace Scenario {

// Closes the open reading: its base letters join the message and the reading is laid out over
// them in the box's face at size 12.
class RubyEndCommand : public ScriptCommand {
public:
    int Execute(Scenes::Scene* scene, Element* element) override;
};

}  // namespace Scenario
