#pragma once

#include "engine/scenario/commands/ScriptCommand.h"

namespace Scenario {

// "movie": plays a movie in the movie screen over the story, which waits until it returns.
class MovieCommand : public ScriptCommand {
public:
    int Execute(Scenes::Scene* scene, Element* element) override;
};

}  // namespace Scenario
