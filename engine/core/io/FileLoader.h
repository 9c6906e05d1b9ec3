#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/io/MemFile.h"
#include "engine/platform/InputFile.h"

namespace IO {

// Binary reader of one resource file, from its archive when the Pack setting is non-zero, else from
// the loose file (found case-insensitively when the exact name is missing). Lengths read from the file
// are checked against the bytes left, so a damaged file fails a read instead of allocating or running
// past its end.
class FileLoader {
public:
    FileLoader() = default;
    ~FileLoader() { Close(); }
    FileLoader(const FileLoader&) = delete;
    FileLoader& operator=(const FileLoader&) = delete;

    // 1 opened, 0 failed. Closes any open file first.
    int Open(const std::string& path);

    // The whole resource at `path`, from the archive or the loose file as Open chooses (images, sounds,
    // frame lists). False, `data` unchanged, when it cannot be opened or read whole.
    static bool ReadAll(const std::string& path, std::vector<unsigned char>& data);
    void Close();
    bool IsOpen() const { return m_memory != nullptr || m_disk.IsOpen(); }

    // One length-prefixed string: a signed 32-bit little-endian length n, then n UTF-8 bytes, stored in
    // `text` as code page 932 up to the first zero byte. 1 read (n == 0 leaves `text` as it was); 0
    // when the file ends early or n is negative or larger than what is left (the text is then unchanged).
    int ReadString(std::string& text);

    // Two signed 32-bit little-endian values; 0 (values unchanged) when either is cut short.
    int ReadIntPair(int& first, int& second);

    // The raw reads of the other fields: bytes read, fewer at the end.
    size_t Read(void* buffer, size_t count);
    bool Seek(uint64_t position);
    uint64_t GetPosition() const;
    uint64_t GetLength() const;

private:
    uint64_t Remaining() const { return GetLength() - GetPosition(); }

    std::unique_ptr<MemFile> m_memory;
    Platform::InputFile m_disk;
};

}  // namespace IO
