/*
 * Drives one sound manager from several threads at once. The fixture's device thread keeps pulling
 * blocks from the manager's mixer, so sounds run to their end without the test bodies mixing
 * anything. One test follows a voice from play to release and on to its gain listener; the other
 * cycles through loads, fades and stops in short steps so that they overlap with the timer.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/media/audio/SoundManager.h"
#include "tests/media/audio/SoundFixture.h"
#include "tests/media/audio/SoundManagerFixture.h"

namespace {

using Audio::SoundKindBgm;
using Audio::SoundKindSe;
using Audio::SoundKindVoice;
using AudioTest::WaitUntil;

// The manager's own 50 ms timer thread runs while the main thread loads, plays, fades and unloads, and
// a thread stands in for SDL's audio thread.
class SoundManagerThreadedTest : public AudioTest::SoundManagerFixture {
protected:
    SoundManagerThreadedTest() : SoundManagerFixture(true) {
        m_manager.SetBgmFadeWhenPlayVoice(1);
        m_device = std::thread([this] {
            // Two int16_t per stereo frame. 441 frames are 10 ms of sound at 44.1 kHz, handed out
            // after a 2 ms sleep, so playback can outrun real time.
            std::vector<int16_t> out(2 * 441);
            while (m_running) {
                m_manager.Mixer()->Mix(out.data(), 441);
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
    }
    // The thread uses the manager in the base class, and destroying a joinable std::thread ends
    // the process, so the join has to come first.
    ~SoundManagerThreadedTest() override {
        m_running = false;
        m_device.join();
    }

    std::atomic<bool> m_running{true};
    std::thread m_device;
};

TEST_F(SoundManagerThreadedTest, TheTimerReleasesFinishedSoundsAndTheMainThreadHearsOfIt) {
    AudioTest::RecordingGainListener follower;
    Add(SoundKindVoice, "v01", 2205, true);
    m_manager.AddGainListener("v01", &follower);
    m_manager.Play("v01", 0);
    ASSERT_TRUE(WaitUntil([&] { return !m_manager.IsLoaded("v01"); }));
    m_manager.NotifyGainListeners();
    ASSERT_FALSE(follower.calls.empty());
    EXPECT_EQ(follower.calls.back().second, -1);
}

TEST_F(SoundManagerThreadedTest, PlayStopFadeAndUnloadRaceTheTimer) {
    WriteSound(SoundKindBgm, "bgm", Tone(44100 * 2, {"LOOPSTART=4410", "LOOPLENGTH=44100"}));
    WriteSound(SoundKindSe, "se", Tone(4410));
    WriteSound(SoundKindVoice, "v01", Tone(4410));
    AudioTest::RecordingGainListener follower;
    for (int round = 0; round < 40; ++round) {
        switch (round % 5) {
            case 0:
                m_manager.Load("bgm", SoundKindBgm, false, true);
                m_manager.Play("bgm", 0);
                break;
            case 1:
                m_manager.Load("v01", SoundKindVoice, false, true);
                m_manager.AddGainListener("v01", &follower);
                m_manager.Play("v01", 0);
                break;
            case 2:
                m_manager.Load("se", SoundKindSe, false, true);
                // Rounds 2, 7, 12 and so on reach this step, so the second argument alternates
                // between 0 and 1.
                m_manager.Play("se", round % 2);
                m_manager.FadeOut("bgm", 100);
                break;
            case 3:
                m_manager.FadeIn(200, "se");
                m_manager.StopCategory(SoundKindVoice);
                m_manager.SetCategoryVolume(SoundKindSe, 0.41);
                break;
            default:
                m_manager.NotifyGainListeners();
                m_manager.FadeOutCategory(-1, 0);
                break;
        }
        // Forty rounds of at least 3 ms last 120 ms or more, long enough for the 50 ms timer to
        // come round during the loop.
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
    }
    // The listener is a local and the manager outlives this body, so it is taken out before it
    // goes out of scope.
    m_manager.RemoveGainListener(&follower);
    m_manager.ReleaseAll();
    EXPECT_FALSE(m_manager.IsLoaded("bgm"));
}

}  // namespace
