/*
 * Checks the 32-bit image type: PNG encoding and decoding, refusal of bad input, colour keying and
 * resizing. Most pictures are built in memory, encoded and, for the failure cases, cut or patched
 * as byte strings before being decoded again. Pixels are packed with alpha in the top byte, then
 * red, green and blue. The memory test runs its decode in a child process and gets the verdict
 * back as an exit code.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/Image.h"
#include "tests/support/ChildProcess.h"

namespace {

// Alpha follows x and red follows y, so swapped rows, columns or channels change the result: pixel
// (3, 2) is 0x30288005. In column 0 alpha is zero while the colour is not, which catches a codec
// that drops the colour of transparent pixels.
Platform::Image Gradient(int width, int height) {
    Platform::Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetPixel(x, y,
                           static_cast<uint32_t>(x * 16) << 24 | static_cast<uint32_t>(y * 20) << 16 |
                               0x80u << 8 | static_cast<uint32_t>(x + y));
    return image;
}

bool DecodeBytes(const std::string& bytes, Platform::Image* out) {
    return Platform::Image::Decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), out);
}

TEST(Image, PngRoundTripKeepsEveryChannelAndTheRowOrder) {
    const Platform::Image source = Gradient(7, 5);
    const std::string png = source.EncodePng();
    Platform::Image decoded;
    ASSERT_TRUE(DecodeBytes(png, &decoded));
    ASSERT_EQ(decoded.Width(), 7);
    ASSERT_EQ(decoded.Height(), 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) EXPECT_EQ(decoded.Pixel(x, y), source.Pixel(x, y)) << x << "," << y;
}

TEST(Image, DamagedOrForeignBytesAreRefused) {
    const std::string png = Gradient(16, 16).EncodePng();
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Strings with zero bytes inside are given their length explicitly; otherwise they would end
    // at the first zero.
    const Case cases[] = {
        {"empty", ""},
        {"cut after the header", png.substr(0, 40)},
        {"cut in the pixels", png.substr(0, png.size() - 20)},
        {"JPEG marker only", std::string("\xFF\xD8\xFF\xE0\0\x10JFIF", 10)},
        {"bitmap", std::string("BM\0\0\0\0\0\0\0\0", 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The output starts as a valid 2x2 picture, so a failed decode that had already resized it
        // would be noticed.
        Platform::Image image(2, 2, 0xFFFFFFFFu);
        EXPECT_FALSE(DecodeBytes(c.bytes, &image));
        EXPECT_EQ(image.Width(), 2);  // left as it was
    }
}

// The process's peak of virtual memory in kB (VmPeak of /proc/self/status).
long PeakVirtualKb() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmPeak:") {
            long kb = 0;
            status >> kb;
            return kb;
        }
    }
    return -1;
}

// A chunk header that claims almost 2 GB follows the IHDR of a real 1x1 picture, and the file ends a
// few bytes later: 104 bytes in all. Decoding must fail without reserving the claimed size.
TEST(Image, ChunkClaimingGigabytesFailsWithoutAllocatingThem) {
    const std::string png = Gradient(1, 1).EncodePng();
    // The PNG signature takes 8 bytes and the IHDR chunk 25: length 4, type 4, data 13 and
    // checksum 4.
    const size_t afterHeader = 8 + 25;
    for (const char* kind : {"tEXt", "zTXt", "iTXt", "iCCP"}) {
        SCOPED_TRACE(kind);
        std::string damaged = png.substr(0, afterHeader);
        damaged +=
            std::string("\x7F\xFF\xFF\xFF", 4) + kind + std::string("Comment\0abcdefghijklmn\0\0\0\0", 26);
        // The inserted piece is 34 bytes (length 4, type 4, body 26), and the picture's own
        // remaining chunks follow it unchanged.
        damaged += png.substr(afterHeader);
        ASSERT_EQ(damaged.size(), 104u);
        // In a child of its own, so that the peak measured is this decode's alone (fork starts it anew).
        const int result = TestSupport::RunInChild([&damaged] {
            const long before = PeakVirtualKb();
            Platform::Image image;
            const bool decoded = DecodeBytes(damaged, &image);
            const long grownKb = PeakVirtualKb() - before;
            // The limit is 256 MB in kB, far above what a 1x1 picture needs and far below the
            // claimed size.
            return decoded ? 2 : grownKb > 256 * 1024 ? 3 : 0;
        });
        EXPECT_EQ(result, 0) << "2: decoded, 3: reserved the claimed size";
    }
}

TEST(Image, ColourKeyMakesExactMatchesTransparentBlack) {
    Platform::Image image(3, 1, 0xFF000000u);
    // One step of red away from the key: the comparison is exact over all channels, so this pixel
    // stays.
    image.SetPixel(1, 0, 0xFF010000u);
    image.ApplyColorKey(0xFF000000u);
    EXPECT_EQ(image.Pixel(0, 0), 0u);
    EXPECT_EQ(image.Pixel(1, 0), 0xFF010000u);
    EXPECT_EQ(image.Pixel(2, 0), 0u);
}

TEST(Image, ResizeAveragesWhenShrinkingAndInterpolatesWhenGrowing) {
    Platform::Image checker(4, 2);
    for (int x = 0; x < 4; ++x) {
        checker.SetPixel(x, 0, x % 2 ? 0xFFFFFFFFu : 0xFF000000u);
        checker.SetPixel(x, 1, x % 2 ? 0xFF000000u : 0xFFFFFFFFu);
    }
    const Platform::Image half = checker.Resized(2, 1);
    // Each 2x2 block holds two black and two white pixels, so a channel averages 510 / 4 = 127.5
    // and rounds up to 0x80.
    EXPECT_EQ(half.Pixel(0, 0), 0xFF808080u);
    EXPECT_EQ(half.Pixel(1, 0), 0xFF808080u);

    Platform::Image ends(2, 1);
    ends.SetPixel(0, 0, 0xFF000000u);
    ends.SetPixel(1, 0, 0xFFFFFFFFu);
    const Platform::Image grown = ends.Resized(4, 1);
    EXPECT_EQ(grown.Pixel(0, 0), 0xFF000000u);
    EXPECT_EQ(grown.Pixel(3, 0), 0xFFFFFFFFu);
    // Pixel centres are mapped back: target 1 lies at 1.5 * 2 / 4 - 0.5 = 0.25 between the ends,
    // and 0.25 * 255 rounds to 64, or 0x40. The outer targets fall beyond the source centres and
    // take the end colours.
    EXPECT_EQ(grown.Pixel(1, 0), 0xFF404040u);
}

}  // namespace
