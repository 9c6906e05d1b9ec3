#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "engine/media/audio/Sound.h"
#include "engine/platform/AudioMixer.h"
#include "tests/support/OggToneEncoder.h"
#include "tests/support/TempDir.h"

namespace AudioTest {

// Waits, up to a few seconds, for `done` to hold; false when it never does.
template <typename Condition>
bool WaitUntil(Condition done) {
    for (int i = 0; i < 5000; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

// Waits until a sound with loop points is no longer between its intro and its loop part.
inline bool WaitUntilLoopSettled(Audio::Sound& sound) {
    return WaitUntil([&] { return !sound.IsWaitingForLoop() || sound.IsStopped(); });
}

// The ideal sample of a tone at a frame, on the 16-bit scale.
inline double IdealSample(const TestSupport::OggTone& tone, long frame) {
    return 32767.0 * tone.amplitude *
           std::sin(2.0 * std::numbers::pi * tone.frequency * static_cast<double>(frame) /
                    static_cast<double>(tone.sampleRate));
}

// Ogg files written by the test into a temporary folder, and an offline mixer to play them into.
class SoundFixture : public testing::Test {
protected:
    explicit SoundFixture(int outputRate = 44100) : m_mixer(outputRate) {}

    std::string WriteTone(const std::string& name, const TestSupport::OggTone& tone) {
        const std::string bytes = TestSupport::EncodeOggTone(tone);
        EXPECT_FALSE(bytes.empty());
        return m_dir.Write(name, bytes).string();
    }

    // Mixes `frames` output frames and returns the left channel.
    // Mixes the short fade-out that a sound stopped or paused while playing leaves behind.
    void MixStopFade() { MixLeft(m_mixer.OutputRate() * Platform::AudioMixer::kStopFadeMs / 1000 + 1); }

    std::vector<int16_t> MixLeft(int frames) {
        std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
        // Passes of 512 frames, as a device would pull them.
        for (int done = 0; done < frames; done += 512)
            m_mixer.Mix(out.data() + static_cast<size_t>(done) * 2, std::min(512, frames - done));
        std::vector<int16_t> left(static_cast<size_t>(frames));
        for (int i = 0; i < frames; ++i) left[static_cast<size_t>(i)] = out[static_cast<size_t>(i) * 2];
        return left;
    }

    // Opens and waits until the whole stream is decoded, so that offline mixing, faster than real time,
    // never overtakes the decoder.
    void OpenDecoded(Audio::Sound& sound, const std::string& path, bool ignoreLoopPoints = false) {
        ASSERT_TRUE(sound.Open(&m_mixer, path, ignoreLoopPoints));
        ASSERT_TRUE(WaitUntil([&] { return !sound.IsDecoding(); }));
    }

    TestSupport::TempDir m_dir;
    Platform::AudioMixer m_mixer;
};

}  // namespace AudioTest
