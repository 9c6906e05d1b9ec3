#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/media/audio/Sound.h"
#include "engine/platform/AudioMixer.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

int Qmtone(const TestSupport::TempDir& dir, const std::string& list, std::string* output = nullptr) {
    const fs::path listFile = dir.Write("sounds.txt", list);
    const std::string log = dir.Folder() + "qmtone.log";
    const std::string command = std::string("'") + QUELMAR_TOOLS_DIR + "/qmtone' '" + listFile.string() +
                                "' '" + dir.Folder() + "out' > '" + log + "' 2>&1";
    const int status = std::system(command.c_str());
    if (output) *output = TestSupport::ReadFile(log);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Qmtone, MakesEveryListedSoundWithItsLoopPoints) {
    TestSupport::TempDir dir;
    ASSERT_EQ(Qmtone(dir,
                     "# the sample's kinds of sound\n"
                     "\n"
                     "Sound/BGM/m.ogg 2 44100 2.0 melody:262,330@0.5 LOOPSTART=22050 LOOPLENGTH=44100\n"
                     "Sound/SE/c.ogg 1 22050 0.3 chime:880\n"
                     "Voice06/Fenna_001.ogg 1 22050 1.0 voice:330\n"
                     "t.ogg 1 8000 0.5 tone:440\n"),
              0);
    Platform::AudioMixer mixer;
    struct Expected {
        const char* path;
        uint32_t bufferBytes;
        uint32_t loopEndBytes;
    };
    for (const Expected& e :
         {Expected{"Sound/BGM/m.ogg", 22050 * 4, 66150 * 4}, Expected{"Sound/SE/c.ogg", 6615 * 2, 0},
          Expected{"Voice06/Fenna_001.ogg", 22050 * 2, 0}, Expected{"t.ogg", 4000 * 2, 0}}) {
        Audio::Sound sound(1);
        ASSERT_TRUE(sound.Open(&mixer, dir.Folder() + "out/" + e.path, false)) << e.path;
        EXPECT_EQ(sound.BufferBytes(), e.bufferBytes) << e.path;
        EXPECT_EQ(sound.LoopEndBytes(), e.loopEndBytes) << e.path;
    }
}

// Recorded samples (a speech synthesiser's, converted to raw 16-bit samples): the whole recording, or
// as many seconds as the line asks, cut or padded.
TEST(Qmtone, EncodesRecordedSamples) {
    TestSupport::TempDir dir;
    std::string samples;
    for (int i = 0; i < 11025; ++i) {
        const int16_t value = static_cast<int16_t>((i % 50) * 600 - 15000);
        samples.push_back(static_cast<char>(value & 0xFF));
        samples.push_back(static_cast<char>((value >> 8) & 0xFF));
    }
    const fs::path recording = dir.Write("voice.pcm", samples);
    const fs::path empty = dir.Write("empty.pcm", "");
    ASSERT_EQ(Qmtone(dir, "whole.ogg 1 22050 0 pcm:" + recording.string() + "\n" +
                              "padded.ogg 1 22050 1.0 pcm:" + recording.string() + "\n"),
              0);
    Platform::AudioMixer mixer;
    for (const auto& [path, bytes] :
         {std::pair{"whole.ogg", 11025u * 2}, std::pair{"padded.ogg", 22050u * 2}}) {
        Audio::Sound sound(2);
        ASSERT_TRUE(sound.Open(&mixer, dir.Folder() + "out/" + path, false)) << path;
        EXPECT_EQ(sound.BufferBytes(), bytes) << path;
    }
    // A missing or empty recording is refused like any malformed line.
    for (const std::string& line : {"x.ogg 1 22050 0 pcm:" + empty.string() + "\n",
                                    "x.ogg 1 22050 0 pcm:" + dir.Folder() + "missing.pcm\n"}) {
        std::string output;
        EXPECT_EQ(Qmtone(dir, line, &output), 1) << line;
        EXPECT_NE(output.find("malformed line"), std::string::npos) << line;
    }
}

TEST(Qmtone, RefusesMalformedLines) {
    const char* const lines[] = {
        "x.ogg 1 44100 1.0 hum:440\n",      // unknown shape
        "x.ogg 3 44100 1.0 tone:440\n",     // channels
        "x.ogg 1 44100 0 tone:440\n",       // no frames
        "../x.ogg 1 44100 1.0 tone:440\n",  // leaves the output folder
        "x.ogg 1 44100 1.0 melody:@0.5\n",  // no notes
        "x.ogg one 44100 1.0 tone:440\n",
    };
    for (const char* line : lines) {
        TestSupport::TempDir dir;
        std::string output;
        EXPECT_EQ(Qmtone(dir, line, &output), 1) << line;
        EXPECT_NE(output.find("malformed line"), std::string::npos) << line;
    }
}

// The sample game's BGM, as the build made it: its intro and loop part meet on a note boundary.
TEST(Qmtone, TheSampleBgmHasItsLoopPoints) {
    const fs::path bgm = fs::path(QUELMAR_BINARY_DIR) / "game" / "Resource" / "Sound" / "BGM" / "bgm01.ogg";
    if (!fs::exists(bgm)) GTEST_SKIP() << "the sample game's sounds are not built";
    Platform::AudioMixer mixer;
    Audio::Sound sound(0);
    ASSERT_TRUE(sound.Open(&mixer, bgm.string(), false));
    EXPECT_EQ(sound.IntroBytes(), 88200u * 4);
    EXPECT_EQ(sound.LoopEndBytes(), (88200u + 264600u) * 4);
}

// A sample game's voice as the build spoke and encoded it: a recording of a spoken line's length.
TEST(Qmtone, TheSampleVoicesAreSpoken) {
    const fs::path voice = fs::path(QUELMAR_BINARY_DIR) / "game" / "Resource" / "Voice06" / "Fenna_001.ogg";
    if (!fs::exists(voice)) GTEST_SKIP() << "the sample game's voices are not built";
    Platform::AudioMixer mixer;
    Audio::Sound sound(2);
    ASSERT_TRUE(sound.Open(&mixer, voice.string(), false));
    // More than half a second of 16-bit mono at 22050 Hz.
    EXPECT_GT(sound.BufferBytes(), 22050u);
}

}  // namespace
