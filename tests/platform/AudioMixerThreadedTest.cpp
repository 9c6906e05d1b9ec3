/*
 * Opens a real output device, plays a short buffer and polls until something other than the test
 * thread has moved its play cursor; a machine with no device skips the test.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/platform/AudioMixer.h"

namespace {

// SDL's audio thread pulls the output (the dummy driver in headless runs) and moves the cursor on.
TEST(AudioMixerThreadedTest, TheDeviceThreadPlaysTheBuffers) {
    Platform::AudioMixer mixer;
    std::string error;
    if (!mixer.OpenDevice(&error)) GTEST_SKIP() << "no audio device: " << error;
    EXPECT_TRUE(mixer.HasDevice());
    EXPECT_GT(mixer.OutputRate(), 0);
    auto buffer = mixer.CreateBuffer({2, 44100}, 44100 * 4);
    ASSERT_TRUE(buffer);
    const std::vector<int16_t> pcm(4410 * 2, 1000);
    // The size counts bytes: 4410 stereo frames are 8820 samples of two bytes, so 17640 bytes fill
    // the first tenth of the buffer.
    buffer->Write(0, pcm.data(), static_cast<uint32_t>(pcm.size() * 2));
    buffer->Play(false);
    bool moved = false;
    for (int i = 0; i < 5000 && !moved; ++i) {
        moved = buffer->GetCurrentPosition() > 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(moved);
    buffer.reset();
    mixer.CloseDevice();
    EXPECT_FALSE(mixer.HasDevice());
}

}  // namespace
