#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/MovieDecoder.h"

namespace Platform {

class AudioMixer;
class GpuTexture;
class SoundBuffer;

// Plays one movie into a texture's CPU copy. A worker thread decodes ahead and, when a picture's time
// has come, copies it into the texture under the owner's lock and marks the texture changed; the main
// thread uploads it when the texture is next drawn (GL stays on the main thread). The sound, when there
// is a mixer, streams through a looping mixer buffer, and then the pictures follow the sound's clock
// (the frames the mixer has taken); without sound they follow the program's clock (Platform::Clock).
//
// Pictures reach the texture in one of two layouts: the frame as it is, or, in the alpha layout, a
// frame twice the texture's height whose upper half is the colour and whose lower half's red is the
// alpha of the texel at the same place.
//
// All members are for the main thread. Lock order: the owner's lock is never held by the worker
// together with the player's own.
class MoviePlayer {
public:
    MoviePlayer();
    // Stops the worker first.
    ~MoviePlayer();
    MoviePlayer(const MoviePlayer&) = delete;
    MoviePlayer& operator=(const MoviePlayer&) = delete;

    // Opens the movie and starts decoding ahead; it shows nothing before Run. `mixer` null plays no
    // sound. False, with the reason, when the file cannot be read or holds no picture stream.
    bool Open(const std::string& nativePath, bool alphaLayout, AudioMixer* mixer, std::string* error);
    // Stops the worker, the sound and the file.
    void Close();
    bool IsOpen() const { return m_worker.joinable(); }

    // The texture's size: the frame's, its height halved in the alpha layout.
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool HasSound() const { return m_sound != nullptr; }

    // Where the pictures go: a texture of Width × Height with a CPU copy, guarded by `lock` (may be
    // null). The texture must outlive the player's Close. Before Run.
    void SetTarget(GpuTexture* texture, std::mutex* lock);

    void Run();
    void Pause();
    bool IsRunning() const;
    // The movie's time, in seconds.
    double GetPosition() const;
    // The length; while the file does not tell it, the end's time once it is known, else a time that
    // is never reached.
    double GetStopTime() const;
    // Back to the start: the decoders are flushed and the time is 0 at once.
    void Rewind();

    // Hundredths of a decibel, −10000 (silent) to 0 (full), as the mixer takes it.
    void SetVolume(int level);
    int GetVolume() const;

    // True once every picture and all the sound has been decoded and the time has passed the end of
    // the last of them (a stream that gives no picture at all ends as soon as it is read through).
    bool HasFinished() const;

    // Pictures copied into the target since Open.
    uint64_t PicturesShown() const;
    // Waits until that many pictures are shown, or until the worker has read the whole stream; false
    // when the time ran out first. For tests and measurements; the worker is woken by the clock, not
    // by these.
    bool WaitForPictures(uint64_t count, int timeoutMs) const;
    // Waits until a picture of that movie time (or later) is shown.
    bool WaitForPictureAt(int64_t timeMs, int timeoutMs) const;
    bool WaitForStreamEnd(int timeoutMs) const;
    // Waits until the sound plays (from then on the mixer moves the movie's time).
    bool WaitForSound(int timeoutMs) const;

private:
    void Work();
    // Each of these runs on the worker with m_lock held.
    int64_t TimeLocked() const;
    void FeedSoundLocked(bool decoderEnded, bool queueFull);
    void RewindLocked();
    struct Picture {
        std::vector<uint8_t> pixels;  // one whole frame
        int64_t timeMs = 0;
    };
    struct Target {
        GpuTexture* texture = nullptr;
        uint8_t* pixels = nullptr;
        std::mutex* lock = nullptr;
    };
    void CopyPicture(const Picture& picture, const Target& target) const;

    MovieDecoder m_decoder;
    std::thread m_worker;
    mutable std::mutex m_lock;
    std::condition_variable m_wake;
    mutable std::condition_variable m_progress;

    int m_width = 0;
    int m_height = 0;
    bool m_alphaLayout = false;
    // Decoded pictures waiting for their time, oldest first; only the worker touches them.
    std::vector<Picture> m_queue;
    size_t m_queueHead = 0;
    size_t m_queued = 0;

    // Guarded by m_lock.
    Target m_target;
    bool m_stop = false;
    bool m_running = false;
    bool m_rewindPending = false;
    bool m_streamEnded = false;
    int64_t m_endMs = 0;
    uint64_t m_shown = 0;
    int64_t m_lastShownMs = -1;  // the time of the picture shown last (-1: none since the start)
    // The time at the last change of pace: movie ms at program clock (no sound) or at a count of
    // sound frames played.
    int64_t m_baseMs = 0;
    uint32_t m_baseClock = 0;
    uint64_t m_baseFrames = 0;
    int m_volume = 0;

    // The sound: a looping ring the worker keeps filled ahead of the mixer.
    std::unique_ptr<SoundBuffer> m_sound;
    uint32_t m_ringFrames = 0;
    int m_soundRate = 0;
    bool m_soundPlaying = false;
    uint64_t m_written = 0;          // frames written, counted like SoundBuffer::FramesPlayed
    uint64_t m_soundProduced = 0;    // frames decoded since the start, for the end's time
    std::vector<int16_t> m_pending;  // decoded, not yet written
    size_t m_pendingOffset = 0;      // samples of m_pending already written
    std::vector<int16_t> m_silence;
};

}  // namespace Platform
