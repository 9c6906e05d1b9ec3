#pragma once

#include "engine/scenario/commands/ScriptCommand.h"

namespace Scenario {

// Ends the glossary word.
class TipsEndCommand : public ScriptCommand {
public:
    int Execute(Scenes::Scene* scene, Element* element) override;
};

}  // namespace Scenario
