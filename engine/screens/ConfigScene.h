#pragma once

#include <string>
#include <vector>

#include "engine/objects/controls/MultiSelect.h"
#include "engine/objects/controls/VolumeSlider.h"
#include "engine/scenes/Scene.h"

namespace Controls {
class Control;
}

namespace Scenes {

// The options screen: the player's options as groups of choice buttons, the characters' voice
// switches as on/off pairs and three seven-step volumes, in the layout "Config". The options are
// written back to the preferences and saved, with the voice switches and the read marks; leaving with
// changed options asks whether to keep them.
class ConfigScene : public Scene {
public:
    enum Group : int {
        MessageSpeed,
        AutoSpeed,
        SkipMode,
        JumpMode,
        SelectStop,
        FullScreen,
        HeroineFace,
        CursorAuto,
        DesignCursor,
        ScreenFade,
        kGroupCount
    };
    static constexpr int kVoiceGroupCount = 12;
    static constexpr int kOptionButtonCount = 12;
    static constexpr int kExplanationCellHeight = 55;
    static constexpr int kCharacterNameCount = 7;
    // What to do once the keep-changes question is answered.
    enum PendingAction : int { None = 0, TitleAfterAnswer = 1, BackAfterAnswer = 2 };

    static constexpr const char* kResetDialog = "ResetDialog";
    static constexpr const char* kAskSaveDialog = "AskSaveDialog";

    ConfigScene() = default;
    ~ConfigScene() override;

    void Initialize() override;
    void Finalize() override;
    void Update() override;
    using Scene::Draw;
    void Draw(Platform::GraphicsDevice* device) override;
    void ReturnToParent() override;
    void OnDialogResult(const std::string& dialogName, int result) override;

    // Every group and volume from the current preferences, without events.
    void LoadFromPreference();
    // The shown options into the preferences, then the preferences, voice switches and read marks into
    // the save database, in one transaction.
    void ApplyAndSave();
    // The shown values in the order of m_openingValues.
    std::vector<int> CurrentValues() const;
    bool HasChanges() const;
    void RestoreOpeningValues();
    // The characters whose voice switches the screen shows (the setting, at most 12).
    static int CharacterCount();

    int m_pendingAction = None;
    std::vector<int> m_openingValues;
    Controls::MultiSelect m_groups[kGroupCount];
    Controls::MultiSelect m_voiceGroups[kVoiceGroupCount];
    Controls::VolumeSlider m_bgmSlider;
    Controls::VolumeSlider m_seSlider;
    Controls::VolumeSlider m_voiceSlider;

private:
    void OnCharacterNameDecided(Controls::Control* sender);
    void OnResetDecided(Controls::Control* sender);
    void OnAppliedAtOnce(Controls::Control* sender);
    void OnAppliedWithVolumes(Controls::Control* sender);
    void ApplyToPreference();
    void SaveToDataBase();
    void GoToTitle();
    Controls::VolumeSlider* Sliders(int index);
};

}  // namespace Scenes
