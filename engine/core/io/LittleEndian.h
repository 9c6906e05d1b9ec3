/*
 * Converts between 32-bit values and four bytes, lowest byte first, using shifts so that the
 * host's byte order does not matter: 513 is stored as 01 02 00 00. No length is passed, so the
 * reader and WriteU32 need four accessible bytes.
 */
#pragma once

#include <cstdint>
#include <string>

// The 32-bit little-endian integers of the archive and resource formats.
namespace IO::LittleEndian {

inline uint32_t ReadU32(const unsigned char* bytes) {
    return static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
           (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

inline void WriteU32(unsigned char* bytes, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<unsigned char>((value >> (8 * i)) & 0xFF);
}

inline void AppendU32(std::string& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace IO::LittleEndian
