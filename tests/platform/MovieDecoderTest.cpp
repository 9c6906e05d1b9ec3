/*
 * Short movies are generated into a temporary folder, opened by path or from memory, and decoded
 * to the end to check pictures, times, sound and refusals. Decode moves one step and says what
 * that step gave; Picture, PictureTimeMs and Audio are then read for that step before the next
 * call. The rate passed on opening is the one the sound is converted to. End is not final:
 * SeekToStart lets the same decoder run through the movie again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/MovieDecoder.h"
#include "tests/support/MovieMaker.h"
#include "tests/support/TempDir.h"

namespace {

using Platform::MovieDecoder;

// Copies by iterator, so zero bytes inside a movie are kept and the length is the string's, not
// that of a C string.
std::vector<uint8_t> Bytes(const std::string& text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

// Decodes to the end (at most `limit` steps) and counts the pictures.
int CountPictures(MovieDecoder& decoder, int limit = 10000) {
    // The limit counts decode steps, not pictures, so a decoder that gives sound for ever stops
    // here too. Running out fails the test but still returns the count so far.
    int pictures = 0;
    for (int step = 0; step < limit; ++step) {
        const MovieDecoder::Output out = decoder.Decode();
        if (out == MovieDecoder::Output::End) return pictures;
        if (out == MovieDecoder::Output::Picture) ++pictures;
    }
    ADD_FAILURE() << "no end after " << limit << " steps";
    return pictures;
}

class MovieDecoderTest : public testing::Test {
protected:
    // The name is joined to Folder() as it is, with no separator added. EXPECT_TRUE is used
    // because an ASSERT cannot leave a function that returns a value.
    std::string MakeFile(const std::string& name, const TestSupport::MovieSpec& spec) {
        const std::string path = temp.Folder() + name;
        EXPECT_TRUE(TestSupport::MakeMovie(path, spec));
        return path;
    }
    TestSupport::TempDir temp;
};

TEST_F(MovieDecoderTest, AMovieInMemoryGivesThePicturesAndTimesOfTheFile) {
    // Ten pictures a second for one second: ten pictures of 100 ms each, 1000 ms in all, and no
    // sound source.
    const std::string path = MakeFile("ten.dat", {"color=c=red:s=64x48:r=10:d=1,format=rgb24[out0]"});
    MovieDecoder fromFile;
    MovieDecoder fromMemory;
    ASSERT_TRUE(fromFile.Open(path, 0, nullptr));
    ASSERT_TRUE(fromMemory.OpenMemory(Bytes(TestSupport::ReadFile(path)), 0, nullptr));
    EXPECT_EQ(fromMemory.Width(), 64);
    EXPECT_EQ(fromMemory.Height(), 48);
    EXPECT_EQ(fromMemory.DurationMs(), 1000);
    EXPECT_FALSE(fromMemory.HasAudio());
    for (int i = 0; i < 10; ++i) {
        ASSERT_EQ(fromMemory.Decode(), MovieDecoder::Output::Picture) << i;
        ASSERT_EQ(fromFile.Decode(), MovieDecoder::Output::Picture) << i;
        EXPECT_EQ(fromMemory.PictureTimeMs(), 100 * i);
        EXPECT_EQ(fromMemory.PictureDurationMs(), 100);
        const uint8_t* p = fromMemory.Picture();
        // Pure red reads 0, 0, 255, 255, so the bytes of a pixel lie in the order blue, green,
        // red, with 255 in the fourth.
        EXPECT_EQ((std::vector<int>{p[0], p[1], p[2], p[3]}), (std::vector<int>{0, 0, 255, 255}));
    }
    EXPECT_EQ(fromMemory.Decode(), MovieDecoder::Output::End);
    // The decoder has reached its end here; a full count of ten shows that rewinding loses no
    // picture at the start.
    ASSERT_TRUE(fromMemory.SeekToStart());
    EXPECT_EQ(CountPictures(fromMemory), 10);
}

TEST_F(MovieDecoderTest, SoundComesOutAsStereoAtTheAskedRate) {
    // The source tone has 22050 samples a second and the decoder is asked for 48000, so the count
    // below holds only if the sound is resampled.
    const std::string path =
        MakeFile("toned.dat", {"color=c=red:s=64x48:r=10:d=1",
                               "sine=frequency=440:sample_rate=22050:duration=1",
                               {"-c:v", "mpeg4", "-c:a", "libvorbis", "-f", "matroska"}});
    MovieDecoder decoder;
    ASSERT_TRUE(decoder.Open(path, 48000, nullptr));
    ASSERT_TRUE(decoder.HasAudio());
    size_t frames = 0;
    int pictures = 0;
    for (int step = 0; step < 10000; ++step) {
        const MovieDecoder::Output out = decoder.Decode();
        if (out == MovieDecoder::Output::End) break;
        if (out == MovieDecoder::Output::Picture) ++pictures;
        // Audio() holds left and right samples together, so half its size is the number of stereo
        // frames.
        if (out == MovieDecoder::Output::Audio) frames += decoder.Audio().size() / 2;
    }
    EXPECT_EQ(pictures, 10);
    // One second at 48000 should give about 48000 frames. The 2% leaves 960 either way, as a lossy
    // codec and a resampler need not keep the exact length.
    EXPECT_NEAR(static_cast<double>(frames), 48000.0, 48000.0 * 0.02);
}

TEST_F(MovieDecoderTest, DamagedOrUnsuitableBytesFailToOpenOrEndWithoutHarm) {
    const std::string movie =
        TestSupport::ReadFile(MakeFile("good.dat", {"color=c=red:s=64x48:r=10:d=1",
                                                    "sine=frequency=440:sample_rate=48000:duration=1",
                                                    {"-c:v", "mpeg4", "-c:a", "pcm_s16le", "-f", "avi"}}));
    // With more than 4000 bytes, the damage below, which starts at a third of the file, lies
    // beyond byte 1332 and leaves the beginning whole.
    ASSERT_GT(movie.size(), 4000u);
    std::string flipped = movie;
    // Inverts all bits of every 97th byte, which spreads the damage over both pictures and sound.
    for (size_t i = movie.size() / 3; i < movie.size(); i += 97) flipped[i] = static_cast<char>(~flipped[i]);
    struct Case {
        const char* name;
        std::string bytes;
        bool opens;
    };
    // Input without a complete header must be refused with a message; input whose beginning is
    // whole must open, however bad the rest is.
    const Case cases[] = {
        {"nothing", "", false},
        {"text", std::string(3000, 'q'), false},
        {"the header only", movie.substr(0, 300), false},
        {"cut in the middle", movie.substr(0, movie.size() / 2), true},
        {"flipped bytes after the header", flipped, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MovieDecoder decoder;
        std::string error;
        const bool opened = decoder.OpenMemory(Bytes(c.bytes), 48000, &error);
        EXPECT_EQ(opened, c.opens) << error;
        if (!opened) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        // The number of pictures is not checked, as damage may cost some. What counts is that
        // decoding ends within the step limit, both at first and after a rewind.
        CountPictures(decoder);
        decoder.SeekToStart();
        CountPictures(decoder);
    }
}

TEST_F(MovieDecoderTest, APictureWiderThanTheLimitIsRefused) {
    // Eight pixels past the limit with a height of only 8, so the width alone is the reason for
    // the refusal.
    const int wide = MovieDecoder::kMaxSide + 8;
    const std::string path =
        MakeFile("wide.dat", {"color=c=red:s=" + std::to_string(wide) + "x8:r=10:d=0.1,format=rgb24[out0]"});
    MovieDecoder decoder;
    std::string error;
    EXPECT_FALSE(decoder.Open(path, 0, &error));
    EXPECT_EQ(error, "no usable picture size");
}

}  // namespace
