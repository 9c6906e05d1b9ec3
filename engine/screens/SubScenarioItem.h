#pragma once

#include <string>

#include "engine/objects/LayoutObject.h"
#include "engine/objects/Text.h"
#include "engine/objects/controls/Control.h"

namespace Scenes {

// One replayable scene of the game database's `special_subscenario_item`.
struct SubScenarioRow {
    int type = 0;
    std::string title;
    // The scene's system variable (0 locked, 1 unlocked and not yet seen, 2 seen) and the script the
    // replay runs.
    std::string replayName;
};

// One row of the scene-replay list: its number within the tab and the scene's title (or question
// marks while locked) with a "new" or "seen" board, from the small layout "SP_Memory_Box". Locked rows
// take no pointer.
class SubScenarioItem : public Controls::Control {
public:
    SubScenarioItem() = default;
    ~SubScenarioItem() override = default;

    void Initialize() override;
    void Finalize() override;
    void Update() override;
    void Draw() override;

    // Shows the row as entry `number` of its tab.
    void Setup(int number, const SubScenarioRow& row);
    void SetStatusBoards(int seen, int fresh);
    // The system variable of the row shown, read again.
    int State() const;

    void OnLeftButtonUp(const Input::Point& point) override;
    void OnMouseMove(const Input::Point& point) override;

    Objects::LayoutObject m_layout;
    Objects::Text m_title;
    SubScenarioRow m_row;
    int m_hovered = 0;

private:
    bool OverTitle(const Input::Point& point);
    void ShowBoard(const char* name, int visible);
};

}  // namespace Scenes
