#pragma once

#include "engine/scenario/commands/ScriptCommand.h"

namespace Scenario {

// A glossary word: unlocks it, and the letters that follow take its colour and open it when clicked.
class TipsCommand : public ScriptCommand {
public:
    int Execute(Scenes::Scene* scene, Element* element) override;
};

}  // namespace Scenario
