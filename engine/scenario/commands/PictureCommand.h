#pragma once

#include "engine/scenario/commands/ScriptCommand.h"

namespace Scenario {

// "picture": an event picture at a point of a layer, fading in over the pictures already there.
class PictureCommand : public ScriptCommand {
public:
    int Execute(Scenes::Scene* scene, Element* element) override;
};

}  // namespace Scenario
