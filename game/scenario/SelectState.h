#pragma once

#include "engine/scenario/states/IScenarioState.h"

namespace Objects {
class SelectObject;
}

namespace Scenario {

// The in-story choice (state 4): shows the choice menu with one box per collected item, waits for
// the player, adds the chosen item's affection points and goes on at the block the item names.
class SelectState : public IScenarioState {
public:
    SelectState() = default;
    ~SelectState() override;

    void Enter(Scenario::IStory* scene) override;
    void Exit(Scenario::IStory* scene) override;
    int Update(Scenario::IStory* scene) override;
    int UpdateAuto(Scenario::IStory* scene) override { return Update(scene); }
    // A choice is never taken for the player, whatever the mode.
    int UpdateSkip(Scenario::IStory* scene) override { return Update(scene); }
    void Draw(Scenario::IStory* scene) override;

    void LButtonDown(Scenario::IStory* scene, const Input::Point& point) override;
    void LButtonUp(Scenario::IStory* scene, const Input::Point& point) override;
    void Move(Scenario::IStory* scene, const Input::Point& point) override;
    void KeyDown(Scenario::IStory* scene, int keyCode) override;

    // Applies the decided item and reopens the script at its block; false when the script could not
    // be reopened (the conductor then stays stopped).
    bool Decide(Scenario::IStory* scene);

    // The play variable that receives the new value of the variable a choice changed last.
    static const char* const kTargetAffection;

private:
    // Whether the current box takes the mouse event before the menu does.
    static bool BoxTakesMouse(Scenario::IStory* scene);

    Objects::SelectObject* m_menu = nullptr;  // the conductor's
};

}  // namespace Scenario
