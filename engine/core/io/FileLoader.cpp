/*
 * Reads a resource through one interface whichever of two backings holds it: an archive entry held
 * whole in m_memory, or a loose file open in m_disk. Open fills one of them, and Read, Seek,
 * GetPosition and GetLength then use m_memory when it is set and m_disk otherwise. ReadString and
 * ReadIntPair sit on Read, so they advance the same position on either backing.
 */
#include "engine/core/io/FileLoader.h"

#include <cstring>
#include <vector>

#include "engine/core/debug/Log.h"
#include "engine/core/io/FileSettings.h"
#include "engine/core/io/LittleEndian.h"
#include "engine/core/io/PackedFileManager.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/TextCodec.h"

namespace IO {
namespace {

int32_t LittleEndian32(const unsigned char* bytes) {
    return static_cast<int32_t>(LittleEndian::ReadU32(bytes));
}

}  // namespace

int FileLoader::Open(const std::string& path) {
    Close();
    if (path.empty()) return 0;
    // The setting is looked up at each Open. With a non-zero pack there is no fallback: an entry
    // missing from the archives fails even if a loose file exists.
    if (CurrentFileSettings().pack != 0) {
        std::vector<unsigned char> data;
        if (PackedFileManager::instance == nullptr || !PackedFileManager::instance->Read(path, data))
            return 0;
        m_memory = std::make_unique<MemFile>(std::move(data));
        return 1;
    }
    namespace FS = Platform::FileSystem;
    const std::string native = FS::ResolveLoose(FS::NativePath(path));
    return (!native.empty() && m_disk.Open(native)) ? 1 : 0;
}

bool FileLoader::ReadAll(const std::string& path, std::vector<unsigned char>& data) {
    FileLoader loader;
    if (loader.Open(path) == 0) return false;
    // Filled locally and swapped in only after a complete read, which keeps the caller's data
    // unchanged on failure.
    std::vector<unsigned char> bytes(loader.GetLength());
    if (loader.Read(bytes.data(), bytes.size()) != bytes.size()) return false;
    data.swap(bytes);
    return true;
}

void FileLoader::Close() {
    m_memory.reset();
    m_disk.Close();
}

size_t FileLoader::Read(void* buffer, size_t count) {
    if (m_memory) return m_memory->Read(buffer, count);
    return m_disk.Read(buffer, count);
}

bool FileLoader::Seek(uint64_t position) {
    if (m_memory) return m_memory->Seek(position);
    return m_disk.Seek(position);
}

uint64_t FileLoader::GetPosition() const {
    return m_memory ? m_memory->GetPosition() : m_disk.GetPosition();
}

uint64_t FileLoader::GetLength() const {
    return m_memory ? m_memory->GetLength() : m_disk.GetLength();
}

int FileLoader::ReadString(std::string& text) {
    unsigned char head[4];
    if (Read(head, 4) != 4) return 0;
    const int32_t length = LittleEndian32(head);
    if (length == 0) return 1;
    if (length < 0) {
        Debug::Log("negative string length %d in a resource file", length);
        return 0;
    }
    const uint64_t position = GetPosition();
    // Checked before allocating: with 10 bytes left, a length of 11 fails here. The position test
    // comes first because Remaining() subtracts unsigned values and would wrap.
    if (position > GetLength() || static_cast<uint64_t>(length) > Remaining()) return 0;
    std::string bytes(static_cast<size_t>(length), '\0');
    if (Read(bytes.data(), bytes.size()) != bytes.size()) return 0;
    const size_t zero = bytes.find('\0');
    // All stored bytes are consumed even when the text is cut: length 5 with "ab", a zero and "cd"
    // gives "ab", and the next field still starts after the fifth byte.
    if (zero != std::string::npos) bytes.resize(zero);
    text = Platform::TextCodec::Utf8ToCp932(bytes);
    return 1;
}

int FileLoader::ReadIntPair(int& first, int& second) {
    unsigned char bytes[8];
    if (Read(bytes, 8) != 8) return 0;
    first = LittleEndian32(bytes);
    second = LittleEndian32(bytes + 4);
    return 1;
}

}  // namespace IO
