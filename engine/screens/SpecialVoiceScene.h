#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "engine/media/audio/SoundManager.h"
#include "engine/objects/Text.h"
#include "engine/scenes/Scene.h"

namespace SQLite {
class Connection;
}
namespace Controls {
class Button;
class Control;
}  // namespace Controls
namespace Drawing {
class TextureBoard;
}
namespace Objects {
class Character;
}

namespace Scenes {

// The voice gallery: six characters, four volumes each (a volume is a set of lines with its own
// background, standing picture and information text, opened by system variables) and up to five
// titles per volume. A title plays its voice while the picture moves its mouth with it, and rows of the
// game database change the picture or its face at given moments of the voice. The rows come from the
// game database tables "special_voice_vol", "special_voice_menu" and "special_voice_character".
//
// The sound manager may tell of a voice's end from its timer thread: that notice, like the positions,
// is only recorded, and the picture changes it calls for are made by the next Update on the main thread.
class SpecialVoiceScene : public Scene, public Audio::SoundManager::IGainListener {
public:
    static constexpr int kCharacterCount = 6;
    static constexpr int kVolumeCount = 4;
    static constexpr int kTitleCount = 5;

    struct VolumeRow {
        int volId = 0;
        std::string background;  // "Background\" + name + ".png" of the texture folder
        std::string object;      // "Character\" + name + ".qmobj" of the object folder
        std::string info;
        int face = 1;  // from 1
    };
    struct TitleRow {
        std::string voice;
        std::string title;
    };
    struct PictureChange {
        int kind = 0;         // 0 a new picture, 1 a new face
        uint32_t moment = 0;  // milliseconds from the voice's start
        std::string layer;
        std::string object;
        int face = 1;
    };

    // Whether an open expression holds: "a|b" when any name's value is above 0, otherwise "a&b" (or one
    // name) when every one is; names are trimmed, and an expression without names holds.
    static bool EvaluateOpenFlags(const std::string& expression,
                                  const std::function<int(const std::string&)>& valueOf);
    // The expression against the system variables (a name without a variable counts as 0).
    static bool EvaluateOpenFlags(const std::string& expression);

    // The rows of the game database's tables as the gallery reads them. ReadVolumes gives false in
    // `readable` when its table cannot be read; a volume without a row, or whose query fails, is closed.
    static std::vector<VolumeRow> ReadVolumes(SQLite::Connection& gameDataBase, int characterId,
                                              bool* readable = nullptr);
    static bool IsVolumeOpen(SQLite::Connection& gameDataBase, int characterId, int volId);
    static std::vector<TitleRow> ReadTitles(SQLite::Connection& gameDataBase, int characterId, int volId);
    static std::list<PictureChange> ReadPictureChanges(SQLite::Connection& gameDataBase,
                                                       const std::string& voice);

    SpecialVoiceScene() = default;
    ~SpecialVoiceScene() override;

    void Initialize() override;
    void Finalize() override;
    void Update() override;
    using Scene::Draw;
    void Draw(Platform::GraphicsDevice* device) override;
    void ReturnToParent() override;

    // Any thread: only records what was heard; Update applies it.
    int OnGain(uint16_t level, int32_t positionMs) override;

    void OnCharacterDecided(Controls::Control* sender);
    void OnVolumeDecided(Controls::Control* sender);
    void OnTitleDecided(Controls::Control* sender);

    // Applies, in order, every remaining picture change due at `moment` (all of them for UINT32_MAX).
    void ApplyPictureChanges(uint32_t moment);

    // The chosen volume's row, or null when the chosen volume has none.
    const VolumeRow* ChosenVolume() const;

    int m_characterIndex = 0;
    int m_volIndex = 0;
    int m_menuIndex = 0;
    std::vector<VolumeRow> m_volumes;
    std::vector<TitleRow> m_titles;
    std::list<PictureChange> m_pictureChanges;
    Drawing::TextureBoard* m_pBackgroundBoard = nullptr;
    Objects::Character* m_pPicture = nullptr;  // owned, outside the object manager
    Objects::Text m_infoText;
    std::string m_currentVoice;
    std::vector<std::unique_ptr<Objects::Text>> m_titleTexts;

private:
    void BindVoiceButtons();
    void UpdateCharacterButtons();
    void UpdateVolumeButtons();
    bool VolumeIsOpen(int characterId, int volId) const;
    void LoadVolumes();
    void LoadTitles();
    void LoadPictureChanges(const std::string& voice);
    void LoadBackground(const std::string& name);
    void LoadPicture(const std::string& layerName, const std::string& objectName);
    void DestroyPicture();
    void BuildTitleTexts();
    // Unloads every voice and forgets what was heard of it.
    void UnloadVoices();
    void ApplyHeard();
    void UpdateInfoText();
    void UpdateTitleColours();
    Controls::Button* ButtonNamed(const char* pattern, int number) const;

    // Written by OnGain (perhaps on the sound timer's thread), read by Update.
    std::atomic<bool> m_voiceEnded{false};
    std::atomic<int32_t> m_heardPosition{-1};
};

}  // namespace Scenes
