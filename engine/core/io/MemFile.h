#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace IO {

// A read-only file over a buffer it owns: one whole archive entry in memory.
class MemFile {
public:
    MemFile() = default;
    explicit MemFile(std::vector<unsigned char> data) : m_data(std::move(data)) {}

    // Bytes read (fewer at the end).
    size_t Read(void* buffer, size_t count);
    bool Seek(uint64_t position);
    uint64_t GetPosition() const { return m_position; }
    uint64_t GetLength() const { return m_data.size(); }
    const std::vector<unsigned char>& Data() const { return m_data; }

private:
    std::vector<unsigned char> m_data;
    uint64_t m_position = 0;
};

}  // namespace IO
