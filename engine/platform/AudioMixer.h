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
    // A sound stopped while it plays fades out over this time (SoundBuffer::StopWithFade).
    static constexpr int kStopFadeMs = 5;
    // A sum louder than full scale is turned down at once to this peak, then let back up over
    // kLimiterReleaseMs, so that no mix of loud sounds is ever clipped.
    static constexpr float kLimitedPeak = 30934.0f;  // -0.5 dBFS
    static constexpr int kLimiterReleaseMs = 100;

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
    // The buffer's stereo frame at `position` (32.32 frames), interpolated towards what plays next,
    // before its gains.
    static void ReadFrame(const SoundBuffer& buffer, uint64_t position, float& left, float& right);
    void StopLocked(SoundBuffer& buffer);
    // Keeps the next kStopFadeMs of a playing buffer, faded out, to be mixed after it has stopped.
    void KeepStopTailLocked(const SoundBuffer& buffer);
    void MixStopTails(float* accumulator, int frames);
    // Brings every frame of the sum within full scale.
    void Limit(float* accumulator, int frames);

    struct StopTail {
        std::vector<float> samples;  // interleaved left, right, gains and fade applied
        size_t next = 0;             // the first sample still to mix
    };

    mutable std::mutex m_lock;
    std::vector<SoundBuffer*> m_buffers;
    std::vector<float> m_accumulator;
    std::vector<StopTail> m_stopTails;
    float m_limiterGain = 1.0f;
    int m_outputRate;
    uint32_t m_device = 0;
};

}  // namespace Platform
