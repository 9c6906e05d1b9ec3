#pragma once

#include <cstdint>
#include <string>

#include "engine/scenes/Scene.h"
#include "engine/screens/ILoadModeScreen.h"
#include "engine/screens/PlayDataParts.h"

namespace Controls {
class Control;
}
namespace SQLite {
class PreparedStatement;
}

namespace Scenes {

class ScenarioScene;

// The save and load screen: the manual slots 0-99 as ten pages of ten slot boxes in the layout "Save".
// In save mode a free slot is written at once and an occupied one after the overwrite question; in load
// mode a slot with a save is loaded after the load question, and the story replaces the screen.
class SaveLoadScene : public Scene, public ILoadModeScreen {
public:
    static constexpr int kSlotsPerPage = 10;
    static constexpr int kPageCount = 10;

    SaveLoadScene() = default;
    ~SaveLoadScene() override;

    void SetLoadMode() override { m_mode = 1; }

    void Initialize() override;
    void Finalize() override;
    void Update() override;
    using Scene::Draw;
    void Draw(Platform::GraphicsDevice* device) override;
    void OnDialogResult(const std::string& dialogName, int result) override;
    void OnLeftButtonUp(const Input::Point& point) override;
    void OnMouseMove(const Input::Point& point) override;

    // Fills the ten boxes from the slots of that page (0-9); any other page is ignored.
    void ShowPage(int page);
    // Writes the story under this screen to the slot, then the options, voice switches and read marks.
    // Refused (false) when the screen was not opened over a story.
    bool SaveToSlot(int slot);
    // Loads the slot into the story under the screen, or into a new story when the screen was opened
    // from the title, and hands over to it (the title then goes too). A failed load keeps the screen and
    // deletes a story made for it. Shared with the quick-load list.
    static bool LoadFromSlot(Scene* screen, int slot);

    // The question about a slot is named by its id as three digits ("005"); the name back to the id,
    // -1 for a name of no slot.
    static std::string SlotDialogName(int slot);
    static int SlotOfDialog(const std::string& dialogName);
    // The query of a slot's date and route, and its row read: false, with time and route 0, for a
    // slot without a row. A date that cannot be read leaves the time 0 (the box shows no date).
    static constexpr const char* kSlotQuery = "SELECT savedate, day, route FROM playdata WHERE id = ? ";
    static bool ReadSlot(SQLite::PreparedStatement* select, int slot, int64_t& saveTime, int& route);
    // The pattern with the number, as the layouts name their numbered parts.
    static std::string Numbered(const char* pattern, int number);

    int m_mode = 0;  // 0 save, 1 load
    PlayDataParts m_slots[kSlotsPerPage];
    int m_currentPage = 0;
    bool m_refreshPending = false;

private:
    void OnSlotDecided(Controls::Control* sender);
    void OnPageButtonDecided(Controls::Control* sender);
    void OnLeftDecided(Controls::Control* sender);
    void OnRightDecided(Controls::Control* sender);
    void ReplaceBackgroundForLoading();
    int FirstPage() const;
};

}  // namespace Scenes
