#pragma once

#include <cstddef>
#include <string>

namespace IO {

// The mask byte shared by the program and the packing tool. Scrambling only hides the bytes from a
// casual look: it is keyless and gives no secrecy or integrity.
inline constexpr unsigned char kScrambleMask = 0xC3;

// Scrambles or unscrambles (the transform is its own inverse) in place: every byte is combined with the
// mask when the buffer holds 8 bytes or more; a shorter buffer is left as it is.
void ScrambleBuffer(unsigned char* buffer, size_t length);

// Restores the plain file `path` (engine text) from its scrambled copy path + ".cpt", deleting the
// copy first. Silent on every failure: without the copy nothing is restored, and when `path` cannot be
// written the data is dropped. The plain file is written owner-only and never through a symbolic link.
// True only when the plain file was written whole (a full disk may leave part of it).
bool RestoreScrambledCopy(const std::string& path);

}  // namespace IO
