#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/media/audio/Sound.h"
#include "tests/media/audio/SoundFixture.h"

namespace {

using Audio::Sound;
using AudioTest::WaitUntil;

// Longer than the second that Open decodes itself, so that a worker decodes the rest.
TestSupport::OggTone LongTone(std::vector<std::string> comments = {}, int seconds = 8) {
    TestSupport::OggTone tone;
    tone.channels = 2;
    tone.sampleRate = 44100;
    tone.frames = 44100 * seconds;
    tone.comments = std::move(comments);
    return tone;
}

class SoundThreadedTest : public AudioTest::SoundFixture {};

TEST_F(SoundThreadedTest, CloseWhileTheWorkerDecodesWaitsForItAndReleasesEverything) {
    const std::string plain = WriteTone("long.ogg", LongTone());
    const std::string looped = WriteTone("loop.ogg", LongTone({"LOOPSTART=22050", "LOOPLENGTH=300000"}));
    for (int round = 0; round < 6; ++round) {
        Sound sound(round % 2);
        ASSERT_TRUE(sound.Open(&m_mixer, round % 2 ? looped : plain, false));
        EXPECT_TRUE(sound.HasDecodeWorker());
        sound.Play(false);
        if (round >= 2) {
            std::vector<int16_t> out(1024);
            m_mixer.Mix(out.data(), 512);
        }
        sound.Close();
        EXPECT_FALSE(sound.IsOpen());
        EXPECT_FALSE(sound.IsDecoding());
        EXPECT_EQ(sound.GetState(), Sound::Closed);
    }
}

TEST_F(SoundThreadedTest, DestroyingAnOpenSoundJoinsItsWorkers) {
    const std::string looped = WriteTone("loop.ogg", LongTone({"LOOPSTART=1000", "LOOPLENGTH=200000"}));
    for (int round = 0; round < 4; ++round) {
        auto sound = std::make_unique<Sound>(0);
        ASSERT_TRUE(sound->Open(&m_mixer, looped, false));
        sound.reset();
    }
}

// The mixer runs on its own thread as SDL's audio thread would, while the caller plays, pauses, stops
// and reads the sound; the loop worker switches buffers in between. The mixer and the reader yield
// after each call, so that they race the caller without starving it of the sound's lock (under
// ThreadSanitizer on a busy machine a spinning thread made this take minutes).
TEST_F(SoundThreadedTest, PlayStopAndQueriesRaceTheMixerAndTheWorkers) {
    const std::string looped = WriteTone("loop.ogg", LongTone({"LOOPSTART=2205", "LOOPLENGTH=44100"}, 2));
    Sound sound(0);
    ASSERT_TRUE(sound.Open(&m_mixer, looped, false));
    EXPECT_TRUE(sound.HasDecodeWorker());
    std::atomic<bool> running{true};
    std::thread device([&] {
        std::vector<int16_t> out(2 * 256);
        while (running) {
            m_mixer.Mix(out.data(), 256);
            std::this_thread::yield();
        }
    });
    std::thread reader([&] {
        while (running) {
            (void)sound.GetLevel();
            (void)sound.GetPositionMs();
            (void)sound.IsStopped();
            std::this_thread::yield();
        }
    });
    for (int i = 0; i < 200; ++i) {
        switch (i % 4) {
            case 0:
                sound.Play(false);
                break;
            case 1:
                sound.SetVolume(-(i * 10));
                break;
            case 2:
                sound.Pause();
                break;
            default:
                sound.Stop();
                sound.Rewind();
                break;
        }
        std::this_thread::yield();
    }
    // As the sound manager plays a sound whose intro is still ahead: once, so that it flows into its loop.
    sound.Rewind();
    sound.Play(false);
    EXPECT_TRUE(WaitUntil([&] { return !sound.IsWaitingForLoop(); }));
    running = false;
    device.join();
    reader.join();
    sound.Close();
    EXPECT_FALSE(sound.IsOpen());
}

}  // namespace
