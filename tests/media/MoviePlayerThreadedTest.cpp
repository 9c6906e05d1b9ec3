/*
 * Plays one short movie eight times while three threads work at once: the player's own thread
 * writes pictures, the main thread draws them, and a third thread keeps pulling sound from the
 * mixer. One mutex, given to each renderer, keeps drawing and writing apart. Rounds differ in
 * whether they have sound and in how long they play before the close.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/media/drawing/MovieRenderer.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/platform/AudioMixer.h"
#include "engine/platform/MoviePlayer.h"
#include "tests/support/MovieFixture.h"

namespace {

using TestSupport::MovieSpec;

// Red, then blue, in pictures of 20 ms, with a tone.
const MovieSpec kQuickHalves{
    "color=c=red:s=64x48:r=50:d=0.5,format=rgb24[a];color=c=blue:s=64x48:r=50:d=0.5,"
    "format=rgb24[b];[a][b]concat=n=2:v=1:a=0[out0]",
    "sine=frequency=375:sample_rate=48000:duration=1",
    {"-c:v", "rawvideo", "-pix_fmt", "bgr24", "-c:a", "pcm_s16le", "-f", "avi"}};

class MoviePlayerThreaded : public TestSupport::MovieFixture {};

// The decoder writes pictures while the main thread draws them, a stand-in for the audio device pulls
// the sound, and the movie is rewound and closed at every stage of its playing.
TEST_F(MoviePlayerThreaded, OpenPlayRewindAndCloseWhileTheMainThreadDrawsAndTheMixerPulls) {
    const std::string path = Make("quick", kQuickHalves) + ".dat";
    Platform::AudioMixer mixer(48000);
    std::atomic<bool> stop{false};
    std::thread device([&] {
        // 480 frames of two channels, 10 ms at 48000 Hz.
        std::vector<int16_t> out(480 * 2);
        while (!stop.load()) {
            mixer.Mix(out.data(), 480);
            std::this_thread::yield();
        }
    });

    std::mutex lock;
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        const bool withSound = round % 2 == 1;
        Drawing::MovieRenderer renderer;
        renderer.m_pLock = &lock;
        ASSERT_TRUE(renderer.Open(Device(), path, 0, withSound ? &mixer : nullptr));
        Drawing::TextureBoard* board =
            m_manager->CreateBoardFromD3DTexture(64, 48, 64, 48, renderer.GetMovieTexture());
        ASSERT_NE(board, nullptr);
        renderer.HandOverTexture();
        renderer.Run();
        // Until a first picture has arrived the texture is neither red nor blue, and the colour
        // check below would fail.
        ASSERT_TRUE(renderer.m_player->WaitForPictures(1, kPatienceMs));
        // 4, 7, 10 and so on up to 25 frames. Round 0 closes before the rewind at frame 6, and
        // round 1 closes right after it.
        const int closeAt = 4 + round * 3;
        for (int frame = 0; frame < closeAt; ++frame) {
            BeginFrame(TestSupport::kBlack);
            {
                std::lock_guard guard(lock);
                board->Draw();
            }
            const uint32_t shown = EndFrame().Pixel(0, 0);
            // Which half shows depends on the threads' timing, so either colour passes.
            EXPECT_TRUE(shown == TestSupport::kRed || shown == TestSupport::kBlue) << std::hex << shown;
            m_clock.Advance(40);
            if (frame == 6) renderer.SetCurrentPosition(0.0);
            (void)renderer.HasFinished();
            (void)renderer.GetCurrentPosition();
        }
        EXPECT_GE(renderer.m_player->PicturesShown(), 1u);
        renderer.Close();
        m_manager->DestroyBoard(board);
    }
    // The puller stops only after the last round, so every Close happens while sound is still
    // being pulled.
    stop.store(true);
    device.join();
}

}  // namespace
