/*
 * Gives movie tests their files and lets them check single pixels of what the decoder drew.
 */
#include "tests/support/MovieFixture.h"

#include <vector>

#include "engine/platform/GpuTexture.h"
#include "engine/platform/GraphicsDevice.h"

namespace TestSupport {

std::string MovieFixture::Make(const std::string& name, const MovieSpec& spec) {
    const std::string base = m_temp.Folder() + name;
    // A failed ffmpeg run marks the test as failed but does not stop it; the path is returned
    // either way.
    EXPECT_TRUE(MakeMovie(base + ".dat", spec)) << "ffmpeg could not make " << name;
    return base;
}

uint32_t MovieFixture::Texel(Platform::GpuTexture* texture, std::mutex& lock, int x, int y) {
    std::vector<uint8_t> pixels;
    std::lock_guard guard(lock);
    // A null texture or failed read gives 0, the same as a fully transparent black texel.
    if (texture == nullptr || !Device()->ReadPixels(*texture, &pixels)) return 0;
    // Four bytes per texel, rows without padding: at width 64, texel (3, 2) starts at byte (2 * 64
    // + 3) * 4 = 524.
    const uint8_t* p = pixels.data() + (static_cast<size_t>(y) * texture->Width() + x) * 4;
    return static_cast<uint32_t>(p[3]) << 24 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[1]) << 8 | p[0];
}

}  // namespace TestSupport
