#pragma once

#include <cstdint>
#include <functional>

namespace Scenes {

// The voice the game plays after the player agreed to quit, waited for before the window closes.
class GameEndVoice {
public:
    // How long past the voice's own length the wait may run before the program closes anyway.
    static constexpr uint32_t kMarginMs = 1000;
    static constexpr uint32_t kStepMs = 50;

    using Sleep = std::function<void(uint32_t ms)>;

    // Plays one random game-end system voice, when the game has one, and waits for its end. False when
    // there was no voice to play.
    static bool Play();
    // The same, sleeping through `sleep` (tests drive the sound timer and the clock from it).
    static bool Play(const Sleep& sleep);

    // Sleeps `kStepMs` at a time while `stillPlaying` says so, but never past `limitMs` from the start
    // on the program's clock: a voice that never finishes must not hang the program at exit. True when
    // the voice ended within the limit.
    static bool WaitForEnd(const std::function<bool()>& stillPlaying, uint32_t limitMs, const Sleep& sleep);
};

}  // namespace Scenes
