#pragma once

#include "engine/platform/DirectInputKeys.h"

namespace Scenes {

// The keys whose release skips the opening screens and movies: Enter and the keypad's Enter.
inline bool IsSkipKey(int keyCode) {
    return keyCode == Platform::Dik::Return || keyCode == Platform::Dik::NumpadEnter;
}

}  // namespace Scenes
