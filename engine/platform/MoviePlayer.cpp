#include "engine/platform/MoviePlayer.h"

#include <algorithm>
#include <cstring>

#include "engine/platform/AudioMixer.h"
#include "engine/platform/Clock.h"
#include "engine/platform/GpuTexture.h"
#include "engine/platform/SoundBuffer.h"

namespace Platform {
namespace {

// Pictures decoded ahead of their time.
constexpr size_t kQueueLength = 4;
// How many of them are decoded for their own sake; the others take pictures that come out while the
// decoder looks for sound.
constexpr size_t kPicturesAhead = 2;
// The longest the worker sleeps before it looks at the clock again (a test's clock moves unannounced).
constexpr int64_t kLongestNapMs = 5;
// The sound ring holds half a second; playing starts once half of it is written.
constexpr int kRingDivisor = 2;
// A time no movie reaches: the stop time of a movie whose length is not known yet.
constexpr double kNeverSeconds = 1.0e9;

}  // namespace

MoviePlayer::MoviePlayer() = default;

MoviePlayer::~MoviePlayer() {
    Close();
}

bool MoviePlayer::Open(const std::string& nativePath, bool alphaLayout, AudioMixer* mixer,
                       std::string* error) {
    Close();
    if (!m_decoder.Open(nativePath, mixer != nullptr ? mixer->OutputRate() : 0, error)) return false;
    m_alphaLayout = alphaLayout;
    m_width = m_decoder.Width();
    m_height = alphaLayout ? m_decoder.Height() / 2 : m_decoder.Height();
    if (m_height <= 0) {
        if (error != nullptr) *error = "picture too small for the alpha layout";
        m_decoder.Close();
        m_width = m_height = 0;
        return false;
    }
    const size_t frameBytes =
        static_cast<size_t>(m_decoder.Width()) * static_cast<size_t>(m_decoder.Height()) * 4;
    m_queue.assign(kQueueLength, Picture());
    for (Picture& picture : m_queue) picture.pixels.assign(frameBytes, 0);
    m_queueHead = m_queued = 0;

    if (m_decoder.HasAudio()) {
        m_soundRate = m_decoder.AudioRate();
        m_ringFrames = static_cast<uint32_t>(m_soundRate / kRingDivisor);
        m_sound = mixer->CreateBuffer(PcmFormat{2, m_soundRate}, m_ringFrames * 4);
        if (m_sound != nullptr) {
            m_sound->SetVolume(m_volume);
            m_silence.assign(static_cast<size_t>(m_ringFrames) * 2, 0);
            m_pending.reserve(static_cast<size_t>(m_soundRate) * 2);
        }
    }
    m_worker = std::thread(&MoviePlayer::Work, this);
    return true;
}

void MoviePlayer::Close() {
    if (m_worker.joinable()) {
        {
            std::lock_guard guard(m_lock);
            m_stop = true;
        }
        m_wake.notify_all();
        m_worker.join();
    }
    m_sound.reset();
    m_decoder.Close();
    std::lock_guard guard(m_lock);
    m_queue.clear();
    m_queueHead = m_queued = 0;
    m_pending.clear();
    m_pendingOffset = 0;
    m_silence.clear();
    m_target = Target();
    m_width = m_height = 0;
    m_stop = m_running = m_rewindPending = m_streamEnded = m_soundPlaying = false;
    m_endMs = 0;
    m_shown = 0;
    m_lastShownMs = -1;
    m_baseMs = 0;
    m_baseFrames = m_written = m_soundProduced = 0;
    m_ringFrames = 0;
    m_soundRate = 0;
}

void MoviePlayer::SetTarget(GpuTexture* texture, std::mutex* lock) {
    std::lock_guard guard(m_lock);
    m_target = Target();
    if (texture == nullptr || texture->Width() != m_width || texture->Height() != m_height) return;
    // The texture keeps its CPU copy for its whole life, so this pointer stays good and Lock needs no GL.
    m_target.pixels = texture->HasCpuCopy() ? texture->Lock() : nullptr;
    if (m_target.pixels == nullptr) return;
    m_target.texture = texture;
    m_target.lock = lock;
}

void MoviePlayer::Run() {
    std::lock_guard guard(m_lock);
    if (!m_worker.joinable() || m_running) return;
    m_running = true;
    m_baseClock = Clock::Now();
    m_wake.notify_all();
}

void MoviePlayer::Pause() {
    std::lock_guard guard(m_lock);
    if (!m_running) return;
    m_baseMs = TimeLocked();
    m_running = false;
    if (m_sound != nullptr && m_soundPlaying) {
        m_sound->Stop();
        m_soundPlaying = false;
    }
}

bool MoviePlayer::IsRunning() const {
    std::lock_guard guard(m_lock);
    return m_running;
}

int64_t MoviePlayer::TimeLocked() const {
    if (m_rewindPending) return 0;
    if (m_sound != nullptr) {
        if (!m_soundPlaying) return m_baseMs;
        const uint64_t played = m_sound->FramesPlayed() - m_baseFrames;
        return m_baseMs + static_cast<int64_t>(played * 1000 / static_cast<uint64_t>(m_soundRate));
    }
    if (!m_running) return m_baseMs;
    return m_baseMs + static_cast<int64_t>(static_cast<uint32_t>(Clock::Now() - m_baseClock));
}

double MoviePlayer::GetPosition() const {
    std::lock_guard guard(m_lock);
    return static_cast<double>(TimeLocked()) / 1000.0;
}

double MoviePlayer::GetStopTime() const {
    std::lock_guard guard(m_lock);
    if (m_decoder.DurationMs() > 0) return static_cast<double>(m_decoder.DurationMs()) / 1000.0;
    if (m_streamEnded) return static_cast<double>(m_endMs) / 1000.0;
    return kNeverSeconds;
}

void MoviePlayer::Rewind() {
    std::lock_guard guard(m_lock);
    if (!m_worker.joinable()) return;
    m_rewindPending = true;
    m_streamEnded = false;
    m_wake.notify_all();
}

void MoviePlayer::SetVolume(int level) {
    std::lock_guard guard(m_lock);
    m_volume = std::clamp(level, -10000, 0);
    if (m_sound != nullptr) m_sound->SetVolume(m_volume);
}

int MoviePlayer::GetVolume() const {
    std::lock_guard guard(m_lock);
    return m_volume;
}

bool MoviePlayer::HasFinished() const {
    std::lock_guard guard(m_lock);
    return m_streamEnded && !m_rewindPending && TimeLocked() >= m_endMs;
}

uint64_t MoviePlayer::PicturesShown() const {
    std::lock_guard guard(m_lock);
    return m_shown;
}

bool MoviePlayer::WaitForPictures(uint64_t count, int timeoutMs) const {
    std::unique_lock lock(m_lock);
    m_progress.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                        [&] { return m_shown >= count || (m_streamEnded && !m_rewindPending); });
    return m_shown >= count;
}

bool MoviePlayer::WaitForPictureAt(int64_t timeMs, int timeoutMs) const {
    std::unique_lock lock(m_lock);
    return m_progress.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                               [&] { return m_lastShownMs >= timeMs && !m_rewindPending; });
}

bool MoviePlayer::WaitForSound(int timeoutMs) const {
    std::unique_lock lock(m_lock);
    return m_progress.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return m_soundPlaying; });
}

bool MoviePlayer::WaitForStreamEnd(int timeoutMs) const {
    std::unique_lock lock(m_lock);
    return m_progress.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                               [&] { return m_streamEnded && !m_rewindPending; });
}

void MoviePlayer::RewindLocked() {
    m_queueHead = m_queued = 0;
    m_pending.clear();
    m_pendingOffset = 0;
    m_soundProduced = 0;
    if (m_sound != nullptr) {
        m_sound->Stop();
        m_soundPlaying = false;
        // What the ring still holds belongs to the old position; the next writes start at the cursor.
        m_written = m_sound->FramesPlayed();
    }
    m_baseMs = 0;
    m_baseClock = Clock::Now();
    m_baseFrames = m_written;
    m_lastShownMs = -1;
    m_streamEnded = false;
    m_rewindPending = false;
}

void MoviePlayer::FeedSoundLocked(bool decoderEnded, bool queueFull) {
    const uint64_t played = m_sound->FramesPlayed();
    // Fallen behind the mixer: what it played meanwhile was old sound, and writing goes on at its cursor.
    if (m_written < played) m_written = played;
    uint64_t room = m_ringFrames - std::min<uint64_t>(m_ringFrames, m_written - played);
    while (room > 0) {
        const size_t pendingFrames = (m_pending.size() - m_pendingOffset) / 2;
        const int16_t* from = nullptr;
        uint64_t count = 0;
        if (pendingFrames > 0) {
            from = m_pending.data() + m_pendingOffset;
            count = std::min<uint64_t>(room, pendingFrames);
        } else if (decoderEnded) {
            // After the sound's end the ring plays silence, so that its clock runs on to the pictures' end.
            from = m_silence.data();
            count = room;
        } else {
            break;
        }
        const auto at = static_cast<uint32_t>(m_written % m_ringFrames);
        const uint32_t first = static_cast<uint32_t>(std::min<uint64_t>(count, m_ringFrames - at));
        m_sound->Write(at * 4, from, first * 4);
        if (count > first)
            m_sound->Write(0, from + static_cast<size_t>(first) * 2,
                           static_cast<uint32_t>(count - first) * 4);
        m_written += count;
        room -= count;
        if (pendingFrames > 0) m_pendingOffset += static_cast<size_t>(count) * 2;
    }
    if (m_pendingOffset == m_pending.size()) {
        m_pending.clear();
        m_pendingOffset = 0;
    } else if (m_pendingOffset > m_pending.size() / 2) {
        m_pending.erase(m_pending.begin(), m_pending.begin() + static_cast<ptrdiff_t>(m_pendingOffset));
        m_pendingOffset = 0;
    }
    // Playing starts with half the ring written, or with what there is once nothing more can be decoded
    // before pictures are shown (which wait for the sound).
    if (m_running && !m_soundPlaying &&
        (m_written - played >= m_ringFrames / 2 || decoderEnded || queueFull)) {
        m_baseFrames = played;
        m_sound->Play(true);
        m_soundPlaying = true;
        m_progress.notify_all();
    }
}

void MoviePlayer::CopyPicture(const Picture& picture, const Target& target) const {
    if (target.pixels == nullptr) return;
    std::unique_lock<std::mutex> guard;
    if (target.lock != nullptr) guard = std::unique_lock(*target.lock);
    const size_t texels = static_cast<size_t>(m_width) * static_cast<size_t>(m_height);
    const uint8_t* colour = picture.pixels.data();
    if (!m_alphaLayout) {
        std::memcpy(target.pixels, colour, texels * 4);
    } else {
        // The lower half starts right after the upper one; its red (byte 2 of B, G, R, A) is the alpha.
        const uint8_t* mask = colour + texels * 4;
        uint8_t* out = target.pixels;
        for (size_t i = 0; i < texels; ++i) {
            out[0] = colour[0];
            out[1] = colour[1];
            out[2] = colour[2];
            out[3] = mask[2];
            out += 4;
            colour += 4;
            mask += 4;
        }
    }
    target.texture->Unlock();
}

void MoviePlayer::Work() {
    std::unique_lock lock(m_lock);
    bool decoderEnded = false;
    int64_t picturesEndMs = 0;
    while (!m_stop) {
        if (m_rewindPending) {
            lock.unlock();
            // A stream that cannot seek simply ends again at once.
            m_decoder.SeekToStart();
            lock.lock();
            RewindLocked();
            decoderEnded = false;
            picturesEndMs = 0;
            m_progress.notify_all();
            continue;
        }
        const size_t pendingFrames = (m_pending.size() - m_pendingOffset) / 2;
        const bool roomForPicture = m_queued < m_queue.size();
        const bool wantPicture = !decoderEnded && m_queued < kPicturesAhead;
        const bool wantSound =
            m_sound != nullptr && !decoderEnded && roomForPicture && pendingFrames < m_ringFrames / 2;
        if (wantPicture || wantSound) {
            Picture& slot = m_queue[(m_queueHead + m_queued) % m_queue.size()];
            lock.unlock();
            const MovieDecoder::Output out = m_decoder.Decode(slot.pixels.data());
            lock.lock();
            if (m_stop || m_rewindPending) continue;
            if (out == MovieDecoder::Output::Picture) {
                slot.timeMs = m_decoder.PictureTimeMs();
                picturesEndMs = std::max(picturesEndMs, slot.timeMs + m_decoder.PictureDurationMs());
                ++m_queued;
            } else if (out == MovieDecoder::Output::Audio) {
                const std::vector<int16_t>& sound = m_decoder.Audio();
                if (m_sound != nullptr) m_pending.insert(m_pending.end(), sound.begin(), sound.end());
                m_soundProduced += sound.size() / 2;
            } else {
                decoderEnded = true;
            }
        }
        if (m_sound != nullptr) FeedSoundLocked(decoderEnded, m_queued == m_queue.size());

        // With sound, the pictures after the first wait for it to start: its clock is theirs. The first
        // is shown at once, so that a movie appears as soon as it runs.
        if (m_queued > 0 && m_running && (m_sound == nullptr || m_soundPlaying || m_lastShownMs < 0)) {
            const int64_t now = TimeLocked();
            // A picture whose successor is due as well is dropped: the movie catches up with its clock.
            while (m_queued > 1 && m_queue[(m_queueHead + 1) % m_queue.size()].timeMs <= now) {
                m_queueHead = (m_queueHead + 1) % m_queue.size();
                --m_queued;
            }
            const Picture& front = m_queue[m_queueHead];
            if (front.timeMs <= now) {
                const Target target = m_target;
                lock.unlock();
                CopyPicture(front, target);
                lock.lock();
                if (m_stop || m_rewindPending) continue;
                m_queueHead = (m_queueHead + 1) % m_queue.size();
                --m_queued;
                if (target.pixels != nullptr) {
                    ++m_shown;
                    m_lastShownMs = front.timeMs;
                }
                m_progress.notify_all();
                continue;
            }
        }
        if (decoderEnded && m_queued == 0 && !m_streamEnded) {
            const int64_t soundEndMs =
                m_soundRate > 0
                    ? static_cast<int64_t>(m_soundProduced * 1000 / static_cast<uint64_t>(m_soundRate))
                    : 0;
            m_endMs = std::max(picturesEndMs, soundEndMs);
            m_streamEnded = true;
            m_progress.notify_all();
        }
        if (wantPicture || wantSound) continue;

        int64_t napMs = kLongestNapMs;
        if (m_queued > 0 && m_running)
            napMs = std::clamp<int64_t>(m_queue[m_queueHead].timeMs - TimeLocked(), 1, kLongestNapMs);
        m_wake.wait_for(lock, std::chrono::milliseconds(napMs));
    }
}

}  // namespace Platform
