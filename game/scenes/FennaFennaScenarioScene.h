#pragma once

#include "engine/screens/ScenarioScene.h"

namespace Scenes {

// The game's story screen: the engine's scenario scene with the game's own dialogue box (with its
// affection gauge) and the game's choice state.
class FennaFennaScenarioScene : public ScenarioScene {
public:
    FennaFennaScenarioScene();
    ~FennaFennaScenarioScene() override = default;

protected:
    // The "dialogue" box is the game's message window; the others are the engine's boxes.
    Objects::TextBox* MakeTextBox(const std::string& type) override;
    // The engine's boxes; the gauge then shows the affection the story starts with, not the layout's
    // first cell.
    void CreateTextBoxes() override;
};

}  // namespace Scenes
