#include "engine/core/variable/Preference.h"

#include <algorithm>

#include "engine/core/debug/Log.h"
#include "engine/core/io/PlayDataSerializer.h"
#include "engine/core/sqlite/Connection.h"
#include "engine/core/sqlite/PreparedStatement.h"
#include "engine/core/utility/FontCheck.h"
#include "engine/core/variable/VolumeScale.h"

namespace Variable {

namespace {

// Sizes of the tables the options index: letter speeds (0 and 4 show the whole page at once, 1 to 3
// reveal the letters fast to slow), auto-mode waits, skip choices.
constexpr int kMessageSpeedCount = 5;
constexpr int kAutoModeSpeedCount = 3;
constexpr int kSkipModeCount = 2;
// The two slot numbers as the save screens use them: manual 0-99, quick 0 or the ring's slots.
constexpr int kLastManualSlot = 99;

}  // namespace

Preference::Preference() {
    Reset();
}

int Preference::HasJapaneseFont() {
    // Text uses the "メイリオ" faces only where that font is installed.
    if (japaneseFont < 0) japaneseFont = Utility::IsFontInstalled("メイリオ");
    return japaneseFont;
}

Preference::~Preference() {
    DeleteCharacterVoices();
}

void Preference::Reset() {
    messagespeed = 2;
    automodespeed = 1;
    skipmode = 0;
    jumpmode = 1;
    selectstop = 1;
    fullscreen = 0;
    heroinefacevisible = 1;
    cursorautomode = 0;
    designcursor = 0;
    screenfade = 1;
    bgmvolume = 1;
    sevolume = 2;
    voicevolume = 5;
    voicebgmcontrol = 1;
}

void Preference::DeleteCharacterVoices() {
    for (CharacterVoice* voice : characterVoices) delete voice;
    characterVoices.clear();
}

void Preference::ClampIndexes() {
    // The save database is the player's file: values that index fixed tables are kept inside them.
    messagespeed = std::clamp(messagespeed, 0, kMessageSpeedCount - 1);
    automodespeed = std::clamp(automodespeed, 0, kAutoModeSpeedCount - 1);
    skipmode = std::clamp(skipmode, 0, kSkipModeCount - 1);
    bgmvolume = std::clamp(bgmvolume, 0, VolumeScale::kStepCount - 1);
    sevolume = std::clamp(sevolume, 0, VolumeScale::kStepCount - 1);
    voicevolume = std::clamp(voicevolume, 0, VolumeScale::kStepCount - 1);
    // On/off options read as 0 or 1, so that every test of them agrees (some compare with 1).
    for (int* flag : {&jumpmode, &selectstop, &fullscreen, &heroinefacevisible, &cursorautomode,
                      &designcursor, &screenfade, &voicebgmcontrol})
        *flag = *flag != 0 ? 1 : 0;
    // -1 stays: the save screen's mark that the remembered slot proved broken.
    lastsaveid = std::clamp(lastsaveid, -1, kLastManualSlot);
    if (lastquicksaveid != 0)
        lastquicksaveid = std::clamp(lastquicksaveid, IO::PlayDataSerializer::kFirstQuickSlot,
                                     IO::PlayDataSerializer::kLastQuickSlot);
}

void Preference::Load(SQLite::Connection& saveDataBase) {
    SQLite::StatementPtr statement = SQLite::Prepare("SELECT * FROM systemdata", saveDataBase);
    if (!statement || !statement->Step()) {
        Debug::Log("preference deserialize error");
        return;
    }
    int* const columns[] = {&lastsaveid,         &lastquicksaveid, &messagespeed, &automodespeed,
                            &skipmode,           &jumpmode,        &selectstop,   &fullscreen,
                            &heroinefacevisible, &cursorautomode,  &designcursor, &screenfade,
                            &bgmvolume,          &sevolume,        &voicevolume,  &voicebgmcontrol};
    for (int i = 0; i < static_cast<int>(std::size(columns)); ++i)
        statement->GetColumnInt(i + 2, *columns[i]);
    ClampIndexes();
}

bool Preference::Save(SQLite::Connection& saveDataBase) {
    SQLite::StatementPtr statement = SQLite::Prepare(
        "UPDATE systemdata SET version = ?, lastsaveid = ?, lastquicksaveid = ?, messagespeed = ?, "
        "automodespeed = ?, skipmode = ?, jumpmode = ?, selectstop = ?, fullscreen = ?, heroinefacevisible = "
        "?, "
        "cursorautomode = ?,designcursor = ?, screenfade = ?, bgmvolume = ?, sevolume = ?, voicevolume = ?, "
        "voicebgmcontrol = ? where id = 0",
        saveDataBase);
    if (!statement) {
        Debug::Log("preference serialize error");
        return false;
    }
    const int values[] = {
        0,          lastsaveid, lastquicksaveid, messagespeed,       automodespeed,  skipmode,
        jumpmode,   selectstop, fullscreen,      heroinefacevisible, cursorautomode, designcursor,
        screenfade, bgmvolume,  sevolume,        voicevolume,        voicebgmcontrol};
    return saveDataBase.InTransaction([&] {
        statement->Reset();
        for (int i = 0; i < static_cast<int>(std::size(values)); ++i)
            if (!statement->BindInt(i + 1, values[i])) return false;
        return statement->Execute();
    });
}

void Preference::LoadCharacterVoices(SQLite::Connection& saveDataBase) {
    SQLite::StatementPtr statement =
        SQLite::Prepare("SELECT play, name FROM charactervoicedata", saveDataBase);
    if (!statement) {
        Debug::Log("deserialize charactervoice error");
        return;
    }
    DeleteCharacterVoices();
    while (statement->Step()) {
        auto* voice = new CharacterVoice;
        voice->play = statement->GetColumnInt(0);
        statement->GetColumnText(1, voice->name);
        // The sound manager walks the switches until an empty name: one would hide every later switch.
        if (voice->name.empty()) {
            delete voice;
            continue;
        }
        characterVoices.push_back(voice);
    }
}

bool Preference::SaveCharacterVoices(SQLite::Connection& saveDataBase) {
    SQLite::StatementPtr statement =
        SQLite::Prepare("UPDATE charactervoicedata set play = ? where name = ?", saveDataBase);
    if (!statement) return false;
    bool written = true;
    saveDataBase.Begin();
    for (const CharacterVoice* voice : characterVoices) {
        statement->Reset();
        if (!statement->BindInt(1, voice->play) || !statement->BindText(2, voice->name) ||
            !statement->StepDone())
            written = false;
    }
    // The switches always commit: one that could not be written must not undo the others.
    saveDataBase.CommitWhatLanded();
    return written;
}

std::string Preference::GetCharacterVoiceName(int index) const {
    if (index < 0 || index >= static_cast<int>(characterVoices.size())) return std::string();
    return characterVoices[static_cast<size_t>(index)]->name;
}

void Preference::ApplyVolumes() const {
    if (applyCategoryVolumes) applyCategoryVolumes(*this);
    if (requestDeviceReset) requestDeviceReset();
}

double Preference::GetCategoryFraction(int category) const {
    switch (category) {
        case 0:
            return VolumeScale::StepFraction(bgmvolume);
        case 1:
            return VolumeScale::StepFraction(sevolume);
        default:
            return VolumeScale::StepFraction(voicevolume);
    }
}

}  // namespace Variable
