#pragma once

// The launcher's pictures, compiled into the program by the build (launcher/pictures/): 24-bit BMPs
// known by number, the icon a 32-bit one with its see-through corners.
#include <cstddef>
#include <span>

namespace Launcher {

struct EmbeddedPicture {
    int number;
    const unsigned char* bytes;
    size_t size;
};

constexpr int kProgramIcon = 128;
constexpr int kTitlePicture = 130;

// Every picture of the program (made by the build).
std::span<const EmbeddedPicture> EmbeddedPictures();

// The picture numbered `number`, or nullptr.
const EmbeddedPicture* FindPicture(int number);

}  // namespace Launcher
