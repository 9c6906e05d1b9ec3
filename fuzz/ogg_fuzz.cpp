// Ogg Vorbis sounds as the sound manager opens them out of the archives: the stream, its loop points,
// the decoding to the end, and a little mixing of what was decoded.

#include <cstddef>
#include <cstdint>
#include <thread>
#include <vector>

#include "engine/media/audio/OggMemoryFileMediator.h"
#include "engine/media/audio/Sound.h"
#include "engine/media/audio/SoundManager.h"
#include "engine/platform/AudioMixer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Platform::AudioMixer mixer;
    Audio::Sound sound(Audio::SoundKindSe);
    auto* mediator = new Audio::OggMemoryFileMediator(std::vector<unsigned char>(data, data + size));
    if (!sound.OpenFromMemory(&mixer, mediator, false)) return 0;
    while (sound.IsDecoding()) std::this_thread::yield();
    sound.Play(sound.HasLoopPoints());
    std::vector<int16_t> out(size_t{2} * 4096);
    mixer.Mix(out.data(), 4096);
    sound.Close();
    return 0;
}
