// Pictures (PNG or JPEG, by signature) as the texture loader decodes them.

#include <cstddef>
#include <cstdint>

#include "engine/platform/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Platform::Image image;
    if (Platform::Image::Decode(data, size, &image) && !image.Empty()) {
        // Touch the last pixel: a picture that says it is bigger than its pixels fails here.
        (void)image.Pixel(image.Width() - 1, image.Height() - 1);
    }
    return 0;
}
