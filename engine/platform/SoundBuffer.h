#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace Platform {

class AudioMixer;

// 16-bit signed PCM, interleaved, little-endian as it comes from the decoder.
struct PcmFormat {
    int channels = 0;
    int sampleRate = 0;
    uint32_t BlockAlign() const { return static_cast<uint32_t>(channels) * 2u; }
    uint32_t BytesPerSecond() const { return BlockAlign() * static_cast<uint32_t>(sampleRate); }
};

// One secondary buffer of the mixer, shaped like a DirectSound buffer: a fixed-size PCM area that may be
// written while it plays, a play cursor in bytes, playing once or looping, a volume in hundredths of a
// decibel (-10000 to 0), a pan (-10000 left to 10000 right) and a stop notification. Made by
// AudioMixer::CreateBuffer; every member takes the mixer's lock, so any thread may call them.
class SoundBuffer {
public:
    ~SoundBuffer();
    SoundBuffer(const SoundBuffer&) = delete;
    SoundBuffer& operator=(const SoundBuffer&) = delete;

    const PcmFormat& Format() const { return m_format; }
    uint32_t Size() const { return static_cast<uint32_t>(m_data.size() * 2); }

    // Copies `bytes` at `offset`, cut at the buffer's end; returns the bytes copied, 0 when `offset` lies
    // at or past the end (the write fails).
    uint32_t Write(uint32_t offset, const void* data, uint32_t bytes);
    // Copies out `bytes` at `offset`; false when they do not lie wholly inside the buffer.
    bool Read(uint32_t offset, void* destination, uint32_t bytes) const;

    void Play(bool looping);
    // Stops without rewinding; a playing buffer signals its stop notification.
    void Stop();
    // The same, but what the buffer was playing goes on sounding for a few milliseconds, faded to
    // silence, so that a sound cut in the middle does not click. The cursor stops at once.
    void StopWithFade();
    bool IsPlaying() const;
    bool IsLooping() const;
    uint32_t GetCurrentPosition() const;
    // Moves the play cursor (bytes, rounded down to a block; past the end means the end).
    void SetCurrentPosition(uint32_t bytes);
    // Frames the mixer has taken from this buffer since it was made, whatever the cursor did (loops,
    // SetCurrentPosition): the clock of a stream written into a looping buffer.
    uint64_t FramesPlayed() const;

    void SetVolume(int level);
    int GetVolume() const;
    void SetPan(int pan);
    int GetPan() const;

    // Called, with the mixer's lock held, whenever the buffer stops: it plays out, or Stop is called
    // while it plays. It must do no more than signal (an AutoResetEvent, a flag).
    void SetStopNotification(std::function<void()> notification);
    // When this buffer plays out without looping, `next` starts looping from its own cursor within the
    // same output sample, with this buffer's volume and pan, so that an intro flows into its loop with
    // no gap. Null clears it.
    void SetSuccessor(SoundBuffer* next);

private:
    friend class AudioMixer;
    SoundBuffer(AudioMixer& mixer, const PcmFormat& format, uint32_t bytes);

    // The channel gains from the volume and the pan; the mixer's lock is held.
    void UpdateGainsLocked();
    uint32_t Frames() const {
        return static_cast<uint32_t>(m_data.size()) / static_cast<uint32_t>(m_format.channels);
    }

    AudioMixer& m_mixer;
    PcmFormat m_format;
    std::vector<int16_t> m_data;
    // Play position in frames, 32.32 fixed point, so that resampling keeps its fraction between passes.
    uint64_t m_position = 0;
    // Frames taken by the mixer, 32.32 fixed point like m_position.
    uint64_t m_played = 0;
    bool m_playing = false;
    bool m_looping = false;
    int m_volume = 0;
    int m_pan = 0;
    float m_gainLeft = 1.0f;
    float m_gainRight = 1.0f;
    std::function<void()> m_stopNotification;
    SoundBuffer* m_successor = nullptr;
    bool m_mixedThisPass = false;
};

}  // namespace Platform
