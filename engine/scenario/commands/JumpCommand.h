#pragma once

#include "engine/scenario/commands/ScriptCommand.h"

namespace Scenario {

// Goes on at the line after a block ("block") of a script ("file", the current one by default).
class JumpCommand : public ScriptCommand {
public:
    int Execute(Scenes::Scene* scene, Element* element) override;
};

}  // namespace Scenario
