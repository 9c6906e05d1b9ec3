/*
 * Forwards the sound, story and screen steps of saving and loading a slot to the objects that hold
 * the data. Each step takes the scene it is given, or looks up its manager's static instance when
 * it runs, and does nothing when that pointer is null. No state is kept here, so the order of the
 * steps rests with the caller.
 */
#include "engine/scenario/saving/StorySlotRows.h"

#include "engine/core/setting/SettingManager.h"
#include "engine/media/audio/SoundManager.h"
#include "engine/media/drawing/DirectXGraphics.h"
#include "engine/scenario/HistoryManager.h"
#include "engine/scenario/IStory.h"
#include "engine/scenario/ScenarioConductor.h"
#include "engine/scenario/ScenarioExecutor.h"

namespace Scenario {

void StorySlotRows::SaveWaitingCommands(Scenario::IStory* scene, SQLite::Connection& connection, int slot) {
    // A null scene writes no rows, and the caller is not told, since nothing is returned.
    if (scene != nullptr) scene->Conductor().GetExecutor().SaveWaitingCommands(connection, slot);
}

void StorySlotRows::SaveSoundData(SQLite::Connection& connection, int slot) {
    if (Audio::SoundManager::instance != nullptr)
        Audio::SoundManager::instance->SaveSoundData(connection, slot);
}

void StorySlotRows::ResetForLoad(Scenario::IStory* scene) {
    if (scene != nullptr) scene->ResetForLoad();
}

void StorySlotRows::LoadWaitingCommands(SQLite::Connection& connection, Scenario::IStory* scene, int slot) {
    if (scene != nullptr) scene->Conductor().GetExecutor().LoadWaitingCommands(connection, slot);
}

void StorySlotRows::UnloadSoundCategories() {
    // Kinds 0, 1 and 2 are unloaded in turn; a further kind would stay loaded unless the bound is
    // raised with it.
    if (Audio::SoundManager* sound = Audio::SoundManager::instance)
        for (int kind = 0; kind < 3; ++kind) sound->UnloadCategory(kind);
}

void StorySlotRows::LoadSoundData(int slot, SQLite::Connection& connection) {
    if (Audio::SoundManager::instance != nullptr)
        Audio::SoundManager::instance->LoadSoundData(slot, connection);
}

void StorySlotRows::ResumeFromPlayData(Scenario::IStory* scene) {
    if (scene != nullptr) scene->ResumeFromPlayData();
}

void StorySlotRows::ReleaseAllSounds() {
    if (Audio::SoundManager::instance != nullptr) Audio::SoundManager::instance->ReleaseAll();
}

void StorySlotRows::ClearBacklog() {
    if (Scenario::HistoryManager::instance != nullptr) Scenario::HistoryManager::instance->ClearRecords();
}

std::vector<unsigned char> StorySlotRows::CaptureThumbnail() {
    Drawing::DirectXGraphics* graphics = Drawing::DirectXGraphics::instance;
    const Setting::SettingManager* settings = Setting::SettingManager::instance;
    // Without graphics or settings the result is an empty vector, so callers must accept a
    // thumbnail of no bytes.
    if (graphics == nullptr || settings == nullptr) return {};
    const Setting::SettingSize& size = settings->System.Save.ThumnailSize;
    return graphics->CaptureThumbnailPng(size.Width, size.Height);
}

}  // namespace Scenario
