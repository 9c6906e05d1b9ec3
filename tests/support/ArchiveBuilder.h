#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace TestSupport {

// Writes .zfa archive bytes for tests, well-formed or damaged on purpose.
class ArchiveBuilder {
public:
    // An entry whose data follows the index; `size` and `offset` default to the real ones.
    ArchiveBuilder& Add(const std::string& name, const std::string& data, std::optional<uint32_t> size = {},
                        std::optional<uint64_t> offset = {});
    // Claims another entry count than the entries added.
    ArchiveBuilder& CountOverride(uint32_t count);
    // Claims another index size than the index written.
    ArchiveBuilder& IndexSizeOverride(uint32_t size);
    // Writes only the first `bytes` of the index (before scrambling).
    ArchiveBuilder& TruncateIndex(size_t bytes);

    std::string Bytes() const;

private:
    struct Entry {
        std::string name;
        std::string data;
        std::optional<uint32_t> size;
        std::optional<uint64_t> offset;
    };
    std::vector<Entry> m_entries;
    std::optional<uint32_t> m_count;
    std::optional<uint32_t> m_indexSize;
    std::optional<size_t> m_truncate;
};

// The bytes scrambled (or unscrambled) with the program's transform.
std::string Scrambled(std::string bytes);

}  // namespace TestSupport
