/*
 * Generates small movies from ffmpeg graphs, plays them through a MovieRenderer and checks the
 * texels, the position and the end it reports. Decoding runs on the player's thread, so the tests
 * first wait for a picture or the stream's end and only then look. Time moves only when a test
 * moves it: through m_clock for a silent movie, through mixer.Mix for one with sound.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/media/drawing/DrawingMessages.h"
#include "engine/media/drawing/MovieRenderer.h"
#include "engine/platform/AudioMixer.h"
#include "engine/platform/MoviePlayer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/MovieFixture.h"

namespace {

using TestSupport::MovieSpec;

// One plain colour of a lavfi graph, kept in RGB so that 24-bit movies carry it exactly.
std::string Plain(const std::string& colour, int width, int height, const std::string& label) {
    // Ten pictures a second for one second, so a movie built from these parts has ten pictures and
    // lasts 1000 ms.
    return "color=c=" + colour + ":s=" + std::to_string(width) + "x" + std::to_string(height) +
           ":r=10:d=1,format=rgb24[" + label + "]";
}

// A picture of two colours side by side (the left one `leftWidth` wide) over a band of a third.
std::string Quarters(int width, int height, int leftWidth, const std::string& left, const std::string& right,
                     const std::string& band) {
    // For 64 by 48 with a left width of 32 this gives two 32 by 24 fields above a 64 by 24 band.
    // The height has to be even, or the halves lose a row.
    return Plain(left, leftWidth, height / 2, "a") + ";" + Plain(right, width - leftWidth, height / 2, "b") +
           ";[a][b]hstack[top];" + Plain(band, width, height / 2, "bottom") + ";[top][bottom]vstack[out0]";
}

class MovieRendererTest : public TestSupport::MovieFixture {
protected:
    void TearDown() override {
        renderer.Close();  // its texture needs the device
        MovieFixture::TearDown();
    }

    // Opens `base` + ".dat", runs it and waits for its first picture.
    bool OpenAndShowFirst(const std::string& base, int alphaLayout, Platform::AudioMixer* mixer = nullptr) {
        // The renderer gets the lock before Open, so it is in place before the player can write a
        // picture.
        renderer.m_pLock = &lock;
        if (!renderer.Open(Device(), base + ".dat", alphaLayout, mixer)) return false;
        renderer.Run();
        // The clock is not advanced here, so the picture waited for is the one due at time 0.
        return renderer.m_player->WaitForPictures(1, kPatienceMs);
    }
    // Takes the fixture's lock along, since the player may be writing to the same texture.
    uint32_t TexelAt(int x, int y) { return Texel(renderer.GetMovieTexture(), lock, x, y); }

    Platform::AudioMixer mixer{48000};  // no device: only Mix moves its sound on
    std::mutex lock;
    // Declared after the mixer and the lock and therefore destroyed before them, as it holds
    // pointers to both.
    Drawing::MovieRenderer renderer;
};

struct TexelCase {
    int x;
    int y;
    uint32_t argb;
};

// Width and height are those of the picture shown, not of the movie's frame: with the alpha layout
// a frame of 64 by 96 gives a picture of 64 by 48.
struct FirstPictureCase {
    const char* name;
    MovieSpec spec;
    int alphaLayout;
    int width;
    int height;
    int tolerance;
    std::vector<TexelCase> texels;
};

TEST_F(MovieRendererTest, FirstPictureReachesTheTextureInTheMoviesLayout) {
    // This codec loses detail, so its case allows a tolerance of 24 and samples texels away from
    // the colour borders; the raw movies must match exactly.
    const std::vector<std::string> mpeg4 = {"-c:v", "mpeg4", "-q:v", "1", "-f", "avi"};
    const FirstPictureCase cases[] = {
        {"upright and opaque",
         {Quarters(64, 48, 32, "red", "lime", "blue")},
         0,
         64,
         48,
         0,
         {{0, 0, 0xFFFF0000u},
          {31, 23, 0xFFFF0000u},
          {32, 0, 0xFF00FF00u},
          {0, 24, 0xFF0000FFu},
          {63, 47, 0xFF0000FFu}}},
        {"a width that is no multiple of four converts its last columns",
         {Quarters(66, 48, 62, "red", "lime", "blue")},
         0,
         66,
         48,
         0,
         {{61, 0, 0xFFFF0000u}, {64, 0, 0xFF00FF00u}, {65, 23, 0xFF00FF00u}, {65, 47, 0xFF0000FFu}}},
        {"alpha layout: colour from the upper half, alpha from the lower half's red",
         {Plain("red", 32, 48, "a") + ";" + Plain("lime", 32, 48, "b") + ";[a][b]hstack[top];" +
          Plain("0x404040", 32, 48, "c") + ";" + Plain("0xC0C0C0", 32, 48, "d") +
          ";[c][d]hstack[mask];[top][mask]vstack[out0]"},
         1,
         64,
         48,
         0,
         {{0, 0, 0x40FF0000u}, {31, 47, 0x40FF0000u}, {32, 0, 0xC000FF00u}, {63, 47, 0xC000FF00u}}},
        {"a compressed movie decodes to its colours",
         {Quarters(64, 48, 32, "red", "lime", "blue"), "", mpeg4},
         0,
         64,
         48,
         24,
         {{4, 4, 0xFFFF0000u}, {60, 4, 0xFF00FF00u}, {32, 44, 0xFF0000FFu}}},
    };
    // One renderer plays all the cases in turn, which also shows that it can be opened again after
    // Close.
    for (const FirstPictureCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(OpenAndShowFirst(Make("first", c.spec), c.alphaLayout));
        EXPECT_EQ(renderer.m_width, c.width);
        EXPECT_EQ(renderer.m_height, c.height);
        EXPECT_EQ(renderer.m_stride, Drawing::MovieRenderer::SourceStride(c.width));
        for (const TexelCase& t : c.texels) {
            const uint32_t texel = TexelAt(t.x, t.y);
            // The tolerance is for the colours alone. Alpha is compared exactly on the next line:
            // 0xFF for an opaque movie, or the mask's red, such as 0x40 on the left of the alpha
            // case.
            EXPECT_TRUE(TestSupport::RgbNear(texel, t.argb, c.tolerance)) << t.x << "," << t.y;
            EXPECT_EQ(texel >> 24, t.argb >> 24) << t.x << "," << t.y;
        }
        renderer.Close();
    }
}

TEST_F(MovieRendererTest, NothingIsShownBeforeTheMovieRuns) {
    renderer.m_pLock = &lock;
    ASSERT_TRUE(
        renderer.Open(Device(), Make("still", {Quarters(64, 48, 32, "red", "lime", "blue")}) + ".dat", 0));
    // The wait is meant to run out: 50 ms pass without a picture, because Open alone does not
    // start the playing.
    EXPECT_FALSE(renderer.m_player->WaitForPictures(1, 50));
    // The texture starts as zero, alpha included, so an unstarted movie is transparent rather than
    // black.
    EXPECT_EQ(TexelAt(0, 0), 0u);
    EXPECT_DOUBLE_EQ(renderer.GetCurrentPosition(), 0.0);
    renderer.Run();
    ASSERT_TRUE(renderer.m_player->WaitForPictures(1, kPatienceMs));
    EXPECT_EQ(TexelAt(0, 0), 0xFFFF0000u);
}

TEST_F(MovieRendererTest, ASilentMovieFinishesWhenTheClockPassesItsLength) {
    // Ten pictures of 100 ms: the last one is shown from 900 ms to 1000 ms.
    ASSERT_TRUE(OpenAndShowFirst(Make("second", {Quarters(64, 48, 32, "red", "lime", "blue")}), 0));
    EXPECT_DOUBLE_EQ(renderer.GetStopTime(), 1.0);
    m_clock.Advance(999);
    // With all pictures decoded, only the clock can still hold back the end, so the 0 from
    // HasFinished below is about the missing millisecond.
    ASSERT_TRUE(renderer.m_player->WaitForStreamEnd(kPatienceMs));
    EXPECT_NEAR(renderer.GetCurrentPosition(), 0.999, 1e-9);
    EXPECT_EQ(renderer.HasFinished(), 0);
    m_clock.Advance(1);
    EXPECT_EQ(renderer.HasFinished(), 1);
}

TEST_F(MovieRendererTest, APausedMovieKeepsItsTime) {
    ASSERT_TRUE(OpenAndShowFirst(Make("paused", {Quarters(64, 48, 32, "red", "lime", "blue")}), 0));
    m_clock.Advance(300);
    renderer.Pause();
    // These five seconds pass while paused and must not count: 300 ms before and 100 ms after the
    // pause add up to 0.4 s.
    m_clock.Advance(5000);
    EXPECT_NEAR(renderer.GetCurrentPosition(), 0.3, 1e-9);
    EXPECT_EQ(renderer.HasFinished(), 0);
    renderer.Run();
    m_clock.Advance(100);
    EXPECT_NEAR(renderer.GetCurrentPosition(), 0.4, 1e-9);
}

TEST_F(MovieRendererTest, RewindingFlushesAndPlaysFromTheStartAgain) {
    // Red for the first half second, blue for the second.
    const std::string graph =
        "color=c=red:s=64x48:r=10:d=0.5,format=rgb24[a];color=c=blue:s=64x48:r=10:d=0.5,format=rgb24[b];"
        "[a][b]concat=n=2:v=1:a=0[out0]";
    ASSERT_TRUE(OpenAndShowFirst(Make("halves", {graph}), 0));
    // Goes straight to the end, so the texture must hold the last picture, blue, and the pictures
    // before it may be passed over.
    m_clock.Advance(1000);
    ASSERT_TRUE(renderer.m_player->WaitForStreamEnd(kPatienceMs));
    EXPECT_EQ(TexelAt(0, 0), 0xFF0000FFu);
    EXPECT_EQ(renderer.HasFinished(), 1);
    // Remembered before the rewind, because the count runs on across it: waiting for one more than
    // this proves that a new picture came, not that an old one was counted.
    const uint64_t shown = renderer.m_player->PicturesShown();

    EXPECT_TRUE(renderer.SetCurrentPosition(0.0));
    // Rewinding takes back the finished state at once, before a new picture is waited for.
    EXPECT_EQ(renderer.HasFinished(), 0);
    EXPECT_LT(renderer.GetCurrentPosition(), 0.001);
    ASSERT_TRUE(renderer.m_player->WaitForPictures(shown + 1, kPatienceMs));
    EXPECT_EQ(TexelAt(0, 0), 0xFFFF0000u);
    EXPECT_FALSE(renderer.SetCurrentPosition(0.5));  // the owners only ever go back to the start
}

TEST_F(MovieRendererTest, AFileThatCannotBePlayedLogsTheLineAndLeavesNothing) {
    const std::string real = Make("real", {Quarters(64, 48, 32, "red", "lime", "blue")});
    m_temp.Write("empty.dat", "");
    m_temp.Write("text.dat", std::string(4096, 'x'));
    // 200 bytes keep the beginning of a real movie but none of what follows, so the file looks
    // right at first and then breaks off.
    m_temp.Write("cut.dat", TestSupport::ReadFile(real + ".dat").substr(0, 200));
    struct Case {
        const char* name;
        std::string base;
    };
    // The last case is a file that can be decoded but has only sound; without a picture stream it
    // is refused like the broken ones.
    const Case cases[] = {
        {"missing", m_temp.Folder() + "absent"},
        {"empty", m_temp.Folder() + "empty"},
        {"not a movie", m_temp.Folder() + "text"},
        {"cut after the header", m_temp.Folder() + "cut"},
        {"sound only",
         Make("sound",
              {"sine=frequency=440:sample_rate=48000:duration=1", "", {"-c:a", "pcm_s16le", "-f", "wav"}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh capture for each case, so that a line logged by an earlier one cannot satisfy
        // the check.
        TestSupport::LogCapture log;
        renderer.m_pLock = &lock;
        EXPECT_FALSE(renderer.Open(Device(), c.base + ".dat", 0));
        char line[512];
        std::snprintf(line, sizeof line, Drawing::Messages::kMovieLoadFailed, (c.base + ".dat").c_str());
        EXPECT_TRUE(log.Contains(line)) << line;
        EXPECT_EQ(renderer.GetMovieTexture(), nullptr);
        EXPECT_EQ(renderer.HasControl(), 0);
        // A movie that failed to open is not reported as finished either.
        EXPECT_EQ(renderer.HasFinished(), 0);
    }
}

TEST_F(MovieRendererTest, AStreamWithoutPicturesEndsInsteadOfWaitingForEver) {
    // A picture stream whose every picture was dropped, beside half a second of sound.
    const MovieSpec spec{"color=c=red:s=64x48:r=10:d=1",
                         "sine=frequency=375:sample_rate=48000:duration=0.5",
                         {"-c:v", "mpeg4", "-c:a", "pcm_s16le", "-f", "matroska"},
                         "select=0"};
    const std::string base = Make("nopictures", spec);
    // The cast gives both list entries the same pointer type, which the loop needs to deduce its
    // list.
    for (Platform::AudioMixer* sound : {static_cast<Platform::AudioMixer*>(nullptr), &mixer}) {
        SCOPED_TRACE(sound != nullptr ? "with its sound" : "silent");
        renderer.m_pLock = &lock;
        // Opened by hand, since OpenAndShowFirst would wait for a picture that never comes.
        ASSERT_TRUE(renderer.Open(Device(), base + ".dat", 0, sound));
        renderer.Run();
        ASSERT_TRUE(renderer.m_player->WaitForStreamEnd(kPatienceMs));
        if (sound != nullptr) {
            // It ends with its sound: not before the half second has been played, and soon after. The
            // player feeds the ring on its own thread, so the sound is mixed in small steps until then.
            EXPECT_EQ(renderer.HasFinished(), 0);
            constexpr int kStep = 48000 / 50;
            std::vector<int16_t> out(kStep * 2);
            int mixed = 0;
            // The limit of four seconds of sound, eight times what the file holds, turns a movie
            // that never ends into a failure instead of a hang.
            while (renderer.HasFinished() == 0 && mixed < 48000 * 4) {
                mixer.Mix(out.data(), kStep);
                mixed += kStep;
                // Leaves the player's thread time to refill the ring between steps.
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            // Half a second is 24000 frames, or 25 steps of 960; ending with fewer would cut the
            // sound short.
            EXPECT_GE(mixed, 48000 / 2);
        }
        EXPECT_EQ(renderer.HasFinished(), 1);
        EXPECT_EQ(renderer.m_player->PicturesShown(), 0u);
        renderer.Close();
    }
}

// The sound's clock paces the pictures, and the volume is the renderer's.
TEST_F(MovieRendererTest, WithSoundThePicturesFollowTheFramesTheMixerTook) {
    const MovieSpec spec{
        "color=c=red:s=64x48:r=10:d=0.5,format=rgb24[a];color=c=blue:s=64x48:r=10:d=0.5,"
        "format=rgb24[b];[a][b]concat=n=2:v=1:a=0[out0]",
        "sine=frequency=375:sample_rate=48000:duration=1",
        {"-c:v", "rawvideo", "-pix_fmt", "bgr24", "-ac", "1", "-c:a", "pcm_s16le", "-f", "avi"}};
    ASSERT_TRUE(OpenAndShowFirst(Make("toned", spec), 0, &mixer));
    ASSERT_TRUE(renderer.m_player->HasSound());
    // Without sound ready in the mixer the first Mix could come out silent, and the position would
    // fall short of the frames mixed.
    ASSERT_TRUE(renderer.m_player->WaitForSound(kPatienceMs));
    // The volume is in hundredths of a decibel, so -1200 is -12 dB. It is set before the first
    // Mix, so that no sample at full volume gets into the peak.
    renderer.SetVolume(-1200);
    m_clock.Advance(5000);  // the program's clock no longer counts
    EXPECT_DOUBLE_EQ(renderer.GetCurrentPosition(), 0.0);

    // A tenth of a second, 4800 frames of two channels; six of these make 28800 frames, or 0.6 s.
    std::vector<int16_t> out(48000 / 10 * 2);
    int peak = 0;
    for (int step = 0; step < 6; ++step) {  // 0.6 s
        mixer.Mix(out.data(), 48000 / 10);
        for (int16_t sample : out) peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
    EXPECT_NEAR(renderer.GetCurrentPosition(), 0.6, 0.001);
    // Blue begins at 500 ms. The sound has passed that point, but the picture arrives on the
    // player's thread and has to be waited for.
    ASSERT_TRUE(renderer.m_player->WaitForPictureAt(500, kPatienceMs));
    EXPECT_EQ(TexelAt(0, 0), 0xFF0000FFu);
    // ffmpeg's sine has an amplitude of 1/8 of full scale, and the mono sound reaches each side at that
    // level; −12 dB scales it by 10^(−0.6).
    EXPECT_NEAR(peak, 4096 * std::pow(10.0, -0.6), 40.0);
    EXPECT_EQ(renderer.HasFinished(), 0);
}

}  // namespace

namespace {

// The file is written as Torvane_Logo.dat and asked for as TORVANE_logo.dat. On a file system that
// tells upper from lower case, a plain open of that name would fail, so Open has to match the name
// without regard to case.
TEST_F(MovieRendererTest, AMovieIsFoundWhateverTheCaseOfItsName) {
    Make("Torvane_Logo", {"color=c=red:s=64x48:r=10:d=0.2,format=rgb24[out0]"});
    EXPECT_TRUE(OpenAndShowFirst(m_temp.Folder() + "TORVANE_logo", 0));
}

}  // namespace
