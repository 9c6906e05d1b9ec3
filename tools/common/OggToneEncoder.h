#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ToolSupport {

// What an Ogg Vorbis tone holds: a sine tone by default, or any signal given per channel and frame.
struct OggTone {
    int channels = 1;
    long sampleRate = 44100;
    long frames = 44100;
    double frequency = 441.0;
    double amplitude = 0.5;
    // "KEY=value" comments, e.g. "LOOPSTART=22050".
    std::vector<std::string> comments;
    // When set, replaces the sine: the sample (-1.0 to 1.0) of `channel` at `frame`.
    std::function<double(int channel, long frame)> signal;
};

// Encodes the tone with libvorbisenc and returns the bytes of the .ogg file, or an empty string when the
// encoder refuses the parameters. Used by the tool that makes the sample game's sounds, the benchmarks and
// the tests.
std::string EncodeOggTone(const OggTone& tone);

}  // namespace ToolSupport
