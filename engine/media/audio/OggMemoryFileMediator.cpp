/*
 * Lets vorbisfile read an Ogg stream from memory. Callbacks fills the table of functions, and the
 * source pointer each of them receives must be a mediator. Read and Seek move the shared
 * m_position, and Tell reports it.
 */
#include "engine/media/audio/OggMemoryFileMediator.h"

#include <algorithm>
#include <cstring>

namespace Audio {

ov_callbacks OggMemoryFileMediator::Callbacks() {
    ov_callbacks callbacks;
    callbacks.read_func = &OggMemoryFileMediator::Read;
    callbacks.seek_func = &OggMemoryFileMediator::Seek;
    callbacks.close_func = &OggMemoryFileMediator::Close;
    callbacks.tell_func = &OggMemoryFileMediator::Tell;
    return callbacks;
}

size_t OggMemoryFileMediator::Read(void* destination, size_t itemSize, size_t itemCount, void* source) {
    auto* self = static_cast<OggMemoryFileMediator*>(source);
    if (self == nullptr || self->m_data.empty()) return 0;
    size_t requested = itemSize * itemCount;
    std::memset(destination, 0, requested);
    // The inner min keeps the unsigned subtraction from wrapping. With size 100, position 90 and
    // 64 bytes requested, 10 are copied; at the end the result is 0.
    requested = std::min<size_t>(requested, self->m_size - std::min(self->m_position, self->m_size));
    std::memcpy(destination, self->m_data.data() + self->m_position, requested);
    self->m_position += static_cast<uint32_t>(requested);
    return requested;
}

int OggMemoryFileMediator::Seek(void* source, ogg_int64_t offset, int origin) {
    auto* self = static_cast<OggMemoryFileMediator*>(source);
    if (self == nullptr || self->m_data.empty()) return 0;
    // Only the low 32 bits are used. A negative offset wraps, and so does the addition: position
    // 100 with offset -30 gives 70.
    const uint32_t low = static_cast<uint32_t>(offset);
    uint32_t position;
    switch (origin) {
        case SEEK_SET:
            position = low;
            break;
        case SEEK_CUR:
            position = self->m_position + low;
            break;
        case SEEK_END:
            if (static_cast<int32_t>(low) > 0) return -1;
            position = self->m_size + low;
            break;
        default:
            return -1;
    }
    // Unsigned: a position before the start wraps past the size and fails too.
    if (position > self->m_size) return -1;
    self->m_position = position;
    return 0;
}

int OggMemoryFileMediator::Close(void* source) {
    // The mediator must come from new, and nobody else may delete it; the pointer is dead once the
    // stream is closed.
    delete static_cast<OggMemoryFileMediator*>(source);
    return 0;
}

long OggMemoryFileMediator::Tell(void* source) {
    auto* self = static_cast<OggMemoryFileMediator*>(source);
    if (self == nullptr) return 0;
    if (self->m_data.empty()) return -1;
    return static_cast<long>(self->m_position);
}

}  // namespace Audio
