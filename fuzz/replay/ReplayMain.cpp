// Runs a fuzz target over saved inputs, as the test suite does: every file below the folders named on
// the command line (missing folders are skipped), each whole and cut short at a few lengths. A file
// ending in ".hex" holds its bytes as hexadecimal text; blanks and lines starting with '#' are
// ignored. Fails when no input is found or a ".hex" file is malformed; a fault in the reader is
// caught by the sanitizers the test build links in.

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

namespace fs = std::filesystem;

bool DecodeHex(const std::string& text, std::vector<uint8_t>& bytes) {
    int pending = -1;
    bool lineStart = true;
    bool comment = false;
    for (const char c : text) {
        if (c == '\n') {
            lineStart = true;
            comment = false;
            continue;
        }
        if (comment) continue;
        if (lineStart && c == '#') {
            comment = true;
            continue;
        }
        lineStart = false;
        if (std::isspace(static_cast<unsigned char>(c))) continue;
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
        const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(c) - 'a' + 10;
        if (pending < 0) {
            pending = digit;
        } else {
            bytes.push_back(static_cast<uint8_t>(pending * 16 + digit));
            pending = -1;
        }
    }
    return pending < 0;
}

bool ReadInput(const fs::path& path, std::vector<uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (path.extension() == ".hex") return DecodeHex(content, bytes);
    bytes.assign(content.begin(), content.end());
    return true;
}

void Run(const std::vector<uint8_t>& bytes) {
    const size_t size = bytes.size();
    const std::set<size_t> lengths = {size,
                                      size - std::min<size_t>(size, 1),
                                      size * 3 / 4,
                                      size / 2,
                                      size / 4,
                                      std::min<size_t>(size, 64),
                                      std::min<size_t>(size, 16),
                                      0};
    for (auto length = lengths.rbegin(); length != lengths.rend(); ++length) {
        // Each run gets its own copy, so that a read past the given length is caught.
        const std::vector<uint8_t> input(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(*length));
        LLVMFuzzerTestOneInput(input.data(), input.size());
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i) {
        std::error_code error;
        if (!fs::is_directory(argv[i], error)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(argv[i]))
            if (entry.is_regular_file()) inputs.push_back(entry.path());
    }
    std::sort(inputs.begin(), inputs.end());
    if (inputs.empty()) {
        std::fprintf(stderr, "no inputs found in the folders given\n");
        return 1;
    }
    for (const auto& path : inputs) {
        std::vector<uint8_t> bytes;
        if (!ReadInput(path, bytes)) {
            std::fprintf(stderr, "%s: cannot be read as an input\n", path.string().c_str());
            return 1;
        }
        std::printf("%s (%zu bytes)\n", path.string().c_str(), bytes.size());
        std::fflush(stdout);
        Run(bytes);
    }
    std::printf("%zu inputs ran clean\n", inputs.size());
    return 0;
}
