/*
 * Tests one sound at a time by encoding a known tone to Ogg, opening it on the fixture's mixer and
 * comparing what is mixed with the ideal samples. The play cursor moves by the frames a test
 * mixes, so positions and sample offsets can be checked exactly. Decoding the rest of a long sound
 * and changing from intro to loop part finish in their own time, so tests wait for those states
 * before they rely on them. The usual order is open, wait for decoding, play, mix, then check.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/io/PackedFileManager.h"
#include "engine/core/setting/SettingManager.h"
#include "engine/media/audio/OggMemoryFileMediator.h"
#include "engine/media/audio/Sound.h"
#include "tests/media/audio/SoundFixture.h"
#include "tests/support/ArchiveBuilder.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ParamNames.h"

namespace {

using Audio::Sound;
using AudioTest::IdealSample;
using AudioTest::WaitUntil;
using TestSupport::OggTone;

// At 44100 Hz the tone is 441 Hz. Frame 25 of a period is the crest and frame 75 the trough, and
// cuts a multiple of 100 frames apart meet at the same phase; the loop and level tests depend on
// that.
OggTone Tone(int channels, long rate, long frames, std::vector<std::string> comments = {}) {
    OggTone tone;
    tone.channels = channels;
    tone.sampleRate = rate;
    tone.frames = frames;
    tone.frequency = static_cast<double>(rate) / 100.0;  // a period of exactly 100 frames
    tone.comments = std::move(comments);
    return tone;
}

class SoundTest : public AudioTest::SoundFixture {};

struct LengthCase {
    const char* name;
    int channels;
    long rate;
    long frames;
    // Whether a worker is expected to go on decoding after Open has returned.
    bool decodeWorker;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in
// failures instead of its raw bytes.
void PrintTo(const LengthCase& c, std::ostream* os) {
    *os << c.name;
}

class SoundLengthTest : public AudioTest::SoundFixture, public testing::WithParamInterface<LengthCase> {};

TEST_P(SoundLengthTest, DecodesEverySampleAndLeavesOnlyTheRestOfLongSoundsToTheWorker) {
    const LengthCase& c = GetParam();
    Sound sound(1);
    ASSERT_TRUE(sound.Open(&m_mixer, WriteTone("t.ogg", Tone(c.channels, c.rate, c.frames)), false));
    EXPECT_EQ(sound.HasDecodeWorker(), c.decodeWorker);
    EXPECT_EQ(sound.GetState(), Sound::Loaded);
    // Two bytes per sample: 55125 stereo frames give 220500 bytes. The size is already final here,
    // even while a worker is still filling the buffer.
    EXPECT_EQ(sound.BufferBytes(), static_cast<uint32_t>(c.frames * c.channels * 2));
    EXPECT_FALSE(sound.HasLoopPoints());
    EXPECT_NEAR(sound.GetLengthMs(), 1000.0 * static_cast<double>(c.frames) / static_cast<double>(c.rate),
                0.01);
    ASSERT_TRUE(WaitUntil([&] { return !sound.IsDecoding(); }));
    sound.Close();
    EXPECT_EQ(sound.GetState(), Sound::Closed);
    EXPECT_FALSE(sound.IsOpen());
}

// The exact second marks the boundary: 48000 frames at 48000 Hz need no worker, while 2.5 and 3
// seconds do.
INSTANTIATE_TEST_SUITE_P(Streams, SoundLengthTest,
                         testing::Values(LengthCase{"monoHalfSecond", 1, 44100, 22050, false},
                                         LengthCase{"stereoOneSecondExactly", 2, 48000, 48000, false},
                                         LengthCase{"oddLengthMono", 1, 22050, 12345, false},
                                         LengthCase{"stereoTwoAndAHalfSeconds", 2, 22050, 55125, true},
                                         LengthCase{"monoThreeSeconds", 1, 44100, 132300, true}),
                         [](const testing::TestParamInfo<LengthCase>& info) {
                             // GoogleTest builds the test name from this, so case names must be
                             // unique and hold only letters, digits and underscores.
                             return std::string(info.param.name);
                         });

// Mixes 100 frames more than the tone has, so that the end shows too: frame 30050 must be silent.
// Vorbis is lossy, which is why samples are held to a bound of 800 and not to equality.
TEST_F(SoundTest, DecodedSamplesFollowTheEncodedTone) {
    const OggTone tone = Tone(1, 44100, 30000);
    Sound sound(1);
    OpenDecoded(sound, WriteTone("t.ogg", tone));
    sound.Play(false);
    const auto left = MixLeft(30100);
    double worst = 0;
    for (long i = 0; i < 30000; ++i)
        worst = std::max(worst, std::abs(left[static_cast<size_t>(i)] - IdealSample(tone, i)));
    EXPECT_LT(worst, 800.0);
    EXPECT_EQ(left[30050], 0);
    EXPECT_TRUE(sound.IsStopped());
}

struct LoopCase {
    const char* name;
    std::vector<std::string> comments;
    bool ignoreLoopPoints;
    uint32_t introFrames;  // 0: no loop points
    // Start plus length, not the length alone: 11025 + 22050 gives 33075.
    uint32_t loopEndFrames;
};

void PrintTo(const LoopCase& c, std::ostream* os) {
    *os << c.name;
}

class SoundLoopPointTest : public AudioTest::SoundFixture, public testing::WithParamInterface<LoopCase> {};

// The stream is 16-bit stereo, so a frame is 4 bytes and an intro of 11025 frames is 44100 bytes.
// With valid loop points the sound's buffer holds the intro only; without them it holds the whole
// stream of 176400 bytes.
TEST_P(SoundLoopPointTest, LoopPointsComeFromTheCommentsWhenTheyLieInsideTheStream) {
    const LoopCase& c = GetParam();
    const long frames = 44100;
    Sound sound(0);
    OpenDecoded(sound, WriteTone("t.ogg", Tone(2, 44100, frames, c.comments)), c.ignoreLoopPoints);
    EXPECT_EQ(sound.HasLoopPoints(), c.introFrames != 0);
    EXPECT_EQ(sound.IntroBytes(), c.introFrames * 4);
    EXPECT_EQ(sound.LoopEndBytes(), c.loopEndFrames * 4);
    EXPECT_EQ(sound.BufferBytes(),
              c.introFrames != 0 ? c.introFrames * 4 : static_cast<uint32_t>(frames * 4));
    EXPECT_EQ(sound.IsWaitingForLoop(), c.introFrames != 0);
}

// The edges are what count here. 100 + 44000 ends exactly at 44100 and is accepted, while 30000 +
// 20000 lies past it. 100 + 2147483647 does not fit in a signed 32-bit integer, so a wrapped sum
// would look like a valid end. A start of 0 is refused because no intro would be left.
INSTANTIATE_TEST_SUITE_P(
    Comments, SoundLoopPointTest,
    testing::Values(LoopCase{"both", {"LOOPSTART=11025", "LOOPLENGTH=22050"}, false, 11025, 33075},
                    LoopCase{"loopToTheLastSample", {"LOOPSTART=100", "LOOPLENGTH=44000"}, false, 100, 44100},
                    LoopCase{"lowerCaseTags", {"loopstart=11025", "looplength=100"}, false, 11025, 11125},
                    LoopCase{"ignored", {"LOOPSTART=11025", "LOOPLENGTH=22050"}, true, 0, 0},
                    LoopCase{"startOnly", {"LOOPSTART=11025"}, false, 0, 0},
                    LoopCase{"lengthOnly", {"LOOPLENGTH=11025"}, false, 0, 0},
                    LoopCase{"pastTheEnd", {"LOOPSTART=30000", "LOOPLENGTH=20000"}, false, 0, 0},
                    LoopCase{"hugeLength", {"LOOPSTART=100", "LOOPLENGTH=2147483647"}, false, 0, 0},
                    LoopCase{"negativeStart", {"LOOPSTART=-5", "LOOPLENGTH=100"}, false, 0, 0},
                    LoopCase{"emptyIntro", {"LOOPSTART=0", "LOOPLENGTH=100"}, false, 0, 0},
                    LoopCase{"notANumber", {"LOOPSTART=abc", "LOOPLENGTH=100"}, false, 0, 0}),
    [](const testing::TestParamInfo<LoopCase>& info) { return std::string(info.param.name); });

TEST_F(SoundTest, LoopPointsOutsideTheStreamAreReported) {
    // Has to exist before the sound is opened, since that is when the comments are read and the
    // message is written.
    TestSupport::LogCapture log;
    Sound sound(0);
    OpenDecoded(sound, WriteTone("t.ogg", Tone(1, 44100, 4410, {"LOOPSTART=4000", "LOOPLENGTH=4000"})));
    EXPECT_TRUE(log.Contains("loop points"));
    EXPECT_FALSE(sound.HasLoopPoints());
}

TEST_F(SoundTest, IgnoredLoopPointsAreReportedForWhatIsWrongWithThem) {
    struct Case {
        const char* what;
        std::vector<std::string> comments;
        const char* logged;
    };
    const Case cases[] = {
        {"past the end", {"LOOPSTART=4000", "LOOPLENGTH=4000"}, "outside the stream"},
        {"loop from the first sample", {"LOOPSTART=0", "LOOPLENGTH=100"}, "LOOPSTART=0 leaves no intro"},
        {"negative start", {"LOOPSTART=-5", "LOOPLENGTH=100"}, "no start and length"},
        {"empty loop", {"LOOPSTART=100", "LOOPLENGTH=0"}, "no start and length"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh capture for each case keeps the count of one line free of messages from the case
        // before.
        TestSupport::LogCapture log;
        Sound sound(0);
        OpenDecoded(sound, WriteTone("t.ogg", Tone(1, 44100, 4410, c.comments)));
        EXPECT_FALSE(sound.HasLoopPoints());
        // ASSERT, not EXPECT, because the next line indexes the first entry.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find(c.logged), std::string::npos) << log.Lines()[0];
    }
}

// The mixed output of a looped tone: the intro once, then the loop part again and again.
class SoundSeamTest : public AudioTest::SoundFixture, public testing::WithParamInterface<int> {
protected:
    // GoogleTest sets the parameter before it constructs the fixture, so GetParam() can already
    // choose the mixer's output rate here.
    SoundSeamTest() : SoundFixture(GetParam()) {}
};

// Looks for a click as a step larger than the sine can make, and for a gap as a run of near-silent
// samples. The loop runs from frame 22050 to 44150, which is 221 whole periods, so a correct wrap
// is as smooth as the tone itself.
TEST_P(SoundSeamTest, IntroFlowsIntoTheLoopWithoutAGapOrAClick) {
    const int outputRate = GetParam();
    const long intro = 22050;
    const long length = 22100;  // whole periods, so the loop end meets the loop start smoothly
    const OggTone tone = Tone(1, 44100, 66150, {"LOOPSTART=22050", "LOOPLENGTH=22100"});
    Sound sound(0);
    OpenDecoded(sound, WriteTone("loop.ogg", tone));
    sound.Play(false);  // the intro plays once; the loop part loops by itself
    // Covers the intro, two full loop passes and 5000 frames of a third: 71250 frames at 44100 Hz.
    // That includes the change from intro to loop and two wraps.
    const int frames = static_cast<int>((intro + 2 * length + 5000) * outputRate / 44100);
    const auto left = MixLeft(frames);

    // Largest step between neighbours of the sine at this output rate, with room for the codec's error.
    const double slope = 2.0 * std::numbers::pi * tone.frequency / outputRate * 32767.0 * tone.amplitude;
    double worstStep = 0;
    int longestSilence = 0;
    int silence = 0;
    for (size_t i = 1; i < left.size(); ++i) {
        worstStep = std::max(worstStep, std::abs(static_cast<double>(left[i]) - left[i - 1]));
        // A sine crosses this narrow band around zero within a sample or so; four quiet samples in
        // a row would mean missing sound.
        silence = std::abs(left[i]) < 50 ? silence + 1 : 0;
        longestSilence = std::max(longestSilence, silence);
    }
    EXPECT_LT(worstStep, slope + 400.0);
    EXPECT_LT(longestSilence, 4);
    // Only at the tone's own rate does one output frame stand for one source frame; at 48000 Hz
    // the sound is resampled.
    if (outputRate == 44100) {
        // Sample for sample: frame k of the output is frame k of the intro, then of the loop part.
        double worst = 0;
        for (long k = 0; k < frames; ++k) {
            // Output frame 44149 is source frame 44149, and output frame 44150 is back at source
            // frame 22050.
            const long source = k < intro ? k : intro + (k - intro) % length;
            worst = std::max(worst, std::abs(left[static_cast<size_t>(k)] - IdealSample(tone, source)));
        }
        EXPECT_LT(worst, 800.0);
    }

    ASSERT_TRUE(WaitUntil([&] { return !sound.IsWaitingForLoop(); }));
    EXPECT_FALSE(sound.IsStopped());
    const unsigned position = sound.GetPositionMs();
    // The loop part spans 500 ms to 44150 / 44.1, about 1001.1 ms, and the cursor has to lie
    // inside it.
    EXPECT_GE(position, 500u);
    EXPECT_LE(position, 1002u);
}

INSTANTIATE_TEST_SUITE_P(OutputRates, SoundSeamTest, testing::Values(44100, 48000),
                         TestSupport::PrintedName());

// The volume is in hundredths of a decibel, so -2000 is -20 dB, a factor of 0.1. With the tone at
// half of full scale the expected peak is about 1638. It is set before the intro plays and must
// still hold in the loop part.
TEST_F(SoundTest, TheLoopPartKeepsTheIntrosVolume) {
    const OggTone tone = Tone(1, 44100, 8820, {"LOOPSTART=4410", "LOOPLENGTH=4410"});
    Sound sound(0);
    OpenDecoded(sound, WriteTone("loop.ogg", tone));
    sound.SetVolume(-2000);
    sound.Play(false);
    MixLeft(4410 + 1000);
    ASSERT_TRUE(WaitUntil([&] { return !sound.IsWaitingForLoop(); }));
    EXPECT_EQ(sound.GetVolume(), -2000);
    // With the 1000 frames mixed before, this reaches frame 3000 of the 4410 in the loop part, so
    // no wrap disturbs the peak.
    const auto left = MixLeft(2000);
    int16_t peak = 0;
    for (int16_t v : left) peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(v)));
    EXPECT_NEAR(peak, 0.1 * 0.5 * 32767, 150);
}

TEST_F(SoundTest, PositionAndLengthInMilliseconds) {
    Sound sound(1);
    OpenDecoded(sound, WriteTone("t.ogg", Tone(2, 44100, 88200)));
    EXPECT_FLOAT_EQ(sound.GetLengthMs(), 2000.0f);
    EXPECT_EQ(sound.GetPositionMs(), 0u);
    // 44100 frames of 4 bytes are 176.4 bytes per millisecond, and the fraction is dropped.
    EXPECT_EQ(sound.BytesPerMs(), 176u);
    sound.Play(false);
    MixLeft(22050);
    // Exactly half a second: whole bytes per millisecond (176 for 176.4) would say 501.
    EXPECT_EQ(sound.GetPositionMs(), 500u);
}

TEST_F(SoundTest, PositionOfAStreamedSoundIsExactToTheMillisecond) {
    // Three seconds: the decoder goes on in its worker after the first second, as for music.
    Sound sound(0);
    ASSERT_TRUE(sound.Open(&m_mixer, WriteTone("long.ogg", Tone(2, 44100, 132300)), true));
    EXPECT_TRUE(sound.HasDecodeWorker());
    ASSERT_TRUE(WaitUntil([&] { return !sound.IsDecoding(); }));
    sound.Play(false);
    // 88030 frames are 1996.1 ms; whole bytes per millisecond would have said 2000.
    MixLeft(88030);
    EXPECT_EQ(sound.GetPositionMs(), 1996u);
}

// The intro lasts 100 ms and the loop part 200 ms, so the position climbs to 300 ms and then falls
// back to 100, not to 0.
TEST_F(SoundTest, PositionInTheLoopPartRunsFromTheIntroLength) {
    Sound sound(0);
    OpenDecoded(sound, WriteTone("loop.ogg", Tone(1, 44100, 44100, {"LOOPSTART=4410", "LOOPLENGTH=8820"})));
    sound.Play(false);
    MixLeft(2205);
    EXPECT_EQ(sound.GetPositionMs(), 50u);
    MixLeft(4410);  // 50 ms into the loop part, 150 ms from the start
    ASSERT_TRUE(WaitUntil([&] { return !sound.IsWaitingForLoop(); }));
    EXPECT_EQ(sound.GetPositionMs(), 150u);
    MixLeft(8820);  // once round: back at 150 ms
    EXPECT_EQ(sound.GetPositionMs(), 150u);
}

TEST_F(SoundTest, LevelIsTheMeanMagnitudeAtThePlayCursor) {
    const OggTone tone = Tone(1, 44100, 44100);
    Sound sound(2);
    OpenDecoded(sound, WriteTone("t.ogg", tone));
    EXPECT_LT(sound.GetLevel(), 400);  // the sine starts at 0
    sound.Play(false);
    MixLeft(25);  // a quarter period: the crest, then the trough, then zero again
    // 16383 is half of full scale, the height of the crest. The trough gives the same value
    // because magnitudes are averaged, not signed samples.
    EXPECT_NEAR(sound.GetLevel(), 16383, 600);
    MixLeft(50);
    EXPECT_NEAR(sound.GetLevel(), 16383, 600);
    MixLeft(25);
    EXPECT_LT(sound.GetLevel(), 600);
}

TEST_F(SoundTest, LevelOfAFullScaleStereoBlockIs32768) {
    OggTone tone = Tone(2, 44100, 22050);
    tone.signal = [](int, long) { return -1.6; };  // clipped to -32768 by the decoder
    Sound sound(2);
    OpenDecoded(sound, WriteTone("full.ogg", tone));
    sound.Play(false);
    MixLeft(10000);
    // The magnitude of -32768 does not fit in int16_t, so the level has to be worked out and
    // returned in a wider type.
    EXPECT_EQ(sound.GetLevel(), 32768);
}

TEST_F(SoundTest, PauseKeepsThePlaceAndPlayResumesThere) {
    const OggTone tone = Tone(1, 44100, 44100);
    Sound sound(1);
    OpenDecoded(sound, WriteTone("t.ogg", tone));
    sound.Play(false);
    MixLeft(4410);
    sound.Pause();
    EXPECT_EQ(sound.GetState(), Sound::Paused);
    EXPECT_TRUE(sound.IsPaused());
    // A paused sound counts as stopped as well, so IsStopped() alone cannot tell the two apart.
    EXPECT_TRUE(sound.IsStopped());
    // Pausing leaves a short fade in the mixer. It is mixed away first, or its tail would break
    // the check for silence; the position still stays at 100 ms.
    MixStopFade();
    const auto silent = MixLeft(1000);
    EXPECT_TRUE(std::all_of(silent.begin(), silent.end(), [](int16_t v) { return v == 0; }));
    EXPECT_EQ(sound.GetPositionMs(), 100u);
    sound.Play(false);
    EXPECT_FALSE(sound.IsPaused());
    const auto resumed = MixLeft(100);
    for (long i = 0; i < 100; ++i)
        EXPECT_NEAR(resumed[static_cast<size_t>(i)], IdealSample(tone, 4410 + i), 800.0) << i;
}

// A pause during the intro does not keep the place. The loop part takes over while the sound is
// paused, so the position jumps from 100 ms to 500 ms, and playing resumes at source frame 22050
// instead of 4410.
TEST_F(SoundTest, PauseInTheIntroResumesAtTheStartOfTheLoopPart) {
    const OggTone tone = Tone(1, 44100, 44100, {"LOOPSTART=22050", "LOOPLENGTH=22050"});
    Sound sound(0);
    OpenDecoded(sound, WriteTone("loop.ogg", tone));
    sound.Play(false);
    MixLeft(4410);
    sound.Pause();
    // Nothing is mixed between the pause and this wait: the change to the loop part does not need
    // the intro to play out.
    ASSERT_TRUE(WaitUntil([&] { return !sound.IsWaitingForLoop(); }));
    EXPECT_EQ(sound.GetState(), Sound::Paused);
    EXPECT_EQ(sound.GetPositionMs(), 500u);  // the intro's 22050 frames
    MixStopFade();
    const auto silent = MixLeft(500);
    EXPECT_TRUE(std::all_of(silent.begin(), silent.end(), [](int16_t v) { return v == 0; }));
    sound.Play(true);
    const auto resumed = MixLeft(100);
    for (long i = 0; i < 100; ++i)
        EXPECT_NEAR(resumed[static_cast<size_t>(i)], IdealSample(tone, 22050 + i), 800.0) << i;
}

// Unlike a pause, a stop in the intro leaves the sound waiting for its loop, so a later rewind and
// play runs through the intro again and on into the loop part.
TEST_F(SoundTest, StopInTheIntroCountsAsStoppedAndCanReachTheLoopLater) {
    Sound sound(0);
    OpenDecoded(sound, WriteTone("loop.ogg", Tone(1, 44100, 44100, {"LOOPSTART=22050", "LOOPLENGTH=22050"})));
    sound.Play(false);
    EXPECT_FALSE(sound.IsStopped());
    MixLeft(4410);
    sound.Stop();
    EXPECT_EQ(sound.GetState(), Sound::Stopped);
    EXPECT_TRUE(sound.IsStopped());
    EXPECT_EQ(sound.GetPositionMs(), 0u);
    // Nothing plays on once the stop's fade has gone by, and the intro is still there.
    MixStopFade();
    // Only 17640 frames of the intro were left, so 30000 would also expose a loop part that had
    // started by mistake.
    const auto silent = MixLeft(30000);
    EXPECT_TRUE(std::all_of(silent.begin(), silent.end(), [](int16_t v) { return v == 0; }));
    EXPECT_TRUE(sound.IsWaitingForLoop());

    sound.Rewind();
    sound.Play(false);
    MixLeft(22050 + 441);
    ASSERT_TRUE(WaitUntil([&] { return !sound.IsWaitingForLoop(); }));
    EXPECT_FALSE(sound.IsStopped());
    EXPECT_EQ(sound.GetPositionMs(), 510u);  // 22491 frames at 44.1 kHz
}

TEST_F(SoundTest, AOneShotIsStoppedOnceItHasPlayedOut) {
    Sound sound(1);
    OpenDecoded(sound, WriteTone("t.ogg", Tone(1, 44100, 4410)));
    EXPECT_TRUE(sound.IsStopped());  // loaded, not started
    sound.Play(false);
    EXPECT_FALSE(sound.IsStopped());
    // One frame short of the 4410 in the sound: it must count as playing until the very last frame
    // has been mixed.
    MixLeft(4409);
    EXPECT_FALSE(sound.IsStopped());
    MixLeft(1);
    EXPECT_TRUE(sound.IsStopped());
    sound.SetFinished();
    EXPECT_TRUE(sound.IsStopped());
}

TEST_F(SoundTest, FromMemoryDecodesLikeTheFile) {
    const std::string bytes =
        TestSupport::EncodeOggTone(Tone(2, 22050, 30000, {"LOOPSTART=1000", "LOOPLENGTH=2000"}));
    Sound sound(0);
    // The sound takes over this raw pointer, so the test must not delete it.
    auto* mediator = new Audio::OggMemoryFileMediator(std::vector<unsigned char>(bytes.begin(), bytes.end()));
    ASSERT_TRUE(sound.OpenFromMemory(&m_mixer, mediator, false));
    // Stereo again, so 4 bytes per frame: the intro is 1000 frames, and the loop ends at frame
    // 1000 + 2000.
    EXPECT_EQ(sound.IntroBytes(), 4000u);
    EXPECT_EQ(sound.LoopEndBytes(), 12000u);
    EXPECT_NEAR(sound.GetLengthMs(), 30000.0 * 1000.0 / 22050.0, 0.01);
    sound.Close();  // deletes the mediator with the decoder

    Sound refused(1);
    ASSERT_FALSE(refused.OpenFromMemory(
        &m_mixer, new Audio::OggMemoryFileMediator({'n', 'o', 't', 'o', 'g', 'g'}), false));
    EXPECT_FALSE(refused.IsOpen());
}

// No loose file is written, so a successful open can only have come from the archive. The folder
// Resource/Sound selects Sound.zfa, and the rest of the path matches the entry although its case
// and its backslash differ.
TEST_F(SoundTest, WithThePackSettingTheSoundComesFromTheArchive) {
    const std::string bytes = TestSupport::EncodeOggTone(Tone(1, 44100, 2000));
    m_dir.Write("Resource/Sound.zfa", TestSupport::ArchiveBuilder().Add("sound/se/beep.ogg", bytes).Bytes());
    // Neither the archives nor the settings are passed to the sound, yet both have to be alive
    // when it opens. Declared first, they are also destroyed after the sounds.
    IO::PackedFileManager archives;
    archives.Initialize(m_dir.Folder() + "Resource/");
    Setting::SettingManager settings;
    settings.System.Pack = 1;
    Sound sound(1);
    const bool opened = sound.Open(&m_mixer, m_dir.Folder() + "Resource/Sound/SE\\beep.ogg", false);
    const uint32_t bytesDecoded = sound.BufferBytes();
    Sound missing(1);
    const bool missingOpened = missing.Open(&m_mixer, m_dir.Folder() + "Resource/Sound/SE\\none.ogg", false);
    EXPECT_TRUE(opened);
    // 2000 mono frames of 2 bytes each.
    EXPECT_EQ(bytesDecoded, 4000u);
    EXPECT_FALSE(missingOpened);
}

// Tries a missing file, a file with only the right first letters, and a good file without a mixer,
// all on the same object. A failed open must leave it closed but usable, which the successful open
// near the end proves.
TEST_F(SoundTest, OpenFailsCleanly) {
    Sound sound(1);
    EXPECT_FALSE(sound.Open(&m_mixer, m_dir.Folder() + "missing.ogg", false));
    m_dir.Write("bad.ogg", "OggS but not really an ogg file at all");
    EXPECT_FALSE(sound.Open(&m_mixer, m_dir.Folder() + "bad.ogg", false));
    const std::string good = WriteTone("t.ogg", Tone(1, 44100, 1000));
    EXPECT_FALSE(sound.Open(nullptr, good, false));
    EXPECT_FALSE(sound.IsOpen());
    // A closed sound answers with nothing.
    EXPECT_EQ(sound.GetPositionMs(), 0u);
    EXPECT_EQ(sound.GetLengthMs(), 0.0f);
    EXPECT_EQ(sound.GetLevel(), 0);
    EXPECT_EQ(sound.GetVolume(), 0);
    // Closed is not the same as stopped: a sound that is loaded but not started answers true here.
    EXPECT_FALSE(sound.IsStopped());
    sound.Play(true);
    EXPECT_EQ(sound.GetState(), Sound::Closed);
    EXPECT_TRUE(sound.Open(&m_mixer, good, false));
    EXPECT_FALSE(sound.Open(&m_mixer, good, false));  // already open
}

// Matters where the file system tells upper from lower case; elsewhere the plain open finds the
// file anyway.
TEST_F(SoundTest, FindsALooseFileWhoseNameDiffersInCase) {
    WriteTone("Tone.OGG", Tone(1, 44100, 1000));
    Sound sound(1);
    EXPECT_TRUE(sound.Open(&m_mixer, m_dir.Folder() + "tone.ogg", false));
}

}  // namespace
