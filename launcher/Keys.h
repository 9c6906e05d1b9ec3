#pragma once

#include <SDL.h>

namespace Launcher {

// Keys the launcher's window drops before it handles them, so that neither Return (the main one or
// the keypad's) nor Escape ends the launcher or presses a button.
inline bool IsSwallowedKey(SDL_Keycode key) {
    return key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_RETURN2 || key == SDLK_ESCAPE;
}

}  // namespace Launcher
