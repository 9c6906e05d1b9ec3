#pragma once

#include <string>

namespace Objects {

// Plays a sound effect once: loaded (released when it stops) and started without looping, stopped
// first when `restart` is set. Nothing for an empty name or without a sound manager.
void PlaySoundEffect(const std::string& name, bool restart = false);

}  // namespace Objects
