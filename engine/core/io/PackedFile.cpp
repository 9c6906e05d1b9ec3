/*
 * Opens an archive, builds a name-to-location map from its index and reads single entries on
 * demand. Open runs ReadIndex, which unscrambles the index, walks it with IndexReader and puts the
 * entries that pass the range checks in m_index. Read relies on those checks: it looks the name
 * up, reads at the stored offset and unscrambles the result. The file handle and m_index are
 * filled and cleared together.
 */
#include "engine/core/io/PackedFile.h"

#include <cstring>

#include "engine/core/debug/Log.h"
#include "engine/core/io/LittleEndian.h"
#include "engine/core/io/ScrambleBuffer.h"
#include "engine/platform/FileSystem.h"

namespace IO {
namespace {

// Walks the unscrambled index without ever reading past its end.
class IndexReader {
public:
    // Keeps a reference, so the vector must outlive the reader.
    explicit IndexReader(const std::vector<unsigned char>& bytes) : m_bytes(bytes) {}

    bool ReadU32(uint32_t& value) {
        // Comparing against the bytes left cannot wrap, because m_pos moves only after a check has
        // passed and so never exceeds the size.
        if (m_bytes.size() - m_pos < 4) return false;
        value = LittleEndian::ReadU32(m_bytes.data() + m_pos);
        m_pos += 4;
        return true;
    }
    bool ReadBytes(size_t count, std::string& out) {
        if (m_bytes.size() - m_pos < count) return false;
        out.assign(reinterpret_cast<const char*>(m_bytes.data() + m_pos), count);
        m_pos += count;
        return true;
    }
    size_t Remaining() const { return m_bytes.size() - m_pos; }

private:
    const std::vector<unsigned char>& m_bytes;
    size_t m_pos = 0;
};

constexpr size_t kSmallestEntry = 16;  // name length, size and offset with an empty name

}  // namespace

int PackedFile::Open(const std::string& path) {
    Close();
    if (!m_file.Open(Platform::FileSystem::NativePath(path))) return 0;
    if (ReadIndex(path)) return 1;
    // A rejected index also closes the file, so a failed Open leaves the object as Close does.
    Close();
    return 0;
}

bool PackedFile::ReadIndex(const std::string& path) {
    const uint64_t fileLength = m_file.GetLength();
    unsigned char head[4];
    if (m_file.ReadAt(0, head, 4) != 4) {
        Debug::Log("archive %s: too short for its index size", path.c_str());
        return false;
    }
    const uint32_t indexSize = LittleEndian::ReadU32(head);
    // The subtraction cannot wrap: the four header bytes were just read, so the file has at least
    // 4.
    if (indexSize > fileLength - 4) {
        Debug::Log("archive %s: index of %u bytes runs past the end of the file", path.c_str(), indexSize);
        return false;
    }
    std::vector<unsigned char> index(indexSize);
    if (m_file.ReadAt(4, index.data(), indexSize) != indexSize) {
        Debug::Log("archive %s: index cannot be read", path.c_str());
        return false;
    }
    ScrambleBuffer(index.data(), index.size());

    IndexReader reader(index);
    uint32_t count = 0;
    // Bounds the loop before it starts. An index of 36 bytes has 32 left after the count, room for
    // at most two entries of 16 bytes.
    if (!reader.ReadU32(count) || count > reader.Remaining() / kSmallestEntry) {
        Debug::Log("archive %s: entry count %u does not fit its index", path.c_str(), count);
        return false;
    }
    // Entry data follows the index; an offset into the header or the index would hand out index bytes.
    const uint64_t dataStart = 4 + static_cast<uint64_t>(indexSize);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t nameLength = 0;
        FileElement element;
        if (!reader.ReadU32(nameLength) || !reader.ReadBytes(nameLength, element.name) ||
            !reader.ReadU32(element.size) || !reader.ReadU32(element.offsetLow) ||
            !reader.ReadU32(element.offsetHigh)) {
            Debug::Log("archive %s: entry %u runs past the end of the index", path.c_str(), i);
            // Drops the entries accepted so far: once one record is cut short, the archive counts
            // as damaged as a whole.
            m_index.clear();
            return false;
        }
        // The reader has already moved past the full stored name, so cutting at the first zero
        // byte does not shift the fields after it.
        const size_t zero = element.name.find('\0');
        if (zero != std::string::npos) element.name.resize(zero);
        const uint64_t offset = element.Offset();
        if (offset < dataStart) {
            Debug::Log("archive %s: entry %s starts inside the index; left out", path.c_str(),
                       element.name.c_str());
            continue;
        }
        // Written as a subtraction so that a huge offset plus size cannot overflow. In a file of
        // 100 bytes, offset 90 with size 10 is accepted and size 11 is left out.
        if (offset > fileLength || element.size > fileLength - offset) {
            Debug::Log("archive %s: entry %s runs past the end of the file; left out", path.c_str(),
                       element.name.c_str());
            continue;
        }
        m_index.emplace(element.name, element);  // the first of two like-named entries stays
    }
    return true;
}

bool PackedFile::Read(const std::string& name, std::vector<unsigned char>& data) const {
    const auto found = m_index.find(name);
    if (found == m_index.end() || !m_file.IsOpen()) return false;
    const FileElement& element = found->second;
    // ReadIndex has already limited the size to what the file holds, so a damaged index cannot
    // force a huge allocation here.
    std::vector<unsigned char> bytes(element.size);
    if (m_file.ReadAt(element.Offset(), bytes.data(), bytes.size()) != bytes.size()) {
        Debug::Log("archive entry %s cannot be read whole", name.c_str());
        return false;
    }
    // Each entry is unscrambled by itself from its first byte, so it can be read without touching
    // its neighbours.
    ScrambleBuffer(bytes.data(), bytes.size());
    data.swap(bytes);
    return true;
}

void PackedFile::Close() {
    m_index.clear();
    m_file.Close();
}

}  // namespace IO
