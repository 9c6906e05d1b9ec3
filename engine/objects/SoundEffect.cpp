/*
 * Starts one-shot effects through the shared sound manager; playing follows only when Load reports
 * success, so a failed load starts nothing.
 */
#include "engine/objects/SoundEffect.h"

#include "engine/media/audio/SoundManager.h"

namespace Objects {

void PlaySoundEffect(const std::string& name, bool restart) {
    Audio::SoundManager* sounds = Audio::SoundManager::instance;
    if (name.empty() || sounds == nullptr) return;
    if (restart) sounds->Stop(name);
    if (sounds->Load(name, Audio::SoundKindSe, false, true)) sounds->Play(name, 0);
}

}  // namespace Objects
