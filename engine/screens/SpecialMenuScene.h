#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/media/input/Point.h"
#include "engine/scenes/Scene.h"
#include "engine/screens/RegionButtons.h"

namespace Controls {
class Control;
}

namespace Scenes {

// The bonus menu: the layout "SP_Menu" whose entries are named by the game database's special_menu
// rows, each row turning one of its buttons into a polygon-shaped entry that calls the screen the row
// names over the menu. A strip under the entries shows the description of the one under the pointer.
class SpecialMenuScene : public Scene {
public:
    // The layout button, the registered screen it opens (empty for none) and its hit polygon.
    using MenuEntry = RegionLink;

    // The description strip's cell of each entry position (0: no entry active).
    static constexpr int kDescriptionCells[] = {0, 18, 35, 53, 71, 89, 107};
    static constexpr const char* kLayoutName = "SP_Menu";
    static constexpr const char* kDescriptionPart = "textbox";

    SpecialMenuScene() = default;
    ~SpecialMenuScene() override = default;

    void Initialize() override;
    void Finalize() override;
    void Update() override;
    using Scene::Draw;
    void Draw(Platform::GraphicsDevice* device) override;
    void ReturnToParent() override;

    void LoadEntries();
    void BuildRegionButtons();
    void OnEntryDecided(Controls::Control* sender);
    // The description cell's v for the active entry position (1 based; 0 for none or past the table).
    static int DescriptionCell(int position);

    std::vector<MenuEntry> entries;
    // The strip's cell (its v) shown since the last update.
    int descriptionCell = 0;
};

}  // namespace Scenes
