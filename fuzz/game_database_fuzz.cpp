// The game database (gamedata.qmed, or gd.dat once unscrambled) as the managers read it at start-up:
// music, system and play variables, tips; and the rows the music room and the voice gallery read.

#include <cstddef>
#include <cstdint>

#include "engine/core/gamedata/TipsManager.h"
#include "engine/core/sqlite/Connection.h"
#include "engine/core/variable/SystemVariableManager.h"
#include "engine/core/variable/VariableManager.h"
#include "engine/media/audio/BgmManager.h"
#include "engine/screens/SpecialSoundScene.h"
#include "engine/screens/SpecialVoiceScene.h"

namespace {

// The music room's and the voice gallery's rows, every character, volume and title of them.
void ReadMusicAndVoiceRows(SQLite::Connection& gameDataBase) {
    using Scenes::SpecialVoiceScene;
    for (const auto& track : Scenes::SpecialSoundScene::ReadTracks(gameDataBase))
        Scenes::SpecialSoundScene::CounterTexts(static_cast<double>(track.stripCell.x) * 1000.0);
    for (int character = 0; character < SpecialVoiceScene::kCharacterCount; ++character) {
        SpecialVoiceScene::ReadVolumes(gameDataBase, character);
        for (int vol = 0; vol < SpecialVoiceScene::kVolumeCount; ++vol) {
            SpecialVoiceScene::IsVolumeOpen(gameDataBase, character, vol);
            for (const auto& title : SpecialVoiceScene::ReadTitles(gameDataBase, character, vol))
                SpecialVoiceScene::ReadPictureChanges(gameDataBase, title.voice);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SQLite::Connection gameDataBase;
    if (gameDataBase.OpenFromImage(data, size) == 0) return 0;
    Audio::BgmManager().Load(gameDataBase);
    Variable::SystemVariableManager().Initialize(gameDataBase);
    Variable::VariableManager().Initialize(gameDataBase);
    GameData::TipsManager().Load(gameDataBase);
    ReadMusicAndVoiceRows(gameDataBase);
    return 0;
}
