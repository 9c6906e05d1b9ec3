#include "engine/platform/AudioMixer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace Platform {
namespace {

// How each channel of a stream reaches the two outputs. Streams of three to eight channels come in
// Vorbis order (3: L C R; 4: FL FR RL RR; 5: FL C FR RL RR; 6: 5 + LFE; 7: FL C FR SL SR RC LFE;
// 8: FL C FR SL SR RL RR LFE) and are folded down with the usual coefficients: the front sides as
// they are, the centre at -3 dB to both, each surround at -3 dB to its side, the rear centre at -3 dB
// split over both, the LFE left out; then everything is scaled so that no output can pass full scale.
struct StereoDownMix {
    float left[8] = {};
    float right[8] = {};
};

StereoDownMix MakeDownMix(const char* const* roles, int channels) {
    constexpr float kMinus3dB = 0.70710678f;
    StereoDownMix mix;
    for (int i = 0; i < channels; ++i) {
        const std::string_view role = roles[i];
        float l = 0.0f, r = 0.0f;
        if (role == "L")
            l = 1.0f;
        else if (role == "R")
            r = 1.0f;
        else if (role == "C")
            l = r = kMinus3dB;
        else if (role == "SL")
            l = kMinus3dB;
        else if (role == "SR")
            r = kMinus3dB;
        else if (role == "RC")
            l = r = kMinus3dB * kMinus3dB;
        mix.left[i] = l;
        mix.right[i] = r;
    }
    float sumLeft = 0.0f, sumRight = 0.0f;
    for (int i = 0; i < channels; ++i) {
        sumLeft += mix.left[i];
        sumRight += mix.right[i];
    }
    const float loudest = std::max(sumLeft, sumRight);
    for (int i = 0; i < channels; ++i) {
        mix.left[i] /= loudest;
        mix.right[i] /= loudest;
    }
    return mix;
}

// The fold-down of a stream of 3 to 8 channels; null for other counts.
const StereoDownMix* DownMixFor(int channels) {
    // Rear and side surrounds fold alike; "-" is the LFE.
    static const char* const kLayouts[][8] = {
        {"L", "C", "R"},
        {"L", "R", "SL", "SR"},
        {"L", "C", "R", "SL", "SR"},
        {"L", "C", "R", "SL", "SR", "-"},
        {"L", "C", "R", "SL", "SR", "RC", "-"},
        {"L", "C", "R", "SL", "SR", "SL", "SR", "-"},
    };
    static const StereoDownMix kMixes[] = {
        MakeDownMix(kLayouts[0], 3), MakeDownMix(kLayouts[1], 4), MakeDownMix(kLayouts[2], 5),
        MakeDownMix(kLayouts[3], 6), MakeDownMix(kLayouts[4], 7), MakeDownMix(kLayouts[5], 8),
    };
    return channels >= 3 && channels <= 8 ? &kMixes[channels - 3] : nullptr;
}

}  // namespace

AudioMixer::AudioMixer(int outputRate) : m_outputRate(outputRate > 0 ? outputRate : 48000) {}

AudioMixer::~AudioMixer() {
    CloseDevice();
}

float AudioMixer::LevelToGain(int level) {
    return std::pow(10.0f, static_cast<float>(std::clamp(level, -10000, 10000)) / 2000.0f);
}

bool AudioMixer::OpenDevice(std::string* error) {
    if (m_device != 0) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = SDL_GetError();
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = OutputRate();
    want.format = AUDIO_S16SYS;
    want.channels = kOutputChannels;
    want.samples = 1024;
    want.callback = &AudioMixer::DeviceCallback;
    want.userdata = this;
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID device =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
        if (error) *error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    {
        std::lock_guard guard(m_lock);
        m_outputRate = have.freq;
    }
    m_device = device;
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void AudioMixer::CloseDevice() {
    if (m_device == 0) return;
    // Returns once the audio thread has left the callback for good.
    SDL_CloseAudioDevice(m_device);
    m_device = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<SoundBuffer> AudioMixer::CreateBuffer(const PcmFormat& format, uint32_t bytes) {
    if (format.channels <= 0 || format.sampleRate <= 0 || bytes < format.BlockAlign()) return nullptr;
    std::unique_ptr<SoundBuffer> buffer(new SoundBuffer(*this, format, bytes));
    std::lock_guard guard(m_lock);
    m_buffers.push_back(buffer.get());
    return buffer;
}

void AudioMixer::DeviceCallback(void* mixer, uint8_t* stream, int length) {
    static_cast<AudioMixer*>(mixer)->Mix(reinterpret_cast<int16_t*>(stream), length / (kOutputChannels * 2));
}

void AudioMixer::StopLocked(SoundBuffer& buffer) {
    buffer.m_playing = false;
    if (buffer.m_stopNotification) buffer.m_stopNotification();
}

void AudioMixer::KeepStopTailLocked(const SoundBuffer& buffer) {
    const int frames = std::max(1, m_outputRate * kStopFadeMs / 1000);
    const uint32_t count = buffer.Frames();
    const uint64_t end = static_cast<uint64_t>(count) << 32;
    const uint64_t step =
        (static_cast<uint64_t>(buffer.m_format.sampleRate) << 32) / static_cast<uint64_t>(m_outputRate);
    StopTail tail;
    tail.samples.reserve(static_cast<size_t>(frames) * kOutputChannels);
    uint64_t position = buffer.m_position;
    for (int i = 0; i < frames; ++i) {
        if (position >= end) {
            if (!buffer.m_looping || end == 0) break;
            position %= end;
        }
        float left = 0.0f, right = 0.0f;
        ReadFrame(buffer, position, left, right);
        // Falls linearly from just below the buffer's level to silence after the last frame.
        const float fade = static_cast<float>(frames - i) / static_cast<float>(frames + 1);
        tail.samples.push_back(left * buffer.m_gainLeft * fade);
        tail.samples.push_back(right * buffer.m_gainRight * fade);
        position += step;
    }
    if (!tail.samples.empty()) m_stopTails.push_back(std::move(tail));
}

void AudioMixer::MixStopTails(float* accumulator, int frames) {
    const size_t wanted = static_cast<size_t>(frames) * kOutputChannels;
    for (StopTail& tail : m_stopTails) {
        const size_t count = std::min(wanted, tail.samples.size() - tail.next);
        for (size_t i = 0; i < count; ++i) accumulator[i] += tail.samples[tail.next + i];
        tail.next += count;
    }
    std::erase_if(m_stopTails, [](const StopTail& tail) { return tail.next >= tail.samples.size(); });
}

void AudioMixer::Limit(float* accumulator, int frames) {
    // One gain for both channels, so that the picture of the sound stays where it was.
    const float release =
        1.0f -
        std::exp(-1000.0f / (static_cast<float>(kLimiterReleaseMs) * static_cast<float>(m_outputRate)));
    for (int i = 0; i < frames; ++i) {
        float& left = accumulator[2 * i];
        float& right = accumulator[2 * i + 1];
        const bool over = left > 32767.0f || left < -32768.0f || right > 32767.0f || right < -32768.0f;
        if (over) {
            const float peak = std::max(std::fabs(left), std::fabs(right));
            m_limiterGain = std::min(m_limiterGain, kLimitedPeak / peak);
        } else if (m_limiterGain < 1.0f) {
            m_limiterGain += (1.0f - m_limiterGain) * release;
            if (m_limiterGain > 0.9999f) m_limiterGain = 1.0f;
        }
        left *= m_limiterGain;
        right *= m_limiterGain;
    }
}

void AudioMixer::Mix(int16_t* out, int frames) {
    if (frames <= 0) return;
    std::lock_guard guard(m_lock);
    m_accumulator.assign(static_cast<size_t>(frames) * kOutputChannels, 0.0f);
    // A successor started during this pass has been mixed from that point on already.
    for (SoundBuffer* buffer : m_buffers) buffer->m_mixedThisPass = false;
    for (SoundBuffer* buffer : m_buffers)
        if (buffer->m_playing && !buffer->m_mixedThisPass) MixBuffer(*buffer, m_accumulator.data(), frames);
    if (!m_stopTails.empty()) MixStopTails(m_accumulator.data(), frames);
    Limit(m_accumulator.data(), frames);
    // The limiter leaves nothing to clamp but rounding.
    for (size_t i = 0; i < m_accumulator.size(); ++i)
        out[i] = static_cast<int16_t>(std::lrint(std::clamp(m_accumulator[i], -32768.0f, 32767.0f)));
}

void AudioMixer::ReadFrame(const SoundBuffer& buffer, uint64_t position, float& left, float& right) {
    const uint32_t count = buffer.Frames();
    const int channels = buffer.m_format.channels;
    const int16_t* data = buffer.m_data.data();
    const uint32_t index = static_cast<uint32_t>(position >> 32);
    const float fraction = static_cast<float>(position & 0xffffffffu) * (1.0f / 4294967296.0f);
    const int16_t* a = data + static_cast<size_t>(index) * channels;
    // The last frame leans towards what plays next: the loop's start, the successor's, or itself.
    const int16_t* b = a;
    if (index + 1 < count)
        b = a + channels;
    else if (buffer.m_looping)
        b = data;
    else if (buffer.m_successor && buffer.m_successor->m_format.channels == channels)
        b = buffer.m_successor->m_data.data();
    if (const StereoDownMix* downMix = DownMixFor(channels)) {
        left = right = 0.0f;
        for (int c = 0; c < channels; ++c) {
            const float sample = a[c] + (b[c] - a[c]) * fraction;
            left += sample * downMix->left[c];
            right += sample * downMix->right[c];
        }
    } else {
        left = a[0] + (b[0] - a[0]) * fraction;
        right = channels >= 2 ? a[1] + (b[1] - a[1]) * fraction : left;
    }
}

void AudioMixer::MixBuffer(SoundBuffer& buffer, float* accumulator, int frames) {
    buffer.m_mixedThisPass = true;
    const uint32_t count = buffer.Frames();
    const uint64_t end = static_cast<uint64_t>(count) << 32;
    const uint64_t step =
        (static_cast<uint64_t>(buffer.m_format.sampleRate) << 32) / static_cast<uint64_t>(m_outputRate);
    const float gainLeft = buffer.m_gainLeft;
    const float gainRight = buffer.m_gainRight;
    uint64_t position = buffer.m_position;
    const uint64_t startPosition = position;
    uint64_t wrapped = 0;

    for (int i = 0; i <= frames; ++i) {
        if (position >= end) {
            if (buffer.m_looping) {
                wrapped += position - position % end;
                position %= end;
            } else {
                // Played out: the cursor rests at the end, and the successor, if any, takes over here.
                buffer.m_played += end + wrapped - startPosition;
                buffer.m_position = end;
                StopLocked(buffer);
                SoundBuffer* next = buffer.m_successor;
                if (next && !next->m_playing) {
                    next->m_volume = buffer.m_volume;
                    next->m_pan = buffer.m_pan;
                    next->m_gainLeft = buffer.m_gainLeft;
                    next->m_gainRight = buffer.m_gainRight;
                    next->m_playing = true;
                    next->m_looping = true;
                    next->m_position += position - end;
                    MixBuffer(*next, accumulator + static_cast<ptrdiff_t>(i) * kOutputChannels, frames - i);
                }
                return;
            }
        }
        if (i == frames) break;
        float left = 0.0f;
        float right = 0.0f;
        ReadFrame(buffer, position, left, right);
        accumulator[2 * i] += left * gainLeft;
        accumulator[2 * i + 1] += right * gainRight;
        position += step;
    }
    buffer.m_played += position + wrapped - startPosition;
    buffer.m_position = position;
}

}  // namespace Platform
