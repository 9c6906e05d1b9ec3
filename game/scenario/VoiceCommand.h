#pragma once

#include "engine/scenario/commands/ScriptCommand.h"

namespace Scenario {

// Plays a voice for the page: the current box follows it (so that auto mode waits for its end), the
// characters of the layers named by "object" move their lips with it, and characters still to be
// placed by a postponed "set" follow it too. Skipping, only the name is recorded.
class VoiceCommand : public ScriptCommand {
public:
    int Execute(Scenes::Scene* scene, Element* element) override;
};

}  // namespace Scenario
