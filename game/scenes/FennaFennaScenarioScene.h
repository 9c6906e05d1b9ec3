#pragma once

#include "engine/scenes/ScenarioScene.h"

namespace Scenes {

// The game's story screen: the engine's scenario scene with the game's own text boxes.
class FennaFennaScenarioScene : public ScenarioScene {
public:
    FennaFennaScenarioScene() = default;
    ~FennaFennaScenarioScene() override = default;
};

}  // namespace Scenes
