/*
 * Masks a buffer in place by XOR, and uses that to turn a ".cpt" copy back into its plain file.
 */
#include "engine/core/io/ScrambleBuffer.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/platform/FileSystem.h"

namespace IO {

void ScrambleBuffer(unsigned char* buffer, size_t length) {
    // Whole 8-byte words and then the tail: together that is every byte, but only from 8 bytes on.
    if (buffer == nullptr || length < 8) return;
    // The multiplication repeats 0xC3 in all eight bytes without a carry, so the result doesn't
    // depend on byte order.
    constexpr uint64_t wordMask = 0x0101010101010101ull * kScrambleMask;
    const size_t words = length / 8;
    for (size_t i = 0; i < words; ++i) {
        uint64_t word;
        // memcpy keeps the access valid for a buffer that isn't aligned to 8 bytes.
        std::memcpy(&word, buffer + i * 8, 8);
        word ^= wordMask;
        std::memcpy(buffer + i * 8, &word, 8);
    }
    // For a length of 13, one word covers bytes 0 to 7 and this loop covers 8 to 12.
    for (size_t i = words * 8; i < length; ++i) buffer[i] ^= kScrambleMask;
}

bool RestoreScrambledCopy(const std::string& path) {
    namespace FS = Platform::FileSystem;
    const std::string plain = FS::NativePath(path);
    const std::string scrambled = plain + ".cpt";
    std::vector<unsigned char> data;
    if (!FS::ReadWholeFile(scrambled, data)) return false;
    FS::RemoveFile(scrambled);
    ScrambleBuffer(data.data(), data.size());
    return FS::WriteWholeFile(plain, data.data(), data.size());
}

}  // namespace IO
