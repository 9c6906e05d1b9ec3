#pragma once

#include <vorbis/vorbisfile.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Audio {

// A whole Ogg file held in memory (an entry read out of the packed archives), read by the decoder through
// the four callbacks below. The decoder's close callback deletes it, so it lives exactly as long as the
// opened decoder.
class OggMemoryFileMediator {
public:
    explicit OggMemoryFileMediator(std::vector<unsigned char> data)
        : m_data(std::move(data)), m_size(static_cast<uint32_t>(m_data.size())) {}
    virtual ~OggMemoryFileMediator() = default;
    OggMemoryFileMediator(const OggMemoryFileMediator&) = delete;
    OggMemoryFileMediator& operator=(const OggMemoryFileMediator&) = delete;

    // The read, seek, close and tell callbacks, in the order ov_open_callbacks takes them; the data
    // source is the mediator.
    static ov_callbacks Callbacks();
    static size_t Read(void* destination, size_t itemSize, size_t itemCount, void* source);
    static int Seek(void* source, ogg_int64_t offset, int origin);
    static int Close(void* source);
    static long Tell(void* source);

    uint32_t Position() const { return m_position; }

private:
    std::vector<unsigned char> m_data;
    uint32_t m_size = 0;
    uint32_t m_position = 0;
};

}  // namespace Audio
