// The fuzz targets of the object and layout readers, run here over their seeds and every cut of them,
// so that they build and hold in the test suite whether or not the fuzzing build is there.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>

#include "tests/support/TempDir.h"

#define LLVMFuzzerTestOneInput QmobjFuzzInput
#include "fuzz/qmobj_fuzz.cpp"
#undef LLVMFuzzerTestOneInput
#define LLVMFuzzerTestOneInput QmlayFuzzInput
#include "fuzz/qmlay_fuzz.cpp"
#undef LLVMFuzzerTestOneInput

namespace {

// The bytes of a seed file: hexadecimal text, lines starting with '#' skipped.
std::string SeedBytes(const std::filesystem::path& path) {
    std::string bytes;
    int pending = -1;
    bool comment = false;
    bool lineStart = true;
    for (const char c : TestSupport::ReadFile(path)) {
        if (c == '\n') {
            comment = false;
            lineStart = true;
            continue;
        }
        if (lineStart && c == '#') comment = true;
        lineStart = false;
        if (comment || !std::isxdigit(static_cast<unsigned char>(c))) continue;
        const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(c) - 'a' + 10;
        if (pending < 0) {
            pending = digit;
        } else {
            bytes += static_cast<char>(pending * 16 + digit);
            pending = -1;
        }
    }
    return bytes;
}

template <typename Target>
void RunOverSeeds(const char* name, Target target) {
    const std::filesystem::path folder = std::filesystem::path(QUELMAR_SOURCE_DIR) / "fuzz" / "seeds" / name;
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string bytes = SeedBytes(entry.path());
        ASSERT_FALSE(bytes.empty()) << entry.path();
        ++seeds;
        for (size_t length = 0; length <= bytes.size(); ++length)
            target(reinterpret_cast<const uint8_t*>(bytes.data()), length);
    }
    EXPECT_GT(seeds, 0) << name;
}

TEST(ReaderFuzzTargets, RunOverTheirSeedsAndEveryCutOfThem) {
    RunOverSeeds("qmobj", QmobjFuzzInput);
    RunOverSeeds("qmlay", QmlayFuzzInput);
}

}  // namespace
