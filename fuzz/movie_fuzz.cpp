// Movie files as the movie renderer opens them (any container FFmpeg recognises by content): the
// streams, every picture and sound decoded and converted, then a rewind and the same again.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/platform/MovieDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Platform::MovieDecoder decoder;
    if (!decoder.OpenMemory(std::vector<uint8_t>(data, data + size), 48000, nullptr)) return 0;
    for (int pass = 0; pass < 2; ++pass) {
        for (int step = 0; step < 4000; ++step)
            if (decoder.Decode() == Platform::MovieDecoder::Output::End) break;
        if (!decoder.SeekToStart()) break;
    }
    return 0;
}
