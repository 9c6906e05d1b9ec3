/*
 * Plays a one-second generated movie through Objects::MovieBoard and checks where its pictures
 * land, what happens at its end and what is left when opening fails. The tests move m_clock by
 * hand, but pictures arrive in their own time, so the checks on a playing movie's pixels wait on
 * the player first. Control goes from Open, which makes the texture and board, to the renderer's
 * Run, then to Update for the end of the movie and Draw for the picture. Finalize takes the board
 * out of the fixture's m_manager again.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/media/drawing/DrawingMessages.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/objects/MovieBoard.h"
#include "engine/platform/MoviePlayer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/MovieFixture.h"

namespace {

using TestSupport::MovieSpec;

// Red for the first half second, blue for the second, in pictures of 100 ms, with a tone throughout.
const MovieSpec kHalves{
    "color=c=red:s=64x48:r=10:d=0.5,format=rgb24[a];color=c=blue:s=64x48:r=10:d=0.5,"
    "format=rgb24[b];[a][b]concat=n=2:v=1:a=0[out0]",
    "sine=frequency=375:sample_rate=48000:duration=1",
    {"-c:v", "rawvideo", "-pix_fmt", "bgr24", "-c:a", "pcm_s16le", "-f", "avi"}};

class MovieBoardTest : public TestSupport::MovieFixture {
protected:
    void TearDown() override {
        // Has to come before the base TearDown because the board lives in the fixture's manager.
        // It must also accept a movie that is already finalized or did not open, since some tests
        // end that way.
        movie.Finalize();
        MovieFixture::TearDown();
    }

    // Opens the movie at the object's position, runs it and waits for its first picture.
    void OpenAndRun(const std::string& base) {
        movie.Open(base, 0);
        ASSERT_NE(movie.m_pBoard, nullptr);
        movie.m_renderer.Run();
        ASSERT_TRUE(movie.m_renderer.m_player->WaitForPictures(1, kPatienceMs));
    }
    Platform::Image DrawMovie() {
        BeginFrame(TestSupport::kBlack);
        movie.Draw();
        return EndFrame();
    }
    // Reads the movie's texture directly, so a test can check the current picture without drawing
    // the board.
    uint32_t TexelAt(int x, int y) { return Texel(movie.m_renderer.GetMovieTexture(), movie.m_lock, x, y); }

    Objects::MovieBoard movie;
};

TEST_F(MovieBoardTest, ShowsTheMovieAtItsTruncatedPositionAndNeverPlaysItsSound) {
    movie.m_x = 10.7f;
    movie.m_y = 20.2f;
    movie.m_offsetX = 30.0f;  // not added to a movie board
    OpenAndRun(Make("halves", kHalves));
    EXPECT_EQ(movie.GetWidth(), 64);
    EXPECT_EQ(movie.GetHeight(), 48);
    EXPECT_FALSE(movie.m_renderer.m_player->HasSound());
    EXPECT_EQ(movie.m_renderer.GetVolume(), -10000);

    const Platform::Image frame = DrawMovie();
    // 10.7 and 20.2 are cut to 10 and 20, so the 64 by 48 picture fills columns 10 to 73 and rows
    // 20 to 67. Columns 9 and 74 and row 68 must stay black.
    EXPECT_EQ(frame.Pixel(10, 20), TestSupport::kRed);
    EXPECT_EQ(frame.Pixel(73, 67), TestSupport::kRed);
    EXPECT_EQ(frame.Pixel(9, 20), TestSupport::kBlack);
    EXPECT_EQ(frame.Pixel(74, 20), TestSupport::kBlack);
    EXPECT_EQ(frame.Pixel(10, 68), TestSupport::kBlack);

    // The next picture is uploaded when the board is drawn again.
    m_clock.Advance(500);
    ASSERT_TRUE(movie.m_renderer.m_player->WaitForPictureAt(500, kPatienceMs));
    EXPECT_EQ(DrawMovie().Pixel(40, 40), TestSupport::kBlue);
}

TEST_F(MovieBoardTest, ALoopingBoardRewindsAtItsStopTimeAndAPlainOneStaysOnItsLastPicture) {
    const std::string base = Make("halves", kHalves);
    for (int loop : {0, 1}) {
        SCOPED_TRACE(loop == 1 ? "looping" : "once");
        OpenAndRun(base);
        movie.m_loop = loop;
        // The movie lasts 1000 ms, so this is one millisecond short of the stop time and Update
        // must not rewind yet.
        m_clock.Advance(999);
        movie.Update();
        EXPECT_GT(movie.m_renderer.GetCurrentPosition(), 0.99);  // before the stop time nothing happens
        m_clock.Advance(1);
        ASSERT_TRUE(movie.m_renderer.m_player->WaitForStreamEnd(kPatienceMs));
        // Taken before Update, since a rewind brings new pictures. Waiting for one more than this
        // count keeps the texel check from seeing the old blue picture.
        const uint64_t shown = movie.m_renderer.m_player->PicturesShown();
        movie.Update();
        if (loop == 1) {
            EXPECT_LT(movie.m_renderer.GetCurrentPosition(), 0.001);
            EXPECT_EQ(movie.m_renderer.HasFinished(), 0);
            ASSERT_TRUE(movie.m_renderer.m_player->WaitForPictures(shown + 1, kPatienceMs));
            EXPECT_EQ(TexelAt(0, 0), TestSupport::kRed);
        } else {
            EXPECT_DOUBLE_EQ(movie.m_renderer.GetCurrentPosition(), 1.0);
            EXPECT_EQ(movie.m_renderer.HasFinished(), 1);
            EXPECT_EQ(TexelAt(0, 0), TestSupport::kBlue);
        }
        // The next pass opens the same object again, so nothing of this one may remain.
        movie.Finalize();
        EXPECT_EQ(movie.m_pBoard, nullptr);
        EXPECT_TRUE(m_manager->Boards().empty());
    }
}

TEST_F(MovieBoardTest, AMovieThatCannotBeOpenedLeavesNoBoard) {
    TestSupport::LogCapture log;
    const std::string base = m_temp.Folder() + "absent";
    movie.Open(base, 0);
    char line[512];
    // The expected line is built from the engine's own format string, with the .dat that Open adds
    // to the base name.
    std::snprintf(line, sizeof line, Drawing::Messages::kMovieLoadFailed, (base + ".dat").c_str());
    EXPECT_TRUE(log.Contains(line)) << line;
    EXPECT_EQ(movie.m_pBoard, nullptr);
    EXPECT_EQ(movie.GetWidth(), 0);
    EXPECT_EQ(movie.GetHeight(), 0);
    EXPECT_TRUE(m_manager->Boards().empty());
    EXPECT_EQ(DrawMovie().Pixel(0, 0), TestSupport::kBlack);

    movie.Open("", 0);  // an empty name is not even looked for
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(MovieBoardTest, AMovieWhoseBoardCannotBeMadeGoesWithItsTexture) {
    const std::string base = Make("halves", kHalves);
    m_manager.reset();  // nothing can make the board
    movie.Open(base, 0);
    // A failed board undoes the whole open: the texture and the playback control go too.
    EXPECT_EQ(movie.m_pBoard, nullptr);
    EXPECT_EQ(movie.m_renderer.GetMovieTexture(), nullptr);
    EXPECT_EQ(movie.m_renderer.HasControl(), 0);
}

}  // namespace
