#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/utility/Singleton.h"

namespace SQLite {
class Connection;
}

namespace Variable {

// The player's options and the numbers of the last manual and quick saves, kept in the save
// database's "systemdata" row and the per-character voice switches in "charactervoicedata".
class Preference : public Utility::Singleton<Preference> {
public:
    struct CharacterVoice {
        std::string name;  // one voice name, or several joined by "&"
        int play = 1;      // 1 plays that character's voices, 0 mutes them
    };

    Preference();
    ~Preference() override;

    // The fourteen options back to their defaults; switches, slot numbers and flags stay.
    void Reset();
    // Whether a "メイリオ" face is installed (1) or not (0), looked up the first time it is asked.
    int HasJapaneseFont();
    void Load(SQLite::Connection& saveDataBase);
    bool Save(SQLite::Connection& saveDataBase);
    void LoadCharacterVoices(SQLite::Connection& saveDataBase);
    bool SaveCharacterVoices(SQLite::Connection& saveDataBase);
    // The switch's name, or empty outside the list.
    std::string GetCharacterVoiceName(int index) const;
    // The volume fraction of a sound category (0 BGM, 1 sound effects, 2 voices) from its step.
    double GetCategoryFraction(int category) const;
    // Gives the sound manager the three category volumes of the steps, then has the scene manager
    // reset the device on its next draw, which applies the full-screen option.
    void ApplyVolumes() const;

    // Where the applied volumes go. The layers above install these when their manager is made: the
    // sound manager takes the category volumes, the scene manager the device reset. Empty, nothing
    // happens.
    static inline std::function<void(const Preference&)> applyCategoryVolumes;
    static inline std::function<void()> requestDeviceReset;

    int messagespeed;
    int automodespeed;
    int skipmode;
    int jumpmode;
    int selectstop;
    int fullscreen;
    int heroinefacevisible;
    int cursorautomode;
    int designcursor;
    int screenfade;
    int bgmvolume;
    int sevolume;
    int voicevolume;
    std::vector<CharacterVoice*> characterVoices;  // owned
    // 1 when a "メイリオ" face is installed, 0 when not, -1 until HasJapaneseFont first looks: the
    // look-up starts the font catalogue, which nothing before the first letter needs.
    int japaneseFont = -1;
    int voicebgmcontrol;
    int lastsaveid = 0;
    int lastquicksaveid = 0;
    int outsideStory = 1;

private:
    void ClampIndexes();
    void DeleteCharacterVoices();
};

}  // namespace Variable
