#pragma once

#include "engine/scenario/commands/ScriptCommand.h"

namespace Scenario {

// "camera": pans the scenario scene's view to centre a point, zooms it, or puts it back.
class CameraCommand : public ScriptCommand {
public:
    int Execute(Scenes::Scene* scene, Element* element) override;
};

}  // namespace Scenario
