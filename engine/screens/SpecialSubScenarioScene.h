#pragma once

#include <vector>

#include "engine/scenes/Scene.h"
#include "engine/screens/SubScenarioItem.h"

namespace Controls {
class Control;
class Scrollbar;
}  // namespace Controls

namespace Scenes {

// The bonus menu's list of replayable scenes: seven character tabs, each listing its rows of the game
// database's `special_subscenario_item` ten at a time. A scene the story has not unlocked is shown
// locked; choosing an unlocked one marks it seen and replays it in a memory replay scene called over
// the list, which comes back here when the replay ends.
class SpecialSubScenarioScene : public Scene {
public:
    static constexpr int kItemCount = 10;
    static constexpr int kTabCount = 7;

    SpecialSubScenarioScene() = default;
    ~SpecialSubScenarioScene() override = default;

    void Initialize() override;
    void Finalize() override;
    void Update() override;
    using Scene::Draw;
    void Draw(Platform::GraphicsDevice* device) override;
    void OnActivate() override;
    void ReturnToParent() override;

    void OnLeftButtonUp(const Input::Point& point) override;
    void OnMouseMove(const Input::Point& point) override;

    void SelectTab(Controls::Control* sender);
    void LoadRows(int type);
    void ShowRows(int top);
    void StartReplay(Controls::Control* sender);
    // The small name strip of the tab under the pointer, or of none for -1.
    void ShowHoveredTabName(int tab);

    // The tab buttons' hit regions, in game-screen coordinates.
    static const Input::Point kTabRegions[kTabCount][4];

    std::vector<SubScenarioRow> rows;
    SubScenarioItem items[kItemCount];
    int tabCount = kTabCount;
    int topIndex = 0;
    int selectedTab = -1;
    bool firstActivation = true;

private:
    int RowCount() const { return static_cast<int>(rows.size()); }
    void MoveBarTo(int top);
    void OnUpDecided(Controls::Control* sender);
    void OnDownDecided(Controls::Control* sender);
    void OnScrollbarChanged(Controls::Control* sender);
    void ShowPart(const std::string& name, int visible);

    Controls::Scrollbar* m_pScrollbar = nullptr;  // the layout's
};

}  // namespace Scenes
