// qmtone: makes Ogg Vorbis sounds from a text list, for the sample game and for tests.
//
//   qmtone <list> <output folder>
//
// Each line of the list (blank lines and lines starting with '#' are skipped) describes one file:
//   <path below the output folder> <channels> <rate> <seconds> <shape> [KEY=value ...]
// where <shape> is one of
//   tone:<hz>                  a steady sine
//   chime:<hz>                 a sine that dies away, for sound effects
//   voice:<hz>                 a wavering tone in syllables, so that lip sync has levels to follow
//   melody:<hz>,<hz>,...@<s>   notes of <s> seconds each, repeated to the end, softly enveloped
//   pcm:<file>                 recorded samples: raw signed 16-bit little-endian, interleaved by
//                              channel, at the line's rate (a speech synthesiser's output, converted);
//                              <seconds> 0 takes the whole file, more cuts it or pads it with silence
// and KEY=value pairs become Vorbis comments (LOOPSTART and LOOPLENGTH in sample frames).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "tools/common/OggToneEncoder.h"

namespace {

namespace fs = std::filesystem;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Reads a raw 16-bit recording into the tone's signal; `frames` 0 takes the file's own length.
bool ReadRecording(const std::string& path, ToolSupport::OggTone& tone) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const int channels = tone.channels;
    auto samples = std::make_shared<std::vector<int16_t>>(bytes.size() / 2);
    for (size_t i = 0; i < samples->size(); ++i)
        (*samples)[i] = static_cast<int16_t>(static_cast<uint8_t>(bytes[2 * i]) |
                                             (static_cast<uint8_t>(bytes[2 * i + 1]) << 8));
    const long recorded = static_cast<long>(samples->size()) / channels;
    if (recorded == 0) return false;
    if (tone.frames == 0) tone.frames = recorded;
    tone.signal = [samples, channels, recorded](int channel, long frame) {
        if (frame >= recorded) return 0.0;
        return (*samples)[static_cast<size_t>(frame * channels + channel)] / 32768.0;
    };
    return true;
}

bool ParseShape(const std::string& shape, ToolSupport::OggTone& tone) {
    const size_t colon = shape.find(':');
    if (colon == std::string::npos) return false;
    const std::string kind = shape.substr(0, colon);
    const std::string value = shape.substr(colon + 1);
    const double rate = static_cast<double>(tone.sampleRate);
    if (kind == "pcm") return ReadRecording(value, tone);
    if (kind == "tone") {
        tone.frequency = std::atof(value.c_str());
        return tone.frequency > 0;
    }
    if (kind == "chime") {
        const double hz = std::atof(value.c_str());
        tone.signal = [hz, rate](int channel, long frame) {
            const double t = frame / rate;
            return 0.6 * std::exp(-6.0 * t) * std::sin(kTwoPi * hz * t + channel * 0.3);
        };
        return hz > 0;
    }
    if (kind == "voice") {
        const double hz = std::atof(value.c_str());
        tone.signal = [hz, rate](int, long frame) {
            const double t = frame / rate;
            const double syllable = std::pow(std::sin(std::numbers::pi * std::fmod(t * 4.0, 1.0)), 2.0);
            const double pitch = hz * (1.0 + 0.03 * std::sin(kTwoPi * 5.0 * t));
            return 0.5 * syllable * (std::sin(kTwoPi * pitch * t) + 0.3 * std::sin(kTwoPi * 2.0 * pitch * t));
        };
        return hz > 0;
    }
    if (kind == "melody") {
        const size_t at = value.find('@');
        if (at == std::string::npos) return false;
        std::vector<double> notes;
        std::stringstream list(value.substr(0, at));
        for (std::string note; std::getline(list, note, ',');) notes.push_back(std::atof(note.c_str()));
        const double noteSeconds = std::atof(value.substr(at + 1).c_str());
        if (notes.empty() || noteSeconds <= 0) return false;
        tone.signal = [notes, noteSeconds, rate](int channel, long frame) {
            const double t = frame / rate;
            const size_t index = static_cast<size_t>(t / noteSeconds) % notes.size();
            const double inNote = std::fmod(t, noteSeconds) / noteSeconds;
            const double envelope = std::sin(std::numbers::pi * inNote);
            // A low drone under the notes; the right channel is a little brighter.
            const double drone = 0.15 * std::sin(kTwoPi * 110.0 * t);
            return drone + 0.35 * envelope * std::sin(kTwoPi * notes[index] * t) +
                   0.1 * channel * envelope * std::sin(kTwoPi * 2.0 * notes[index] * t);
        };
        return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: qmtone <list> <output folder>\n");
        return 2;
    }
    std::ifstream input(argv[1]);
    if (!input) {
        std::fprintf(stderr, "qmtone: cannot read %s\n", argv[1]);
        return 1;
    }
    const fs::path output = argv[2];
    int lineNumber = 0;
    for (std::string line; std::getline(input, line);) {
        ++lineNumber;
        if (line.empty() || line[0] == '#' || line.find_first_not_of(" \t\r") == std::string::npos) continue;
        std::stringstream fields(line);
        std::string path, shape;
        double seconds = 0;
        ToolSupport::OggTone tone;
        fields >> path >> tone.channels >> tone.sampleRate >> seconds >> shape;
        for (std::string comment; fields >> comment;) tone.comments.push_back(comment);
        tone.frames = static_cast<long>(seconds * static_cast<double>(tone.sampleRate));
        if (fields.bad() || path.empty() || path.find("..") != std::string::npos || tone.channels < 1 ||
            tone.channels > 2 || tone.frames < 0 || !ParseShape(shape, tone) || tone.frames <= 0) {
            std::fprintf(stderr, "qmtone: %s:%d: malformed line\n", argv[1], lineNumber);
            return 1;
        }
        const std::string bytes = ToolSupport::EncodeOggTone(tone);
        if (bytes.empty()) {
            std::fprintf(stderr, "qmtone: %s:%d: the encoder refused the parameters\n", argv[1], lineNumber);
            return 1;
        }
        const fs::path target = output / path;
        std::error_code error;
        fs::create_directories(target.parent_path(), error);
        std::ofstream file(target, std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!file) {
            std::fprintf(stderr, "qmtone: cannot write %s\n", target.string().c_str());
            return 1;
        }
    }
    return 0;
}
