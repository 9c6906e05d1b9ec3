#pragma once

#include "engine/scenario/commands/ScriptCommand.h"

namespace Scenario {

// "characterselect": the player picks a route on the character-select screen; the story waits until it
// returns. The choice items go and the page clears when the story goes on.
class CharacterSelectCommand : public ScriptCommand {
public:
    int Execute(Scenes::Scene* scene, Element* element) override;
};

}  // namespace Scenario
