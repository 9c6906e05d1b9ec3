#pragma once

#include <string>

#include "engine/scenario/commands/ScriptCommand.h"

namespace Scenario {

// "facechange": a character's expression by its name, "表情１" to "表情９９".
class FaceChangeCommand : public ScriptCommand {
public:
    int Execute(Scenes::Scene* scene, Element* element) override;

    // 0 for "表情１" up to 98 for "表情９９" (full-width digits, compared byte for byte); -1 for any
    // other text.
    static int FaceIndexFromName(const std::string& name);
};

}  // namespace Scenario
