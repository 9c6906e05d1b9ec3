#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "engine/platform/Clock.h"
#include "tests/support/DrawingFixture.h"
#include "tests/support/MovieMaker.h"

namespace Platform {
class GpuTexture;
}

namespace TestSupport {

// Pictures on a real device, movies made by ffmpeg into the temporary folder, and the program clock in
// the test's hand (pictures of a silent movie follow it).
class MovieFixture : public DrawingFixture {
protected:
    // How long a test waits for the decoder before it counts as stuck.
    static constexpr int kPatienceMs = 20000;

    // Makes `<temporary folder>/<name>.dat` and returns its path without the extension.
    std::string Make(const std::string& name, const MovieSpec& spec);
    // One texel of a texture's current pixels, as 0xAARRGGBB, read under the lock the decoder writes
    // them under.
    uint32_t Texel(Platform::GpuTexture* texture, std::mutex& lock, int x, int y);

    Platform::ManualClock m_clock{1000};
};

}  // namespace TestSupport
