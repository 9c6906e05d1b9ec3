/*
 * Runs the mixer without a sound device: a test fills buffers with 16-bit samples, starts them and
 * pulls the output with Mix, so playback moves on only by the frames asked for. The output is
 * interleaved stereo, with the left sample of frame i at out[2 * i] and the right one after it.
 * Buffer sizes and cursors are in bytes, so a mono frame takes 2 and a stereo frame 4. With mixer
 * and buffer at the same rate one output frame uses up one buffer frame, which lets the expected
 * samples be worked out by hand.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/platform/AudioMixer.h"

namespace {

using Platform::AudioMixer;
using Platform::PcmFormat;
using Platform::SoundBuffer;

std::unique_ptr<SoundBuffer> MakeBuffer(AudioMixer& mixer, const PcmFormat& format,
                                        const std::vector<int16_t>& pcm) {
    // Sizes are passed in bytes, two for each sample. The buffer is exactly as long as the data,
    // so loops and ends fall right after the last sample.
    auto buffer = mixer.CreateBuffer(format, static_cast<uint32_t>(pcm.size() * 2));
    EXPECT_TRUE(buffer);
    EXPECT_EQ(buffer->Write(0, pcm.data(), static_cast<uint32_t>(pcm.size() * 2)), pcm.size() * 2);
    return buffer;
}

std::vector<int16_t> MixFrames(AudioMixer& mixer, int frames) {
    // Filled with a value that is not silence, so that a sample Mix fails to write shows up in the
    // comparisons.
    std::vector<int16_t> out(static_cast<size_t>(frames) * 2, 12345);
    mixer.Mix(out.data(), frames);
    return out;
}

std::vector<int16_t> Constant(size_t count, int16_t value) {
    return std::vector<int16_t>(count, value);
}

TEST(AudioMixerTest, MonoAtTheOutputRateReachesBothChannelsUnchanged) {
    AudioMixer mixer(48000);
    // The lowest and highest 16-bit values are included, so any scaling or limiting of a single
    // sound would show.
    const std::vector<int16_t> pcm = {100, -200, 300, -32768, 32767, 0};
    auto buffer = MakeBuffer(mixer, {1, 48000}, pcm);
    buffer->Play(false);
    const auto out = MixFrames(mixer, 8);
    for (size_t i = 0; i < pcm.size(); ++i) {
        EXPECT_EQ(out[2 * i], pcm[i]) << i;
        EXPECT_EQ(out[2 * i + 1], pcm[i]) << i;
    }
    // Played out: the rest of the pass is silence and the cursor rests at the end.
    EXPECT_EQ(out[12], 0);
    EXPECT_EQ(out[15], 0);
    EXPECT_FALSE(buffer->IsPlaying());
    EXPECT_EQ(buffer->GetCurrentPosition(), pcm.size() * 2);
}

TEST(AudioMixerTest, StereoKeepsItsChannelsApart) {
    AudioMixer mixer(44100);
    // Two stereo frames, looped, so four output frames hold the data twice.
    auto buffer = MakeBuffer(mixer, {2, 44100}, {1000, -1000, 2000, -2000});
    buffer->Play(true);
    const auto out = MixFrames(mixer, 4);
    EXPECT_EQ(out, (std::vector<int16_t>{1000, -1000, 2000, -2000, 1000, -1000, 2000, -2000}));
    EXPECT_TRUE(buffer->IsPlaying());
}

// Streams of more than two channels come in Vorbis order and fold down to stereo: fronts to their
// side, the centre at -3 dB to both, surrounds at -3 dB to their side, the rear centre at -6 dB to
// each, the LFE not at all, all scaled down together so that every channel at full scale stays in.
TEST(AudioMixerTest, MoreThanTwoChannelsFoldDownToStereoByTheirVorbisRoles) {
    const float c = std::sqrt(0.5f);
    struct Role {
        const char* name;
        float left;
        float right;
    };
    const Role roles[] = {{"FL", 1, 0}, {"FR", 0, 1}, {"C", c, c},        {"SL", c, 0}, {"SR", 0, c},
                          {"RL", c, 0}, {"RR", 0, c}, {"RC", 0.5f, 0.5f}, {"LFE", 0, 0}};
    const auto role = [&roles](const std::string& name) {
        for (const Role& r : roles)
            if (name == r.name) return r;
        ADD_FAILURE() << name;
        return Role{"", 0, 0};
    };
    const std::vector<std::vector<std::string>> layouts = {
        {"FL", "C", "FR"},
        {"FL", "FR", "RL", "RR"},
        {"FL", "C", "FR", "RL", "RR"},
        {"FL", "C", "FR", "RL", "RR", "LFE"},
        {"FL", "C", "FR", "SL", "SR", "RC", "LFE"},
        {"FL", "C", "FR", "SL", "SR", "RL", "RR", "LFE"},
    };
    for (const auto& layout : layouts) {
        const int channels = static_cast<int>(layout.size());
        // The weights on the left add up to the divisor; every layout here is symmetrical, so the
        // right side gives the same sum. For FL, C, FR it is 1 + 0.7071 = 1.7071: FL alone at
        // 20000 gives about 11716 on the left, and C alone about 8284 on both sides.
        float scale = 0;
        for (const std::string& name : layout) scale += role(name).left;
        for (int alone = 0; alone < channels; ++alone) {
            SCOPED_TRACE(std::to_string(channels) + " channels, " + layout[static_cast<size_t>(alone)] +
                         " alone");
            AudioMixer mixer(48000);
            std::vector<int16_t> frame(static_cast<size_t>(channels), 0);
            // One channel sounds and the rest are zero, so the output shows the weight of that
            // channel only.
            frame[static_cast<size_t>(alone)] = 20000;
            auto buffer = MakeBuffer(mixer, {channels, 48000}, frame);
            buffer->Play(true);
            const auto out = MixFrames(mixer, 1);
            const Role expected = role(layout[static_cast<size_t>(alone)]);
            EXPECT_NEAR(out[0], 20000 * expected.left / scale, 1.0);
            EXPECT_NEAR(out[1], 20000 * expected.right / scale, 1.0);
        }
        // Every channel at full scale reaches full scale and no further.
        AudioMixer mixer(48000);
        auto buffer =
            MakeBuffer(mixer, {channels, 48000}, std::vector<int16_t>(static_cast<size_t>(channels), 32767));
        buffer->Play(true);
        const auto out = MixFrames(mixer, 1);
        EXPECT_NEAR(out[0], 32767, 1.0) << channels;
        EXPECT_NEAR(out[1], 32767, 1.0) << channels;
    }
}

TEST(AudioMixerTest, NothingPlayingGivesSilence) {
    AudioMixer mixer;
    // The samples are loud, so a buffer mixed without Play would be noticed; its cursor must not
    // move either.
    auto buffer = MakeBuffer(mixer, {1, 48000}, Constant(16, 5000));
    const auto out = MixFrames(mixer, 16);
    EXPECT_EQ(out, std::vector<int16_t>(32, 0));
    EXPECT_EQ(buffer->GetCurrentPosition(), 0u);
}

// One row of the level table. Volume and pan are in hundredths of a decibel: a positive pan turns
// the left channel down, a negative one the right, and the other channel keeps its level.
struct VolumeCase {
    const char* name;
    int volume;
    int pan;
    double left;  // expected gain on the left channel
    double right;
};

// GoogleTest finds this overload through the argument's type and prints the name in its messages
// instead of the raw bytes.
void PrintTo(const VolumeCase& c, std::ostream* os) {
    *os << c.name;
}

class AudioMixerVolumeTest : public testing::TestWithParam<VolumeCase> {};

TEST_P(AudioMixerVolumeTest, HundredthsOfADecibelAndPanScaleTheOutput) {
    const VolumeCase& c = GetParam();
    AudioMixer mixer(22050);
    auto buffer = MakeBuffer(mixer, {1, 22050}, Constant(64, 20000));
    buffer->SetVolume(c.volume);
    buffer->SetPan(c.pan);
    // The stored volume is held to -10000..0, so the case with 500 reads back 0 and plays at full
    // level.
    EXPECT_EQ(buffer->GetVolume(), std::clamp(c.volume, -10000, 0));
    buffer->Play(true);
    const auto out = MixFrames(mixer, 32);
    for (int i = 0; i < 32; ++i) {
        EXPECT_NEAR(out[2 * i], 20000 * c.left, 1.0) << c.name;
        EXPECT_NEAR(out[2 * i + 1], 20000 * c.right, 1.0) << c.name;
    }
}

// Gains follow 10^(level / 2000): -600 gives 0.501187 and -1000 gives 0.316228. Volume and pan
// multiply, so -2000 with pan 2000 leaves 0.1 * 0.1 = 0.01 on the left and 0.1 on the right. The
// names also become test names, so they may hold only letters, digits and underscores and must
// differ.
INSTANTIATE_TEST_SUITE_P(
    Levels, AudioMixerVolumeTest,
    testing::Values(VolumeCase{"full", 0, 0, 1.0, 1.0}, VolumeCase{"minus6dB", -600, 0, 0.501187, 0.501187},
                    VolumeCase{"minus20dB", -2000, 0, 0.1, 0.1}, VolumeCase{"silent", -10000, 0, 0.0, 0.0},
                    VolumeCase{"above0IsFull", 500, 0, 1.0, 1.0},
                    VolumeCase{"panRight20dB", 0, 2000, 0.1, 1.0},
                    VolumeCase{"panLeft10dB", 0, -1000, 1.0, 0.316228},
                    VolumeCase{"panHardLeft", 0, -10000, 1.0, 0.0},
                    VolumeCase{"volumeAndPan", -2000, 2000, 0.01, 0.1}),
    [](const testing::TestParamInfo<VolumeCase>& info) { return std::string(info.param.name); });

TEST(AudioMixerTest, LoopingWrapsAndOneShotStopsWithANotice) {
    AudioMixer mixer(8000);
    auto loop = MakeBuffer(mixer, {1, 8000}, {1, 2, 3});
    auto once = MakeBuffer(mixer, {1, 8000}, {10, 20});
    int stops = 0;
    once->SetStopNotification([&stops] { ++stops; });
    loop->Play(true);
    once->Play(false);
    const auto out = MixFrames(mixer, 7);
    const std::vector<int16_t> left = {out[0], out[2], out[4], out[6], out[8], out[10], out[12]};
    // The first two frames are sums, 1 + 10 and 2 + 20. Then the one-shot has ended and the loop
    // goes on alone. Seven frames are two turns of three and one more, so the cursor stands one
    // frame, 2 bytes, into the third turn.
    EXPECT_EQ(left, (std::vector<int16_t>{11, 22, 3, 1, 2, 3, 1}));
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(loop->GetCurrentPosition(), 2u);  // frame 1 of the next turn
}

TEST(AudioMixerTest, StopKeepsTheCursorAndSignalsOnlyAPlayingBuffer) {
    AudioMixer mixer(8000);
    auto buffer = MakeBuffer(mixer, {2, 8000}, Constant(40, 7));
    int stops = 0;
    buffer->SetStopNotification([&stops] { ++stops; });
    // The buffer has not been started, so there is nothing to stop and no notice is due.
    buffer->Stop();
    EXPECT_EQ(stops, 0);
    buffer->Play(false);
    MixFrames(mixer, 5);
    buffer->Stop();
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(buffer->GetCurrentPosition(), 5u * 4u);
    EXPECT_EQ(MixFrames(mixer, 3), std::vector<int16_t>(6, 0));
    // A stereo frame is 4 bytes, so 7 falls back to 4. The 40 samples take 80 bytes, and 1000 is
    // held to that end.
    buffer->SetCurrentPosition(7);  // rounded down to a whole frame
    EXPECT_EQ(buffer->GetCurrentPosition(), 4u);
    buffer->SetCurrentPosition(1000);
    EXPECT_EQ(buffer->GetCurrentPosition(), 80u);
}

TEST(AudioMixerTest, SuccessorTakesOverWithTheIntrosVolumeAndPan) {
    AudioMixer mixer(8000);
    auto intro = MakeBuffer(mixer, {1, 8000}, {10000, 20000, 30000});
    auto loop = MakeBuffer(mixer, {1, 8000}, {10000});
    int stops = 0;
    intro->SetStopNotification([&stops] { ++stops; });
    // Nobody calls Play on the successor: when the intro runs out, the mixer starts it looping and
    // hands the intro's volume and pan on to it. The intro still gives its own stop notice.
    intro->SetSuccessor(loop.get());
    intro->SetVolume(-2000);
    intro->SetPan(2000);
    intro->Play(false);
    const auto out = MixFrames(mixer, 5);
    EXPECT_EQ(stops, 1);
    EXPECT_TRUE(loop->IsPlaying());
    EXPECT_TRUE(loop->IsLooping());
    EXPECT_EQ(loop->GetVolume(), -2000);
    EXPECT_EQ(loop->GetPan(), 2000);
    // Pan 2000 lowers only the left side. Frame 2 is the last of the intro: 30000 * 0.1 = 3000 on
    // the right. Frame 3 is the loop's 10000, giving 100 on the left and 1000 on the right.
    EXPECT_EQ(out[5], 3000);  // intro, right channel at -20 dB
    EXPECT_EQ(out[6], 100);   // loop, left channel at -20 dB and -20 dB of pan
    EXPECT_EQ(out[7], 1000);
}

TEST(AudioMixerTest, SuccessorSamplesFollowTheIntroWithoutAGap) {
    AudioMixer mixer(8000);
    auto intro = MakeBuffer(mixer, {1, 8000}, {1000, 2000, 3000});
    auto loop = MakeBuffer(mixer, {1, 8000}, {4000, 5000});
    intro->SetSuccessor(loop.get());
    intro->Play(false);
    const auto out = MixFrames(mixer, 8);
    const std::vector<int16_t> left = {out[0], out[2], out[4], out[6], out[8], out[10], out[12], out[14]};
    // The change happens inside a single Mix call: three intro frames, then the loop from its
    // first sample in the very next frame.
    EXPECT_EQ(left, (std::vector<int16_t>{1000, 2000, 3000, 4000, 5000, 4000, 5000, 4000}));
    // The loop buffer, later in the list, is not mixed twice in the pass that started it.
    EXPECT_EQ(loop->GetCurrentPosition(), 2u);
}

TEST(AudioMixerTest, ResamplesByLinearInterpolation) {
    AudioMixer mixer(48000);
    // At half the output rate each output frame moves half a source frame, so every second value
    // is the mean of its neighbours. The last one, at 3.5, has no sample after it and repeats
    // 3000.
    auto buffer = MakeBuffer(mixer, {1, 24000}, {0, 1000, 2000, 3000});
    buffer->Play(false);
    const auto out = MixFrames(mixer, 8);
    const std::vector<int16_t> left = {out[0], out[2], out[4], out[6], out[8], out[10], out[12], out[14]};
    EXPECT_EQ(left, (std::vector<int16_t>{0, 500, 1000, 1500, 2000, 2500, 3000, 3000}));
    EXPECT_FALSE(buffer->IsPlaying());

    // At twice the output rate the mixer takes every second sample: 0, 20, 40. Three frames move
    // the cursor six source frames, 12 bytes.
    auto faster = MakeBuffer(mixer, {1, 96000}, {0, 10, 20, 30, 40, 50, 60, 70});
    faster->Play(true);
    const auto out2 = MixFrames(mixer, 3);
    EXPECT_EQ(out2[0], 0);
    EXPECT_EQ(out2[2], 20);
    EXPECT_EQ(out2[4], 40);
    EXPECT_EQ(faster->GetCurrentPosition(), 12u);
}

// Loud sounds together are turned down below full scale rather than clipped, with one gain for both
// channels; once the sum fits again the gain comes back up, and a single sound at full scale passes
// untouched.
TEST(AudioMixerTest, SumsOverFullScaleAreLimitedNotClipped) {
    AudioMixer mixer(8000);
    // Together the two reach 60000 on the left, beyond 16 bits, but only 30000 on the right. The
    // right would fit by itself, so the balance check below fails if each channel gets its own
    // gain.
    auto a = MakeBuffer(mixer, {2, 8000}, {30000, 15000, -30000, -15000});
    auto b = MakeBuffer(mixer, {2, 8000}, {30000, 15000, -30000, -15000});
    a->Play(true);
    b->Play(true);
    const auto out = MixFrames(mixer, 400);
    for (size_t i = 0; i < out.size(); i += 2) {
        ASSERT_LE(std::abs(out[i]), static_cast<int>(AudioMixer::kLimitedPeak) + 1) << i / 2;
        // The lower bound makes sure that the limiter does not turn the sound down much more than
        // it has to.
        ASSERT_GT(std::abs(out[i]), 25000) << i / 2;
        // Both channels keep their balance (the right at half the left).
        ASSERT_NEAR(out[i + 1] * 2, out[i], 2) << i / 2;
    }
    b->Stop();
    const auto alone = MixFrames(mixer, 8000);  // the gain recovers within a second
    // The last two frames, left channel. 400 + 8000 frames is an even number, so the two-frame
    // loop ends on its second frame and the values are the source samples, unscaled.
    EXPECT_EQ(alone[alone.size() - 4], 30000);
    EXPECT_EQ(alone[alone.size() - 2], -30000);
}

TEST(AudioMixerTest, StopWithFadeRampsWhatWasPlayingToSilence) {
    AudioMixer mixer(48000);
    auto buffer = MakeBuffer(mixer, {1, 48000}, Constant(48000, 20000));
    int stops = 0;
    buffer->SetStopNotification([&stops] { ++stops; });
    buffer->Play(false);
    MixFrames(mixer, 100);
    buffer->StopWithFade();
    // For the caller the buffer has stopped at once, with notice, state and cursor. The fading
    // tail is played by the mixer apart from that and does not move the cursor.
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(buffer->IsPlaying());
    EXPECT_EQ(buffer->GetCurrentPosition(), 100u * 2u);  // the cursor stopped at once
    // The length of the fade in output frames, from the constant in milliseconds.
    const int fade = 48000 * AudioMixer::kStopFadeMs / 1000;
    const auto out = MixFrames(mixer, fade + 50);
    EXPECT_GT(out[0], 19800);
    for (int i = 1; i < fade + 50; ++i) {
        // The tail may never rise, and no step may be larger than that of an even ramp plus one
        // for rounding. A larger step would be heard as a click.
        ASSERT_LE(out[2 * i], out[2 * (i - 1)]) << i;
        ASSERT_LE(out[2 * (i - 1)] - out[2 * i], 20000 / fade + 1) << i;
    }
    EXPECT_EQ(out[2 * fade], 0);
    // Stopped or gone, a buffer leaves nothing more behind.
    buffer->StopWithFade();
    buffer.reset();
    EXPECT_EQ(MixFrames(mixer, 10), std::vector<int16_t>(20, 0));
}

TEST(AudioMixerTest, WritesAndReadsStayInsideTheBuffer) {
    AudioMixer mixer(8000);
    auto buffer = mixer.CreateBuffer({2, 8000}, 17);  // rounded down to four frames
    ASSERT_TRUE(buffer);
    EXPECT_EQ(buffer->Size(), 16u);
    const std::vector<int16_t> pcm(12, 9);
    // From byte 10 only 6 of the 16 remain. Write stores what fits and returns that count; at the
    // very end it returns 0.
    EXPECT_EQ(buffer->Write(10, pcm.data(), 24), 6u);
    EXPECT_EQ(buffer->Write(16, pcm.data(), 2), 0u);
    int16_t block[2] = {};
    // Read gives everything or nothing: 12 + 4 just reaches the end, while 14 + 4 would pass it
    // and fails. The checked sample, bytes 14 and 15, comes from the shortened write.
    EXPECT_TRUE(buffer->Read(12, block, 4));
    EXPECT_EQ(block[1], 9);
    EXPECT_FALSE(buffer->Read(14, block, 4));
    // Three bytes do not hold one stereo frame, and no channels or a rate of zero make no usable
    // format; the result is then a null pointer.
    EXPECT_FALSE(mixer.CreateBuffer({2, 8000}, 3));
    EXPECT_FALSE(mixer.CreateBuffer({0, 8000}, 100));
    EXPECT_FALSE(mixer.CreateBuffer({1, 0}, 100));
}

TEST(AudioMixerTest, ABufferGoneFromTheMixerIsNoLongerASuccessor) {
    AudioMixer mixer(8000);
    auto intro = MakeBuffer(mixer, {1, 8000}, {1});
    auto loop = MakeBuffer(mixer, {1, 8000}, {2});
    intro->SetSuccessor(loop.get());
    // The intro still names this buffer as its successor. Destroying it has to clear that link, or
    // the mixer would follow a dangling pointer when the intro ends.
    loop.reset();
    intro->Play(false);
    const auto out = MixFrames(mixer, 3);
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[2], 0);
}

TEST(AudioMixerTest, GainFollowsTheDecibelCurve) {
    EXPECT_FLOAT_EQ(AudioMixer::LevelToGain(0), 1.0f);
    // The curve is 10^(level / 2000). Even the lowest volume gives a small gain and not zero, but
    // at 1e-5 a full-scale sample comes to about 0.3.
    EXPECT_NEAR(AudioMixer::LevelToGain(-2000), 0.1f, 1e-6);
    EXPECT_NEAR(AudioMixer::LevelToGain(-10000), 1e-5f, 1e-9);
}

}  // namespace

TEST(AudioMixerTest, FramesPlayedCountsWhatTheMixerTookThroughLoopsAndCursorMoves) {
    AudioMixer mixer(48000);
    auto looping = MakeBuffer(mixer, {2, 48000}, Constant(20, 1));  // 10 frames
    auto halfRate = MakeBuffer(mixer, {1, 24000}, Constant(100, 1));
    auto oneShot = MakeBuffer(mixer, {1, 48000}, Constant(6, 1));
    looping->Play(true);
    halfRate->Play(true);
    oneShot->Play(false);
    // 25 output frames take the 10-frame loop through two turns and 5 frames more. FramesPlayed
    // keeps the total of 25, while the cursor shows only the place within the turn.
    MixFrames(mixer, 25);
    EXPECT_EQ(looping->FramesPlayed(), 25u);
    EXPECT_EQ(looping->GetCurrentPosition(), 5u * 4u);
    EXPECT_EQ(halfRate->FramesPlayed(), 12u);  // 12.5 frames, the fraction kept
    EXPECT_EQ(oneShot->FramesPlayed(), 6u);    // played out, then nothing more

    // Moving the cursor must not reset or change the count; the next frame makes it 26.
    looping->SetCurrentPosition(0);
    MixFrames(mixer, 1);
    EXPECT_EQ(looping->FramesPlayed(), 26u);
    // 12.5 + 0.5 = 13. Had the half frame been lost in the earlier pass, this would still be 12.
    EXPECT_EQ(halfRate->FramesPlayed(), 13u);
    looping->Stop();
    // A stopped buffer is passed over, so its count stays where it was however long the mixer
    // runs.
    MixFrames(mixer, 10);
    EXPECT_EQ(looping->FramesPlayed(), 26u);
}
