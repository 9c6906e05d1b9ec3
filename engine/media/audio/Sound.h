#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/platform/AudioMixer.h"
#include "engine/platform/AutoResetEvent.h"

// libvorbisfile's decoder state; only Sound.cpp looks inside it.
struct OggVorbis_File;

namespace Audio {

class OggMemoryFileMediator;

// One Ogg Vorbis file decoded to 16-bit PCM into mixer buffers, ready to play. A sound with LOOPSTART and
// LOOPLENGTH comments (in sample frames) is held in an intro buffer, played once, and a loop buffer,
// played looping after it. The first second is decoded in Open; the rest by a decode worker while the
// sound may already play. Every member that touches the buffers holds the sound's own lock; the sound
// manager takes its lock before this one, never after.
class Sound {
public:
    // Values of the state (the sound writes 0 to 5, the sound manager 2, 3, 5 and 6 to 9).
    enum State {
        Closed = 0,
        Loaded = 1,
        Stopped = 2,
        Playing = 3,
        SwitchRefused = 4,
        Paused = 5,
        FadingOut = 6,
        FadingIn = 7,
        Lowering = 8,
        Raising = 9,
    };

    explicit Sound(int kind);
    virtual ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // Decodes `path` (engine text) into buffers of `mixer`: out of the packed archives when the Pack
    // setting is on, else from the loose file. False, with nothing left open, when it is open already,
    // the data or the stream cannot be had, or no buffer can be made.
    bool Open(Platform::AudioMixer* mixer, const std::string& path, bool ignoreLoopPoints);
    // The same from a whole file in memory; the sound takes the mediator in every case.
    bool OpenFromMemory(Platform::AudioMixer* mixer, OggMemoryFileMediator* mediator, bool ignoreLoopPoints);
    // Stops the workers, waiting for them without the sound's lock, and releases everything. The caller
    // must not hold the sound's lock.
    void Close();

    void Stop();
    void Play(bool looping);
    void Pause();
    void Rewind();
    void SetVolume(int level);
    int GetVolume() const;
    unsigned GetPositionMs() const;
    bool IsStopped() const;
    float GetLengthMs() const;
    uint16_t GetLevel() const;

    int Kind() const { return m_kind; }
    bool IsOpen() const;
    bool HasLoopPoints() const;
    // True while a sound with loop points still plays (or waits in) its intro buffer.
    bool IsWaitingForLoop() const;
    // Whether Open left the rest of the decoding to a worker, and whether that worker still runs.
    bool HasDecodeWorker() const;
    bool IsDecoding() const;
    uint32_t IntroBytes() const;
    uint32_t LoopEndBytes() const;
    uint32_t BufferBytes() const;
    uint32_t BytesPerMs() const;

    // Fields the sound manager keeps in the sound, each under the sound's lock.
    int GetState() const;
    void SetState(int state);
    bool IsPaused() const;
    bool GetReleaseWhenStopped() const;
    void SetReleaseWhenStopped(bool release);
    void SetFinished();
    int GetLoopRequested() const;
    void SetLoopRequested(int loop);
    // The script's share of the category volume (0.0 to 1.0; 1.0 until a script sets one).
    double GetOwnVolume() const;
    void SetOwnVolume(double volume);

    std::recursive_mutex& Lock() const { return m_lock; }

private:
    enum class Chunk { GoOn, End };

    bool OpenDecoder(Platform::AudioMixer* mixer, bool ignoreLoopPoints);
    void ReadLoopPoints(uint32_t blockAlign, uint64_t totalFrames);
    Chunk DecodeChunk();
    void DecodeWorker();
    void LoopWorker();
    bool IntroPlayedOutLocked() const;
    void SwitchToLoopBuffer();
    void ReleaseDecoder();
    uint32_t BytesPerMsLocked() const;

    const int m_kind;
    uint32_t m_writePosition = 0;
    std::thread m_decodeWorker;
    std::atomic<int> m_stopWorkers{0};
    uint32_t m_introBytes = 0;
    uint32_t m_loopEndBytes = 0;
    int m_paused = 0;
    std::thread m_loopWorker;
    std::unique_ptr<Platform::AutoResetEvent> m_stopEvent;
    int m_state = Closed;
    int m_fillingLoopPart = 0;
    mutable std::recursive_mutex m_lock;
    int m_releaseWhenStopped = 1;
    int m_finished = 0;
    std::unique_ptr<Platform::SoundBuffer> m_buffer;
    std::unique_ptr<Platform::SoundBuffer> m_loopBuffer;
    OggMemoryFileMediator* m_mediator = nullptr;
    std::unique_ptr<OggVorbis_File> m_decoder;
    bool m_decoderOpen = false;
    Platform::PcmFormat m_format;
    int m_loopRequested = 0;
    double m_ownVolume = 1.0;
    std::atomic<bool> m_decoding{false};
};

}  // namespace Audio
