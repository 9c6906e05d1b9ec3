#include "engine/scenes/GameEndVoice.h"

#include "engine/platform/Clock.h"

namespace Scenes {

void GameEndVoice::Play() {}

bool GameEndVoice::WaitForEnd(const std::function<bool()>& stillPlaying, uint32_t limitMs,
                              const std::function<void(uint32_t)>& sleep) {
    const uint32_t start = Platform::Clock::Now();
    for (;;) {
        sleep(kStepMs);
        if (!stillPlaying()) return true;
        if (static_cast<uint32_t>(Platform::Clock::Now() - start) >= limitMs) return false;
    }
}

}  // namespace Scenes
