#pragma once

#include "engine/scenario/commands/ScriptCommand.h"

namespace Scenario {

// A save point: a game saved here resumes after it; every sound fades out.
class AskSaveCommand : public ScriptCommand {
public:
    int Execute(Scenes::Scene* scene, Element* element) override;
};

}  // namespace Scenario
