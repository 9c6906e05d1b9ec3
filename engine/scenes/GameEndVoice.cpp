/*
 * Picks a random voice from the game database, plays it through the sound manager and blocks the
 * calling thread until the manager has dropped it or a time limit is reached. Play() only supplies
 * a real sleep to the overload that does the work, and WaitForEnd does the polling.
 */
#include "engine/scenes/GameEndVoice.h"

#include <thread>

#include "engine/core/io/DataBaseManager.h"
#include "engine/core/sqlite/PreparedStatement.h"
#include "engine/media/audio/SoundManager.h"
#include "engine/objects/MouseDecorater.h"
#include "engine/platform/Clock.h"

namespace Scenes {
namespace {

std::string ChooseVoice() {
    if (IO::DataBaseManager::instance == nullptr) return {};
    SQLite::StatementPtr select =
        SQLite::Prepare("SELECT voice FROM systemvoice where type = 6 order by random() limit 1",
                        IO::DataBaseManager::instance->gameDataBase);
    std::string voice;
    // No database, a failed prepare and no matching row all end as an empty name, which Play takes
    // as no voice.
    if (select && select->Step()) select->GetColumnText(0, voice);
    return voice;
}

}  // namespace

bool GameEndVoice::Play() {
    return Play([](uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); });
}

bool GameEndVoice::Play(const Sleep& sleep) {
    Audio::SoundManager* sound = Audio::SoundManager::instance;
    const std::string voice = ChooseVoice();
    if (voice.empty() || sound == nullptr) return false;
    if (Input::MouseDecorater::instance != nullptr) Input::MouseDecorater::instance->SetKind(0);
    // Has to come before Load, or the voice would be released with the rest.
    sound->ReleaseAll();
    if (!sound->Load(voice, Audio::SoundKindVoice, false, true)) return false;
    sound->Play(voice, 0);
    // The sound timer releases the voice once it has played; each look takes the manager's lock only
    // for the look itself, so the timer is never kept waiting.
    const auto lengthMs = static_cast<uint32_t>(sound->GetLength(voice));
    WaitForEnd([&] { return sound->IsLoaded(voice); }, lengthMs + kMarginMs, sleep);
    return true;
}

bool GameEndVoice::WaitForEnd(const std::function<bool()>& stillPlaying, uint32_t limitMs,
                              const Sleep& sleep) {
    const uint32_t start = Platform::Clock::Now();
    for (;;) {
        sleep(kStepMs);
        if (!stillPlaying()) return true;
        // Unsigned subtraction stays right when the clock wraps: from 0xFFFFFFF0 to 0x10 is 32 ms.
        if (static_cast<uint32_t>(Platform::Clock::Now() - start) >= limitMs) return false;
    }
}

}  // namespace Scenes
