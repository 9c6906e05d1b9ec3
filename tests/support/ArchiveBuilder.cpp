/*
 * Builds the bytes of an archive in memory from the entries and overrides that the chained setters
 * collect. Nothing is checked or laid out until Bytes, which measures the index, writes index and
 * data side by side, then joins them behind a plain four-byte index size. Overrides change only
 * the numbers written, so a test can make one field disagree with otherwise real contents.
 */
#include "tests/support/ArchiveBuilder.h"

#include "engine/core/io/LittleEndian.h"
#include "engine/core/io/ScrambleBuffer.h"

namespace TestSupport {
std::string Scrambled(std::string bytes) {
    IO::ScrambleBuffer(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size());
    return bytes;
}

ArchiveBuilder& ArchiveBuilder::Add(const std::string& name, const std::string& data,
                                    std::optional<uint32_t> size, std::optional<uint64_t> offset) {
    m_entries.push_back({name, data, size, offset});
    return *this;
}

ArchiveBuilder& ArchiveBuilder::CountOverride(uint32_t count) {
    m_count = count;
    return *this;
}

ArchiveBuilder& ArchiveBuilder::IndexSizeOverride(uint32_t size) {
    m_indexSize = size;
    return *this;
}

ArchiveBuilder& ArchiveBuilder::TruncateIndex(size_t bytes) {
    m_truncate = bytes;
    return *this;
}

std::string ArchiveBuilder::Bytes() const {
    // The index size does not depend on the offsets, so lay the data out after a first measure.
    size_t indexSize = 4;
    for (const Entry& e : m_entries) indexSize += 16 + e.name.size();
    // The data moves up to the cut index, so offsets stay true after truncation. One entry named
    // "a.txt" needs 4 + 16 + 5 = 25 index bytes and its data starts at 4 + 25 = 29; cut to 10
    // bytes, it starts at 14.
    if (m_truncate) indexSize = std::min(indexSize, *m_truncate);

    std::string index;
    std::string body;
    IO::LittleEndian::AppendU32(index, m_count.value_or(static_cast<uint32_t>(m_entries.size())));
    uint64_t next = 4 + indexSize;
    for (const Entry& e : m_entries) {
        const uint64_t offset = e.offset.value_or(next);
        IO::LittleEndian::AppendU32(index, static_cast<uint32_t>(e.name.size()));
        index += e.name;
        IO::LittleEndian::AppendU32(index, e.size.value_or(static_cast<uint32_t>(e.data.size())));
        IO::LittleEndian::AppendU32(index, static_cast<uint32_t>(offset & 0xFFFFFFFF));
        IO::LittleEndian::AppendU32(index, static_cast<uint32_t>(offset >> 32));
        body += Scrambled(e.data);
        // Advances by the real data length, so an overridden size or offset leaves the defaults of
        // later entries correct.
        next += e.data.size();
    }
    if (m_truncate && index.size() > *m_truncate) index.resize(*m_truncate);

    std::string archive;
    IO::LittleEndian::AppendU32(archive, m_indexSize.value_or(static_cast<uint32_t>(index.size())));
    archive += Scrambled(index);
    archive += body;
    return archive;
}

}  // namespace TestSupport
