#pragma once

#include "engine/scenario/commands/ScriptCommand.h"

namespace Scenario {

// "volume": the volume (0 to 100) of one loaded sound.
class VolumeCommand : public ScriptCommand {
public:
    int Execute(Scenes::Scene* scene, Element* element) override;
};

}  // namespace Scenario
