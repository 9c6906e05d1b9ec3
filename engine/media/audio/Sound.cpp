#include "engine/media/audio/Sound.h"

#include <vorbis/vorbisfile.h>

#include <array>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/core/debug/Log.h"
#include "engine/core/io/FileSettings.h"
#include "engine/core/io/PackedFileManager.h"
#include "engine/media/audio/OggMemoryFileMediator.h"
#include "engine/platform/FileSystem.h"

namespace Audio {
namespace {

constexpr int kChunkBytes = 10240;
// Streams with more channels than this are refused.
constexpr int kMaxChannels = 8;
// Decoding moves to the worker once more than this much of the buffer being filled is written.
constexpr uint32_t kCallerDecodeMs = 1000;

// A comment value read as a decimal integer, as "%d" reads it; false when it holds none.
bool ReadCommentNumber(const char* text, long long& value) {
    return text != nullptr && std::sscanf(text, "%lld", &value) == 1;
}

}  // namespace

Sound::Sound(int kind) : m_kind(kind), m_decoder(std::make_unique<OggVorbis_File>()) {}

Sound::~Sound() {
    Close();
}

bool Sound::Open(Platform::AudioMixer* mixer, const std::string& path, bool ignoreLoopPoints) {
    if (IO::CurrentFileSettings().pack != 0) {
        std::vector<unsigned char> data;
        if (IO::PackedFileManager::instance == nullptr ||
            !IO::PackedFileManager::instance->Read(path, data) || data.empty())
            return false;
        return OpenFromMemory(mixer, new OggMemoryFileMediator(std::move(data)), ignoreLoopPoints);
    }
    std::lock_guard guard(m_lock);
    if (m_buffer || mixer == nullptr) return false;
    const std::string native = Platform::FileSystem::ResolveLoose(Platform::FileSystem::NativePath(path));
    if (native.empty()) return false;
    if (ov_fopen(native.c_str(), m_decoder.get()) != 0) return false;
    m_decoderOpen = true;
    return OpenDecoder(mixer, ignoreLoopPoints);
}

bool Sound::OpenFromMemory(Platform::AudioMixer* mixer, OggMemoryFileMediator* mediator,
                           bool ignoreLoopPoints) {
    std::unique_ptr<OggMemoryFileMediator> owned(mediator);
    std::lock_guard guard(m_lock);
    if (m_buffer || mixer == nullptr || mediator == nullptr) return false;
    // On failure the decoder leaves its data source open: the mediator is still ours to delete.
    if (ov_open_callbacks(mediator, m_decoder.get(), nullptr, 0, OggMemoryFileMediator::Callbacks()) < 0)
        return false;
    m_mediator = owned.release();
    m_decoderOpen = true;
    return OpenDecoder(mixer, ignoreLoopPoints);
}

bool Sound::OpenDecoder(Platform::AudioMixer* mixer, bool ignoreLoopPoints) {
    m_stopWorkers = 0;
    const vorbis_info* info = ov_info(m_decoder.get(), -1);
    const ogg_int64_t frames = ov_pcm_total(m_decoder.get(), -1);
    if (info == nullptr || info->channels <= 0 || info->channels > kMaxChannels || info->rate <= 0 ||
        frames <= 0) {
        ReleaseDecoder();
        return false;
    }
    m_format.channels = info->channels;
    m_format.sampleRate = static_cast<int>(info->rate);
    m_fillingLoopPart = 0;

    // Sized from the sample count, so the last frames are never cut off by rounding the play time.
    const uint32_t blockAlign = m_format.BlockAlign();
    const uint64_t totalBytes = static_cast<uint64_t>(frames) * blockAlign;
    if (totalBytes > UINT32_MAX) {
        ReleaseDecoder();
        return false;
    }
    m_introBytes = 0;
    m_loopEndBytes = 0;
    if (!ignoreLoopPoints) ReadLoopPoints(blockAlign, static_cast<uint64_t>(frames));

    m_writePosition = 0;
    const bool looped = m_loopEndBytes != 0;
    m_buffer = mixer->CreateBuffer(m_format, looped ? m_introBytes : static_cast<uint32_t>(totalBytes));
    if (!m_buffer) {
        ReleaseDecoder();
        return false;
    }
    if (looped) {
        m_loopBuffer = mixer->CreateBuffer(m_format, m_loopEndBytes - m_introBytes);
        if (!m_loopBuffer) {
            m_buffer.reset();
            ReleaseDecoder();
            return false;
        }
        m_stopEvent = std::make_unique<Platform::AutoResetEvent>();
        Platform::AutoResetEvent* event = m_stopEvent.get();
        m_buffer->SetStopNotification([event] { event->Signal(); });
        m_buffer->SetSuccessor(m_loopBuffer.get());
        m_loopWorker = std::thread(&Sound::LoopWorker, this);
    }

    const uint32_t bytesPerMs = BytesPerMsLocked();
    for (;;) {
        if (DecodeChunk() == Chunk::End) break;
        if (m_writePosition / bytesPerMs > kCallerDecodeMs) {
            m_decoding = true;
            m_decodeWorker = std::thread(&Sound::DecodeWorker, this);
            break;
        }
    }
    m_state = Loaded;
    return true;
}

void Sound::ReadLoopPoints(uint32_t blockAlign, uint64_t totalFrames) {
    vorbis_comment* comments = ov_comment(m_decoder.get(), -1);
    if (comments == nullptr) return;
    long long start = 0;
    long long length = 0;
    if (!ReadCommentNumber(vorbis_comment_query(comments, "LOOPSTART", 0), start)) return;
    if (!ReadCommentNumber(vorbis_comment_query(comments, "LOOPLENGTH", 0), length)) return;
    // Loop points must lie inside the stream, with an intro and a loop part of at least one frame
    // each; anything else plays as a sound without loop points.
    if (start == 0 && length > 0) {
        Debug::Log(
            "loop points ignored: LOOPSTART=0 leaves no intro to play before the loop (LOOPLENGTH=%lld)",
            length);
        return;
    }
    if (start < 0 || length <= 0) {
        Debug::Log(
            "loop points ignored: LOOPSTART=%lld LOOPLENGTH=%lld are no start and length of a sample "
            "or more",
            start, length);
        return;
    }
    if (static_cast<uint64_t>(start) + static_cast<uint64_t>(length) > totalFrames) {
        Debug::Log("loop points outside the stream ignored (LOOPSTART=%lld LOOPLENGTH=%lld, %" PRIu64
                   " samples)",
                   start, length, totalFrames);
        return;
    }
    m_introBytes = static_cast<uint32_t>(start) * blockAlign;
    m_loopEndBytes = m_introBytes + static_cast<uint32_t>(length) * blockAlign;
}

Sound::Chunk Sound::DecodeChunk() {
    std::lock_guard guard(m_lock);
    if (!m_buffer || !m_decoderOpen) return Chunk::End;
    char scratch[kChunkBytes] = {};
    long read;
    int bitstream = 0;
    // A hole in the data is skipped; any other error ends the stream like its end does.
    do {
        read = ov_read(m_decoder.get(), scratch, kChunkBytes, 0, 2, 1, &bitstream);
    } while (read == OV_HOLE);
    if (read <= 0) return Chunk::End;
    const uint32_t n = static_cast<uint32_t>(read);

    if (m_loopEndBytes == 0) {
        m_buffer->Write(m_writePosition, scratch, n);
        m_writePosition += n;
    } else if (m_fillingLoopPart == 0) {
        const uint32_t overflow =
            m_writePosition + n >= m_introBytes ? m_writePosition + n - m_introBytes : 0;
        if (m_buffer->Write(m_writePosition, scratch, n - overflow) > 0) m_writePosition += n;
        if (overflow > 0) {
            Platform::SoundBuffer* target = m_loopBuffer ? m_loopBuffer.get() : m_buffer.get();
            target->Write(0, scratch + (n - overflow), overflow);
            m_writePosition = overflow;
            m_fillingLoopPart = 1;
        }
    } else {
        Platform::SoundBuffer* target = m_loopBuffer ? m_loopBuffer.get() : m_buffer.get();
        target->Write(m_writePosition, scratch, n);
        m_writePosition += n;
    }
    return Chunk::GoOn;
}

void Sound::DecodeWorker() {
    while (m_stopWorkers.load() == 0) {
        if (DecodeChunk() == Chunk::End) break;
    }
    m_decoding = false;
}

void Sound::LoopWorker() {
    for (;;) {
        m_stopEvent->Wait();
        std::lock_guard guard(m_lock);
        if (m_stopWorkers.load() != 0 || m_loopEndBytes == 0) {
            m_state = SwitchRefused;
            return;
        }
        // A stop by request leaves the intro in place, so that a later play can still reach the loop.
        // Its notice may only be seen after a new Play, so a playing intro is never switched: the
        // switch follows an intro that played out (the mixer has started the loop) or a pause.
        if (m_loopBuffer && m_state != Stopped && (m_state == Paused || IntroPlayedOutLocked()))
            SwitchToLoopBuffer();
    }
}

bool Sound::IntroPlayedOutLocked() const {
    return m_loopBuffer->IsPlaying() ||
           (!m_buffer->IsPlaying() && m_buffer->GetCurrentPosition() >= m_buffer->Size());
}

void Sound::SwitchToLoopBuffer() {
    const int volume = m_buffer->GetVolume();
    const int pan = m_buffer->GetPan();
    std::unique_ptr<Platform::SoundBuffer> intro = std::move(m_buffer);
    m_buffer = std::move(m_loopBuffer);
    m_buffer->SetVolume(volume);
    m_buffer->SetPan(pan);
    // The mixer has usually started the loop already, at the intro's last sample; this keeps it going.
    if (m_state != Paused) m_buffer->Play(true);
    intro->SetSuccessor(nullptr);
    intro->Stop();
}

void Sound::Close() {
    std::thread decodeWorker;
    std::thread loopWorker;
    {
        std::lock_guard guard(m_lock);
        if (!m_buffer) return;
        Stop();
        m_stopWorkers = 1;
        decodeWorker = std::move(m_decodeWorker);
        loopWorker = std::move(m_loopWorker);
    }
    // The workers take the sound's lock; wait for them without it. The decode worker finishes at most
    // the chunk it is in.
    if (decodeWorker.joinable()) decodeWorker.join();
    if (loopWorker.joinable()) {
        m_stopEvent->Signal();
        loopWorker.join();
    }
    std::lock_guard guard(m_lock);
    // The intro's stop notification signals the event from the audio thread: the buffers go first,
    // each leaving the mixer as it is freed, so nothing can signal the event once it is gone.
    m_buffer.reset();
    m_loopBuffer.reset();
    m_stopEvent.reset();
    ReleaseDecoder();
    m_state = Closed;
}

void Sound::ReleaseDecoder() {
    if (m_decoderOpen) ov_clear(m_decoder.get());  // closes the file, or deletes the mediator
    m_decoderOpen = false;
    m_mediator = nullptr;
}

void Sound::Stop() {
    std::lock_guard guard(m_lock);
    if (!m_buffer) return;
    m_paused = 0;
    // Cut mid-wave a sound clicks; the mixer lets it fade out over a few milliseconds.
    m_buffer->StopWithFade();
    Rewind();
    m_state = Stopped;
}

void Sound::Play(bool looping) {
    std::lock_guard guard(m_lock);
    if (!m_buffer) return;
    m_paused = 0;
    m_buffer->Play(looping);
    m_state = Playing;
}

void Sound::Pause() {
    std::lock_guard guard(m_lock);
    if (!m_buffer) return;
    m_paused = 1;
    m_buffer->StopWithFade();
    // The mixer may have started the loop already while the switch is still pending.
    if (m_loopBuffer) m_loopBuffer->StopWithFade();
    m_state = Paused;
}

void Sound::Rewind() {
    std::lock_guard guard(m_lock);
    if (!m_buffer) return;
    m_buffer->SetCurrentPosition(0);
    // A loop part the mixer started while its switch is pending goes back to waiting.
    if (m_loopBuffer) {
        m_loopBuffer->Stop();
        m_loopBuffer->SetCurrentPosition(0);
    }
}

void Sound::SetVolume(int level) {
    std::lock_guard guard(m_lock);
    if (m_buffer) m_buffer->SetVolume(level);
}

int Sound::GetVolume() const {
    std::lock_guard guard(m_lock);
    return m_buffer ? m_buffer->GetVolume() : 0;
}

uint32_t Sound::BytesPerMsLocked() const {
    const uint32_t bytesPerMs = m_format.BytesPerSecond() / 1000;
    return bytesPerMs == 0 ? 1 : bytesPerMs;
}

unsigned Sound::GetPositionMs() const {
    std::lock_guard guard(m_lock);
    if (!m_buffer) return 0;
    uint32_t position = m_buffer->GetCurrentPosition();
    if (m_loopEndBytes != 0 && !m_loopBuffer) position += m_introBytes;
    // Whole bytes per millisecond would drift (176 for 176.4 at 44.1 kHz stereo): a long track would
    // show a second too much after a few minutes.
    const uint64_t bytesPerSecond = m_format.BytesPerSecond();
    if (bytesPerSecond == 0) return 0;
    return static_cast<unsigned>(uint64_t{position} * 1000 / bytesPerSecond);
}

bool Sound::IsStopped() const {
    std::lock_guard guard(m_lock);
    if (!m_buffer) return false;
    if (m_finished) return true;
    // Waiting for the loop counts as playing, unless the sound was stopped by request in its intro.
    if (m_loopEndBytes != 0 && m_loopBuffer) return m_state == Stopped;
    return !m_buffer->IsPlaying();
}

float Sound::GetLengthMs() const {
    std::lock_guard guard(m_lock);
    if (!m_buffer || !m_decoderOpen) return 0.0f;
    return static_cast<float>(ov_time_total(m_decoder.get(), -1) * 1000.0);
}

uint16_t Sound::GetLevel() const {
    std::lock_guard guard(m_lock);
    if (!m_buffer || m_format.channels <= 0) return 0;
    // Asked for every follower every frame: the block under the cursor goes on the stack.
    std::array<int16_t, kMaxChannels> block;
    const uint32_t cursor = m_buffer->GetCurrentPosition();
    if (!m_buffer->Read(cursor, block.data(), m_format.BlockAlign())) return 0;
    int sum = 0;
    for (int channel = 0; channel < m_format.channels; ++channel)
        sum += std::abs(static_cast<int>(block[static_cast<size_t>(channel)]));
    return static_cast<uint16_t>(sum / m_format.channels);
}

bool Sound::IsOpen() const {
    std::lock_guard guard(m_lock);
    return m_buffer != nullptr;
}

bool Sound::HasLoopPoints() const {
    std::lock_guard guard(m_lock);
    return m_loopEndBytes != 0;
}

bool Sound::IsWaitingForLoop() const {
    std::lock_guard guard(m_lock);
    return m_loopEndBytes != 0 && m_loopBuffer != nullptr;
}

bool Sound::HasDecodeWorker() const {
    std::lock_guard guard(m_lock);
    return m_decodeWorker.joinable();
}

bool Sound::IsDecoding() const {
    return m_decoding.load();
}

uint32_t Sound::IntroBytes() const {
    std::lock_guard guard(m_lock);
    return m_introBytes;
}

uint32_t Sound::LoopEndBytes() const {
    std::lock_guard guard(m_lock);
    return m_loopEndBytes;
}

uint32_t Sound::BufferBytes() const {
    std::lock_guard guard(m_lock);
    return m_buffer ? m_buffer->Size() : 0;
}

uint32_t Sound::BytesPerMs() const {
    std::lock_guard guard(m_lock);
    return BytesPerMsLocked();
}

int Sound::GetState() const {
    std::lock_guard guard(m_lock);
    return m_state;
}

void Sound::SetState(int state) {
    std::lock_guard guard(m_lock);
    m_state = state;
}

bool Sound::IsPaused() const {
    std::lock_guard guard(m_lock);
    return m_paused != 0;
}

bool Sound::GetReleaseWhenStopped() const {
    std::lock_guard guard(m_lock);
    return m_releaseWhenStopped != 0;
}

void Sound::SetReleaseWhenStopped(bool release) {
    std::lock_guard guard(m_lock);
    m_releaseWhenStopped = release ? 1 : 0;
}

void Sound::SetFinished() {
    std::lock_guard guard(m_lock);
    m_finished = 1;
}

int Sound::GetLoopRequested() const {
    std::lock_guard guard(m_lock);
    return m_loopRequested;
}

void Sound::SetLoopRequested(int loop) {
    std::lock_guard guard(m_lock);
    m_loopRequested = loop;
}

double Sound::GetOwnVolume() const {
    std::lock_guard guard(m_lock);
    return m_ownVolume;
}

void Sound::SetOwnVolume(double volume) {
    std::lock_guard guard(m_lock);
    m_ownVolume = volume;
}

}  // namespace Audio
