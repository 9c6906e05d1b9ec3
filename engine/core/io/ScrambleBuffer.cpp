#include "engine/core/io/ScrambleBuffer.h"

#include <vector>

#include "engine/platform/FileSystem.h"

namespace IO {

void ScrambleBuffer(unsigned char* buffer, size_t length) {
    // Whole 8-byte words and then the tail: together that is every byte, but only from 8 bytes on.
    if (buffer == nullptr || length < 8) return;
    for (size_t i = 0; i < length; ++i) buffer[i] ^= kScrambleMask;
}

void RestoreScrambledCopy(const std::string& path) {
    namespace FS = Platform::FileSystem;
    const std::string plain = FS::NativePath(path);
    const std::string scrambled = plain + ".cpt";
    std::vector<unsigned char> data;
    if (!FS::ReadWholeFile(scrambled, data)) return;
    FS::RemoveFile(scrambled);
    ScrambleBuffer(data.data(), data.size());
    FS::WriteWholeFile(plain, data.data(), data.size());
}

}  // namespace IO
