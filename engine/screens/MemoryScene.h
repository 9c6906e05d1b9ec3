#pragma once

#include <string>

#include "engine/screens/ScenarioScene.h"

namespace Scenes {

// A scene of the story replayed from the scene-replay list: the scenario scene with the replay's own
// plain text boxes (the `TextBox` entries "memory_dialogue", "memory_monologue" and
// "memory_dialogue2" stand in for the story's), no event-graphic button on return, and the end of the
// script leading back to the list. A replay is a re-watch, not a play: its pages leave the player's
// read marks alone, and its text box offers no saving or loading.
class MemoryScene : public ScenarioScene {
public:
    MemoryScene() = default;
    ~MemoryScene() override = default;

    void Finalize() override;
    void OnActivate() override;
    void CreateTextBoxes() override;
    void OnScenarioEnd() override;
    void OnTextBoxButton(const std::string& buttonName) override;
    bool MarksPagesRead() const override { return false; }

    // The box an entry of the `TextBox` setting makes in a replay; empty for the story's own entries.
    static std::string BoxNameOf(const std::string& entryType);
};

}  // namespace Scenes
