/*
 * Serves reads from the owned buffer through a position that stays between 0 and the buffer's
 * size.
 */
#include "engine/core/io/MemFile.h"

#include <algorithm>
#include <cstring>

namespace IO {

size_t MemFile::Read(void* buffer, size_t count) {
    if (m_position >= m_data.size()) return 0;
    // With 10 bytes and position 8, a request for 4 copies 2 and leaves the position at 10.
    const size_t done = std::min<uint64_t>(count, m_data.size() - m_position);
    if (done > 0) std::memcpy(buffer, m_data.data() + m_position, done);
    m_position += done;
    return done;
}

bool MemFile::Seek(uint64_t position) {
    if (position > m_data.size()) return false;
    m_position = position;
    return true;
}

}  // namespace IO
