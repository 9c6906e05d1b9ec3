/*
 * Holds one archive entry in memory and hands it out line by line. OpenFromArchive fetches the
 * bytes and passes them to OpenFromMemory; ReadString then searches them for the next newline and
 * keeps its place in the MemFile position.
 */
#include "engine/core/io/MemStdioFile.h"

#include <algorithm>

#include "engine/core/io/PackedFileManager.h"

namespace IO {

int MemStdioFile::OpenFromArchive(const std::string& path) {
    std::vector<unsigned char> data;
    if (PackedFileManager::instance == nullptr || !PackedFileManager::instance->Read(path, data)) return 0;
    OpenFromMemory(std::move(data));
    return 1;
}

void MemStdioFile::OpenFromMemory(std::vector<unsigned char> data) {
    m_memory = std::make_unique<MemFile>(std::move(data));
}

void MemStdioFile::Close() {
    m_memory.reset();
}

bool MemStdioFile::ReadString(std::string& text) {
    if (!m_memory) return false;
    const auto& data = m_memory->Data();
    const uint64_t position = m_memory->GetPosition();
    if (position >= data.size()) return false;
    const auto begin = data.begin() + static_cast<std::ptrdiff_t>(position);
    const auto newline = std::find(begin, data.end(), static_cast<unsigned char>('\n'));
    // The newline is passed to LineText with its line. For "ab\ncd" the first call takes "ab\n"
    // and leaves position 3, the second takes "cd" and leaves 5, and the third returns false.
    const auto end = (newline == data.end()) ? data.end() : newline + 1;
    text = LineText(std::string(begin, end));
    m_memory->Seek(static_cast<uint64_t>(end - data.begin()));
    return true;
}

bool MemStdioFile::Seek(uint64_t position) {
    return m_memory && m_memory->Seek(position);
}

}  // namespace IO
