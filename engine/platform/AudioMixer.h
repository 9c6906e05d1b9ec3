#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/platform/SoundBuffer.h"

namespace Platform {

// Our stand-in for DirectSound: it owns the list of secondary buffers and mixes every playing one into
// one stereo 16-bit output, resampling each to the output rate (linear interpolation). Without a device
// nothing pulls the output but Mix, which is how tests and benchmarks drive it; with a device, SDL's
// audio thread calls Mix.
class AudioMixer {
public:
    static constexpr int kOutputChannels = 2;

    explicit AudioMixer(int outputRate = 48000);
    // Closes the device. Buffers must not outlive their mixer.
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Opens the default playback device through SDL (any rate it prefers becomes the output rate);
    // false with SDL's reason when none opens.
    bool OpenDevice(std::string* error = nullptr);
    void CloseDevice();
    bool HasDevice() const { return m_device != 0; }
    int OutputRate() const { return m_outputRate; }

    // A silent, stopped buffer of `bytes` (rounded down to whole blocks); null when that is 0 or the
    // format has no channels or rate.
    std::unique_ptr<SoundBuffer> CreateBuffer(const PcmFormat& format, uint32_t bytes);

    // Mixes `frames` output frames (interleaved left, right) and moves every playing buffer on.
    void Mix(int16_t* out, int frames);

    // 10^(level / 2000), the linear gain of a level in hundredths of a decibel.
    static float LevelToGain(int level);

private:
    friend class SoundBuffer;
    static void DeviceCallback(void* mixer, uint8_t* stream, int length);
    void MixBuffer(SoundBuffer& buffer, float* accumulator, int frames);
    void StopLocked(SoundBuffer& buffer);

    mutable std::mutex m_lock;
    std::vector<SoundBuffer*> m_buffers;
    std::vector<float> m_accumulator;
    int m_outputRate;
    uint32_t m_device = 0;
};

}  // namespace Platform
