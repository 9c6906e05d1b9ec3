#pragma once

#include <string>

#include "engine/objects/HistoryTextBox.h"
#include "engine/scenes/Scene.h"
#include "engine/screens/ISnapshotScreen.h"
#include "game/scenes/HistoryDataParts.h"

namespace Controls {
class Control;
class Scrollbar;
}  // namespace Controls
namespace Objects {
class BoardObject;
}
namespace SQLite {
class PreparedStatement;
}

namespace Scenes {

// The backlog screen: the pages the player has read, four at a time and newest last, over a picture of
// the story. Each row replays its page's voice, opens its monologue in a box of its own, or returns the
// game to the moment of that page.
class HistoryScene : public Scene, public ISnapshotScreen {
public:
    static constexpr int kRowCount = 4;
    static constexpr const char* kMonologueSpeaker = "__monologue__";

    HistoryScene() = default;
    ~HistoryScene() override;

    // The still of the story, drawn behind the screen; owned from now on.
    void SetSnapshot(Objects::BoardObject* snapshot) override;

    void Initialize() override;
    void Finalize() override;
    void Update() override;
    using Scene::Draw;
    void Draw(Platform::GraphicsDevice* device) override;

    void OnLeftButtonDown(const Input::Point& point) override;
    void OnLeftButtonUp(const Input::Point& point) override;
    void OnRightButtonUp(const Input::Point& point) override;
    void OnWheel(int delta) override;
    void OnMouseMove(const Input::Point& point) override;

    // The knob at the fraction of the first shown record, without an event.
    void SyncScrollbar();
    // Rows 0 to 3 show the records from m_topIndex.
    void RefreshRows();
    // The largest first index: the newest four records.
    int LastTopIndex() const;
    // The monologue box's transition state; a box that is not visible counts as hidden.
    int BoxState() const;

    Controls::Scrollbar* m_pScrollbar = nullptr;  // not owned
    HistoryDataParts m_rows[kRowCount];
    Objects::HistoryTextBox m_historyBox;
    int m_topIndex = 0;
    int m_recordCount = 0;
    // A picture of the story, set by the opener before the first frame; owned.
    Objects::BoardObject* m_pBackground = nullptr;
    HistoryDataParts::Plate m_defaultPlate;
    std::string m_playingVoice;

private:
    void ScrollTo(int topIndex);
    void OnUpUpDecided(Controls::Control* sender);
    void OnUpDecided(Controls::Control* sender);
    void OnDownDecided(Controls::Control* sender);
    void OnDownDownDecided(Controls::Control* sender);
    void OnScrollbarChanged(Controls::Control* sender);
    void OnVoiceDecided(Controls::Control* sender);
    void OnMonologueDecided(Controls::Control* sender);
    void OnReturnDecided(Controls::Control* sender);
    // The row whose number the sender's name ends in (its pattern), or null.
    HistoryDataParts* RowOf(Controls::Control* sender, const char* pattern);
    void SetRowData(HistoryDataParts& row, SQLite::PreparedStatement* plates, const std::string& name,
                    const std::string& voice, const std::string& text);
    void PassMouse(void (Input::IMouseListener::*call)(const Input::Point&), const Input::Point& point);
};

}  // namespace Scenes
