/*
 * Holds the samples, cursor and settings of one sound, while starting its stop and keeping its
 * fading tail are left to the mixer. The methods here change shared state under the mixer's lock,
 * and the mixer must outlive the buffer because even the destructor takes that lock. Positions are
 * bytes at the interface but 32.32 fixed-point frames inside.
 */
#include "engine/platform/SoundBuffer.h"

#include <algorithm>
#include <cstring>

#include "engine/platform/AudioMixer.h"

namespace Platform {

// The size is rounded down to whole frames: 10 bytes of 16-bit stereo make 2 frames, 4 samples, 8
// bytes. The channel count must not be zero, as it is part of the divisor.
SoundBuffer::SoundBuffer(AudioMixer& mixer, const PcmFormat& format, uint32_t bytes)
    : m_mixer(mixer), m_format(format), m_data(bytes / format.BlockAlign() * format.channels, 0) {}

SoundBuffer::~SoundBuffer() {
    std::lock_guard guard(m_mixer.m_lock);
    auto& list = m_mixer.m_buffers;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // Successors are plain pointers that own nothing, so those naming this buffer are cleared
    // before it goes.
    for (SoundBuffer* other : list)
        if (other->m_successor == this) other->m_successor = nullptr;
}

uint32_t SoundBuffer::Write(uint32_t offset, const void* data, uint32_t bytes) {
    std::lock_guard guard(m_mixer.m_lock);
    const uint32_t size = Size();
    if (offset >= size) return 0;
    const uint32_t count = std::min(bytes, size - offset);
    std::memcpy(reinterpret_cast<char*>(m_data.data()) + offset, data, count);
    return count;
}

bool SoundBuffer::Read(uint32_t offset, void* destination, uint32_t bytes) const {
    std::lock_guard guard(m_mixer.m_lock);
    const uint32_t size = Size();
    // Comparing with size - offset avoids the wrap that offset + bytes could have. Zero bytes at
    // the very end succeed.
    if (offset > size || bytes > size - offset) return false;
    std::memcpy(destination, reinterpret_cast<const char*>(m_data.data()) + offset, bytes);
    return true;
}

void SoundBuffer::Play(bool looping) {
    std::lock_guard guard(m_mixer.m_lock);
    // The cursor is left alone, so play resumes where it stands.
    m_playing = true;
    m_looping = looping;
}

void SoundBuffer::Stop() {
    std::lock_guard guard(m_mixer.m_lock);
    if (m_playing) m_mixer.StopLocked(*this);
}

void SoundBuffer::StopWithFade() {
    std::lock_guard guard(m_mixer.m_lock);
    if (!m_playing) return;
    // The tail is taken first, while the buffer still counts as playing.
    m_mixer.KeepStopTailLocked(*this);
    m_mixer.StopLocked(*this);
}

bool SoundBuffer::IsPlaying() const {
    std::lock_guard guard(m_mixer.m_lock);
    return m_playing;
}

bool SoundBuffer::IsLooping() const {
    std::lock_guard guard(m_mixer.m_lock);
    return m_looping;
}

uint32_t SoundBuffer::GetCurrentPosition() const {
    std::lock_guard guard(m_mixer.m_lock);
    const uint64_t frame = std::min<uint64_t>(m_position >> 32, Frames());
    return static_cast<uint32_t>(frame) * m_format.BlockAlign();
}

void SoundBuffer::SetCurrentPosition(uint32_t bytes) {
    std::lock_guard guard(m_mixer.m_lock);
    const uint32_t frame = std::min(bytes / m_format.BlockAlign(), Frames());
    // The fraction is cleared. In stereo, byte 10 becomes frame 2, which reads back as byte 8.
    m_position = static_cast<uint64_t>(frame) << 32;
}

uint64_t SoundBuffer::FramesPlayed() const {
    std::lock_guard guard(m_mixer.m_lock);
    return m_played >> 32;
}

void SoundBuffer::UpdateGainsLocked() {
    const float gain = AudioMixer::LevelToGain(m_volume);
    // Pan only weakens the opposite side: at pan 1000 the left gain is also multiplied by the gain
    // of level -1000, and the right keeps the volume's gain.
    m_gainLeft = gain * (m_pan > 0 ? AudioMixer::LevelToGain(-m_pan) : 1.0f);
    m_gainRight = gain * (m_pan < 0 ? AudioMixer::LevelToGain(m_pan) : 1.0f);
}

void SoundBuffer::SetVolume(int level) {
    std::lock_guard guard(m_mixer.m_lock);
    m_volume = std::clamp(level, -10000, 0);
    UpdateGainsLocked();
}

int SoundBuffer::GetVolume() const {
    std::lock_guard guard(m_mixer.m_lock);
    return m_volume;
}

void SoundBuffer::SetPan(int pan) {
    std::lock_guard guard(m_mixer.m_lock);
    m_pan = std::clamp(pan, -10000, 10000);
    UpdateGainsLocked();
}

int SoundBuffer::GetPan() const {
    std::lock_guard guard(m_mixer.m_lock);
    return m_pan;
}

void SoundBuffer::SetStopNotification(std::function<void()> notification) {
    std::lock_guard guard(m_mixer.m_lock);
    m_stopNotification = std::move(notification);
}

void SoundBuffer::SetSuccessor(SoundBuffer* next) {
    std::lock_guard guard(m_mixer.m_lock);
    m_successor = next;
}

}  // namespace Platform
