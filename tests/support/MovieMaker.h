#pragma once

#include <string>
#include <utility>
#include <vector>

namespace TestSupport {

// Makes small movies for tests with the ffmpeg program from its generated sources (lavfi graphs), so
// that each fixture is a line of text beside the test that uses it.
struct MovieSpec {
    // 24-bit RGB in AVI: the colours arrive exactly.
    static std::vector<std::string> ExactCodec() {
        return {"-c:v", "rawvideo", "-pix_fmt", "bgr24", "-f", "avi"};
    }

    MovieSpec(std::string videoGraph, std::string audioGraph = {},
              std::vector<std::string> codecArguments = ExactCodec(), std::string filter = {})
        : video(std::move(videoGraph)),
          audio(std::move(audioGraph)),
          codec(std::move(codecArguments)),
          videoFilter(std::move(filter)) {}

    // The picture's lavfi graph, e.g. "color=c=red:s=64x48:r=10:d=1".
    std::string video;
    // The sound's lavfi graph, or empty for a silent movie.
    std::string audio;
    // Encoder and container arguments.
    std::vector<std::string> codec;
    // Filters on the picture (e.g. "select=0" to drop every picture).
    std::string videoFilter;
};

// Writes the movie to `nativePath`; true when ffmpeg made it.
bool MakeMovie(const std::string& nativePath, const MovieSpec& spec);

}  // namespace TestSupport
