#pragma once

#include "engine/scenes/ScenarioScene.h"

namespace Scenes {

// The game's story screen: the engine's scenario scene with the game's own text boxes.
class FennaFennaScenarioScene : public ScenarioScene {
public:
    FennaFennaScenarioScene() = default;
    ~FennaFennaScenarioScene() override = default;

protected:
    // The "dialogue" box is the game's message window; the others are the engine's boxes.
    Objects::TextBox* MakeTextBox(const std::string& type) override;
};

}  // namespace Scenes
