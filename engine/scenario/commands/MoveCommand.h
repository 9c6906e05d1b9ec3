#pragma once

#include <string>

#include "engine/media/input/Point.h"
#include "engine/scenario/commands/ScriptCommand.h"

namespace Objects {
class ObjectManager;
}

namespace Scenario {

// "move": the characters of a layer walk to another layer's place and belong to that layer from then
// on; the backgrounds of a background layer slide to a point. Either may fade out on the way.
class MoveCommand : public ScriptCommand {
public:
    int Execute(Scenes::Scene* scene, Element* element) override;

    // Milliseconds (1000 when empty) as frames at the game's frame rate, truncated; never below 0.
    static int ParseSpeed(const std::string& speed);
    // "acc" 1, "dec" 2, anything else 0 (linear).
    static int ParseCurve(const std::string& curve);
    // Two numbers separated by commas or blanks; any other text is reported and leaves (0, 0).
    static Input::Point ParseDestination(const std::string& destination);

    static void MoveBackgrounds(Objects::ObjectManager& manager, int layer, const Input::Point& target,
                                int mode, int frames, int transparent, int curve);
    static void MoveCharacters(Objects::ObjectManager& manager, int sourceLayer, int destLayer, int targetX,
                               int mode, int frames, int transparent, int curve, int targetY);

    // The alpha a frame of a fade over `frames` frames: at least 1, so every fade ends.
    static int FadeStep(int frames);
};

}  // namespace Scenario
