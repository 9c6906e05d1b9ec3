// The music room: the counters' texts, and the room as the player uses it over a small layout whose
// digit and strip pictures show which cell each part draws: titles hit by their polygons, a track played
// once without its loop points, pause and play, stop, the end of a track, leaving, and a damaged table.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "engine/media/audio/BgmManager.h"
#include "engine/objects/controls/Button.h"
#include "engine/platform/DirectInputKeys.h"
#include "engine/screens/SpecialSoundScene.h"
#include "tests/support/LogCapture.h"
#include "tests/support/OggToneEncoder.h"
#include "tests/support/ScreenWorld.h"

namespace {

using Scenes::SpecialSoundScene;

// Times are cut down to whole seconds, not rounded, and each text is exactly two characters long.
TEST(MusicRoomCounters, MinutesAndSecondsOfATime) {
    struct Case {
        const char* what;
        double milliseconds;
        const char* minutes;
        const char* seconds;
    };
    // 61500 ms is 61 whole seconds, so "01" and "01". 3599999 ms stays at 59:59 instead of
    // rounding up to an hour. 6000000 ms is 100 minutes, of which "10" remains. Negative times and
    // NaN count as zero.
    const Case cases[] = {
        {"nothing", 0, "00", "00"},
        {"a second and a half past a minute", 61500, "01", "01"},
        {"a millisecond short of an hour", 3599999, "59", "59"},
        {"100 minutes keep the first two characters", 6000000, "10", "00"},
        {"a negative time", -5000, "00", "00"},
        {"not a number", std::numeric_limits<double>::quiet_NaN(), "00", "00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto texts = SpecialSoundScene::CounterTexts(c.milliseconds);
        EXPECT_EQ(texts[0], c.minutes);
        EXPECT_EQ(texts[1], c.seconds);
    }
}

// Digit d is drawn in red 10 + 20 d; the strip's rows are grey, then one colour per track.
uint32_t DigitColour(int digit) {
    // Digit 9 gives 190, so the value stays within the red byte. The shift binds tighter than the
    // |, so the opaque alpha is added last.
    return 0xFF000000u | static_cast<uint32_t>(10 + 20 * digit) << 16;
}
constexpr uint32_t kNoTrackStrip = 0xFF808080u;
// Indexed by track from 0. Track 0 has the strip's rows from y 10 and track 1 those from y 20,
// matching the celly values in the table.
constexpr uint32_t kTrackStrips[] = {0xFF00C000u, 0xFF0000C0u};

// Writes a board record that starts on the picture's top left cell. A board showing something else
// has therefore been moved to another cell by the room.
std::string PictureBoard(const std::string& name, const std::string& image, int x, int y, int width,
                         int height) {
    return R"({"type": "board", "name": ")" + name + R"(", "image": ")" + image + R"(", "cell": [0, 0, )" +
           std::to_string(width) + ", " + std::to_string(height) + R"(], "x": )" + std::to_string(x) +
           R"(, "y": )" + std::to_string(y) + "}";
}

// Opens the room over a menu whose music is playing, with real sounds encoded for the test. Clicks
// go in through the layout and results are read from the drawn pixels, the sound system and the
// room's state. Sound advances when Play mixes it, so positions do not depend on the clock.
class MusicRoom : public TestSupport::ScreenWorld {
protected:
    // The prefix is completed with 10 or 1 for the tens or ones digit, and x is where the tens
    // digit stands. The ones digit follows 10 pixels to the right.
    struct Counter {
        const char* prefix;
        int x;
    };
    static constexpr int kCounterY = 200;
    static constexpr Counter kLength[] = {{"sound_time_min", 300}, {"sound_time_sec", 340}};
    static constexpr Counter kPosition[] = {{"sound_nowtime_min", 400}, {"sound_nowtime_sec", 440}};

    void SetUp() override {
        ScreenWorld::SetUp();
        // The test pictures begin with their first cell in the corner, so both offsets are set to
        // zero.
        m_save->settings->Special.SoundNumberUV = {0, 0};
        m_save->settings->Special.SoundTitleUV = {0, 0};
        // Ten digits of 10 by 20 side by side, so digit d starts at x = 10 d.
        Put("Texture\\UI\\digits.png",
            TestSupport::MakeImage(100, 20, [](int x, int) { return DigitColour(x / 10); }).EncodePng());
        Put("Texture\\UI\\strip.png", TestSupport::MakeImage(40, 30, [](int, int y) {
                                          return y < 10 ? kNoTrackStrip : kTrackStrips[(y - 10) / 10];
                                      }).EncodePng());
        std::vector<std::string> records = {
            Button("sp_sound_title01", 40, 40),
            Button("sp_sound_title02", 40, 80),
            Button("sp_sound_title03", 40, 120),  // no row of the table: hidden
            Button("sp_sound_play", 300, 40),
            Button("sp_sound_stop", 300, 80),
            Button("sp_sound_pause", 300, 120),
            Button("!_back", 560, 440),
            PictureBoard("sp_sound_nowplay", "strip.png", 300, 300, 40, 10)};
        // Makes eight boards, for example sound_time_min10 at x 300 and sound_time_min1 at x 310.
        for (const Counter& counter : {kLength[0], kLength[1], kPosition[0], kPosition[1]})
            for (int place : {10, 1})
                records.push_back(PictureBoard(counter.prefix + std::to_string(place), "digits.png",
                                               counter.x + (place == 10 ? 0 : 10), kCounterY, 10, 20));
        PutLayout("SP_Sound", records);

        // "once": 2.5 seconds with loop points, which the room ignores; "other": 1.5 seconds.
        PutBgm("once", 110250, {"LOOPSTART=22050", "LOOPLENGTH=44100"});
        // At 44100 frames a second, 66150 frames are 1.5 seconds.
        PutBgm("other", 66150, {});
        PutBgm("menu", 44100, {});
        // Each title's polygon is the right half of its button: the left half does not hit.
        ExecuteOnGameDataBase(
            "INSERT INTO special_sound (\"index\", bgmname, cellx, celly, x1, y1, x2, y2, x3, y3, x4, y4) "
            "VALUES"
            " (2, 'other', 0, 20, 60, 80, 80, 80, 80, 100, 60, 100),"
            " (1, '  once ', 0, 10, 60, 40, 80, 40, 80, 60, 60, 60);");

        Register<Menu>("Menu");
        Register<SpecialSoundScene>("SpecialSoundScene");
        m_bgm = std::make_unique<Audio::BgmManager>();
        m_menu = Start("Menu");
        Frame();
        // The menu music has to be playing before the room opens, or there would be nothing to
        // show that the room silences it and brings it back.
        m_bgm->Request("menu");
        ASSERT_TRUE(IsPlaying("menu"));
        m_room = dynamic_cast<SpecialSoundScene*>(m_scenes->CreateScene("SpecialSoundScene"));
        ASSERT_NE(m_room, nullptr);
        // Called with the menu as its parent, not started on its own, so that going back has
        // somewhere to lead.
        m_scenes->CallScene(m_room, m_menu);
        Frames(2);
        ASSERT_EQ(Current(), m_room);
    }
    // The base is torn down first so that the music manager is still there while the screens go
    // away.
    void TearDown() override {
        ScreenWorld::TearDown();
        m_bgm.reset();
    }

    struct Menu : Scenes::Scene {};

    // The length is in sample frames, not samples or milliseconds. The comments are written into
    // the Ogg file, where loop points are given as LOOPSTART and LOOPLENGTH.
    void PutBgm(const std::string& name, long frames, std::vector<std::string> comments) {
        TestSupport::OggTone tone;
        tone.frames = frames;
        tone.comments = std::move(comments);
        Put("Sound\\BGM\\" + name + ".ogg", TestSupport::EncodeOggTone(tone));
    }

    // Plays `frames` of output, lets the sound timer do its round, then runs a frame.
    void Play(long frames) {
        // Waits until the sounds are decoded, so that mixing does not run ahead of the data and
        // leave the position behind. A track that is not loaded gives null and is skipped.
        for (Audio::Sound* sound : {m_sound->FindSound("once"), m_sound->FindSound("other")})
            while (sound != nullptr && sound->IsDecoding()) std::this_thread::yield();
        // 512 frames of two interleaved 16-bit channels.
        std::vector<int16_t> out(2 * 512);
        // The last block is shortened so that the exact length is played: 66150 frames are 129
        // blocks of 512 and one of 102.
        for (long done = 0; done < frames; done += 512)
            m_sound->Mixer()->Mix(out.data(), static_cast<int>(std::min<long>(512, frames - done)));
        // A sound that has reached its end is released in the timer's round. The frame must come
        // after it for the room to notice.
        m_sound->TimerProc();
        Frame();
    }

    int DigitAt(int x) {
        // Reads the middle of the 10 by 20 digit, away from its edges.
        const uint32_t red = (Picture().Pixel(x + 5, kCounterY + 10) >> 16) & 0xFF;
        // Digit 3 is drawn with red 70, and 70 / 20 is 3. The offset of 10 puts the value in the
        // middle of its step, so small differences in drawing do not change the digit.
        return static_cast<int>(red) / 20;  // 10 + 20 d
    }
    // The counter as the screen draws it, "mm:ss".
    std::string Shown(const Counter (&counter)[2]) {
        // Draws first, so the digits reflect the latest state and not that of the previous frame.
        Frame();
        std::string text;
        for (const Counter& part : counter) {
            if (!text.empty()) text += ':';
            text += std::to_string(DigitAt(part.x)) + std::to_string(DigitAt(part.x + 10));
        }
        return text;
    }
    // The middle of the 40 by 10 strip placed at (300,300).
    uint32_t Strip() { return Picture().Pixel(320, 305); }
    Controls::Button* ButtonOf(const std::string& name) const {
        return dynamic_cast<Controls::Button*>(m_room->m_layout.FindPart(name));
    }
    // Which of play, stop and pause is shown selected, "" for none.
    std::string SelectedTransport() const {
        // The names are joined, so two lit buttons give a longer string. Comparing with one name
        // therefore also proves that the other two are not selected.
        std::string selected;
        for (const char* name : {"sp_sound_play", "sp_sound_stop", "sp_sound_pause"})
            if (ButtonOf(name)->m_selected) selected += name;
        return selected;
    }
    // Tracks count from 1 here, unlike m_currentTrack. Track 2 is clicked at (75,85), in the right
    // half of the button, where its polygon lies.
    void ClickTitle(int track) { Click(75, 45 + 40 * (track - 1)); }
    void ClickTransport(const std::string& name) { ClickPart(m_room->m_layout, "sp_sound_" + name); }

    std::unique_ptr<Audio::BgmManager> m_bgm;
    Scenes::Scene* m_menu = nullptr;
    // ButtonOf and the helpers built on it look in this room, so a test that opens another one has
    // to point it there first.
    SpecialSoundScene* m_room = nullptr;
};

TEST_F(MusicRoom, OpensStoppedWithTheMenuMusicSilencedAndNothingChosen) {
    ASSERT_EQ(m_room->m_tracks.size(), 2u);
    // The table has the rows in reverse order and this name with spaces around it, so both the
    // sorting and the trimming are needed to get here.
    EXPECT_EQ(m_room->TrackName(0), "once") << "sorted by the index, the name trimmed";
    EXPECT_EQ(m_room->m_playState, SpecialSoundScene::Stopped);
    EXPECT_EQ(m_room->m_currentTrack, -1);
    EXPECT_EQ(SelectedTransport(), "sp_sound_stop");
    EXPECT_FALSE(IsPlaying("menu"));
    EXPECT_TRUE(m_sound->IsLoaded("menu")) << "stopped, not unloaded, until a track is chosen";
    EXPECT_EQ(Shown(kLength), "00:00");
    EXPECT_EQ(Shown(kPosition), "00:00");
    EXPECT_EQ(Strip(), kNoTrackStrip);
    EXPECT_EQ(ButtonOf("sp_sound_title03")->m_visible, 0) << "a title without a track";
}

TEST_F(MusicRoom, ATitleHitsByItsPolygonAndPlaysTheTrackOnceToItsEnd) {
    // x 45 is on the button, but the polygon begins at x 60.
    Click(45, 45);  // on the button, outside its polygon
    EXPECT_EQ(m_room->m_currentTrack, -1);
    EXPECT_TRUE(m_sound->IsLoaded("menu"));

    ClickTitle(1);
    EXPECT_EQ(m_room->m_currentTrack, 0);
    EXPECT_EQ(m_room->m_playState, SpecialSoundScene::Playing);
    EXPECT_EQ(SelectedTransport(), "sp_sound_play");
    EXPECT_TRUE(ButtonOf("sp_sound_title01")->m_selected);
    EXPECT_TRUE(IsPlaying("once"));
    // Choosing a track unloads the menu music, which opening the room had merely stopped.
    EXPECT_FALSE(m_sound->IsLoaded("menu"));
    EXPECT_EQ(Strip(), kTrackStrips[0]);
    EXPECT_EQ(Shown(kLength), "00:02");

    // 1.5 seconds, which is also exactly where the loop part ends: 22050 + 44100 frames.
    Play(66150);
    EXPECT_EQ(Shown(kPosition), "00:01");
    // Past its loop part it does not go round again: at the end the sound is released and the room
    // sees it.
    Play(110250);
    // 4 seconds have been mixed for a sound of 2.5. Had the loop points been followed, it would
    // still be loaded.
    EXPECT_FALSE(m_sound->IsLoaded("once"));
    EXPECT_EQ(m_room->m_playState, SpecialSoundScene::Stopped);
    EXPECT_EQ(m_room->m_currentTrack, -1);
    EXPECT_EQ(SelectedTransport(), "sp_sound_stop");
    EXPECT_TRUE(ButtonOf("sp_sound_title01")->m_selected) << "the finished title stays selected";
    EXPECT_EQ(Shown(kPosition), "00:00");
    EXPECT_EQ(Shown(kLength), "00:00");
    EXPECT_EQ(Strip(), kNoTrackStrip);

    // With nothing chosen, play only lights its button.
    ClickTransport("play");
    EXPECT_EQ(SelectedTransport(), "sp_sound_play");
    // No sound has been created, so play did not start the finished track again.
    EXPECT_EQ(m_sound->FindSound("once"), nullptr);
}

TEST_F(MusicRoom, PauseKeepsThePlaceAndPlayGoesOnFromIt) {
    ClickTitle(1);
    Play(66150);
    ClickTransport("pause");
    EXPECT_EQ(SelectedTransport(), "sp_sound_pause");
    EXPECT_EQ(m_room->m_currentTrack, 0);
    // Two more seconds would carry the track from 1.5 past its end at 2.5 if the pause did not
    // hold.
    Play(88200);  // paused: nothing moves, nothing is released
    ASSERT_TRUE(m_sound->IsLoaded("once"));
    EXPECT_EQ(Shown(kPosition), "00:01");
    const float pausedAt = m_sound->GetPosition("once");

    ClickTransport("play");
    EXPECT_EQ(SelectedTransport(), "sp_sound_play");
    EXPECT_TRUE(IsPlaying("once"));
    // A restart would put the position back near zero, below the one noted while paused.
    EXPECT_GE(m_sound->GetPosition("once"), pausedAt) << "not started again";
    // Half a second more brings 1.5 to 2 seconds.
    Play(22050);
    EXPECT_EQ(Shown(kPosition), "00:02");
}

TEST_F(MusicRoom, ATitleChosenWhilePausedStartsFromItsBeginning) {
    ClickTitle(1);
    Play(66150);
    ClickTransport("pause");
    // The paused track must neither pass its position on to the new one nor stay loaded.
    ClickTitle(2);
    EXPECT_EQ(m_room->m_currentTrack, 1);
    EXPECT_EQ(m_room->m_playState, SpecialSoundScene::Playing);
    EXPECT_FALSE(ButtonOf("sp_sound_title01")->m_selected);
    EXPECT_TRUE(ButtonOf("sp_sound_title02")->m_selected);
    EXPECT_FALSE(m_sound->IsLoaded("once"));
    EXPECT_TRUE(IsPlaying("other"));
    EXPECT_LT(m_sound->GetPosition("other"), 100.0f);
    EXPECT_EQ(Strip(), kTrackStrips[1]);
    EXPECT_EQ(Shown(kLength), "00:01");
}

TEST_F(MusicRoom, StopClearsTheChoiceAlsoWhenNothingPlays) {
    // With no track chosen, stop must still work and leave the room as it was.
    ClickTransport("stop");
    EXPECT_EQ(SelectedTransport(), "sp_sound_stop");
    EXPECT_EQ(Shown(kPosition), "00:00");

    ClickTitle(2);
    Play(44100);
    ClickTransport("stop");
    EXPECT_EQ(m_room->m_currentTrack, -1);
    EXPECT_EQ(SelectedTransport(), "sp_sound_stop");
    // Stop clears the title's selection, whereas a track that ends by itself leaves its title
    // selected.
    EXPECT_FALSE(ButtonOf("sp_sound_title02")->m_selected);
    EXPECT_FALSE(IsPlaying("other"));
    EXPECT_EQ(Shown(kPosition), "00:00");
    EXPECT_EQ(Strip(), kNoTrackStrip);
}

// Leaves the room in two ways, each time with the menu music expected to play again. The second
// room is left without a track having been chosen.
TEST_F(MusicRoom, BackBringsTheMenuMusicBackByClickOrRightClick) {
    ClickTitle(1);
    ClickPart(m_room->m_layout, "!_back");
    Frames(2);
    EXPECT_EQ(Current(), m_menu);
    EXPECT_FALSE(m_sound->IsLoaded("once"));
    EXPECT_TRUE(IsPlaying("menu"));

    // A new room is created for the second visit, and m_room still points to the first one, so the
    // helpers that use it are avoided here.
    auto* again = m_scenes->CreateScene("SpecialSoundScene");
    m_scenes->CallScene(again, m_menu);
    Frames(2);
    ASSERT_EQ(Current(), again);
    // The right mouse button, pressed and released over separate frames.
    m_devices->buttons[1] = 0x80;
    Frame();
    m_devices->buttons[1] = 0;
    Frames(3);
    EXPECT_EQ(Current(), m_menu);
    EXPECT_TRUE(IsPlaying("menu"));
}

// Down lights the first button of the layout, which is title 1, and Enter then decides it.
TEST_F(MusicRoom, KeysAloneChooseAndPlayATrack) {
    // The arrows walk the buttons in layout order; Enter decides the lit one.
    for (int key : {Platform::Dik::Down, Platform::Dik::Return}) {
        m_devices->Press(key);
        Frame();
        m_devices->Release(key);
        Frame();
    }
    // Leaves time for the decided button to take effect before the track is checked.
    Frames(20);
    EXPECT_EQ(m_room->m_currentTrack, 0);
    EXPECT_TRUE(IsPlaying("once"));
}

TEST_F(MusicRoom, RowsWithoutButtonsSoundsThatDoNotLoadAndAnEmptyTableStillOpenAndClose) {
    TestSupport::LogCapture log;
    // A second track whose sound does not exist, a third whose polygon is one point and a fourth
    // without a button.
    ExecuteOnGameDataBase(
        "UPDATE special_sound SET bgmname = 'missing' WHERE \"index\" = 2;"
        "INSERT INTO special_sound VALUES (3, 'once', 0, 0, 75, 125, 75, 125, 75, 125, 75, 125),"
        " (4, 'once', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);");
    // A new room is needed because the one from SetUp was opened over the old rows.
    auto* room = dynamic_cast<SpecialSoundScene*>(m_scenes->CreateScene("SpecialSoundScene"));
    m_scenes->CallScene(room, m_room);
    Frames(2);
    ASSERT_EQ(Current(), room);
    // Only the fourth row counts here, since sp_sound_title03 has a row now.
    EXPECT_TRUE(log.Contains("music room: 1 tracks have no title button"));
    m_room = room;
    ClickTitle(2);
    Frame();
    EXPECT_EQ(room->m_playState, SpecialSoundScene::Stopped) << "not loaded: back to stopped";
    // Called directly because a click on this button would leave the room. Its name holds no track
    // number to read.
    room->OnTitleDecided(ButtonOf("!_back"));  // a name without a number does nothing
    EXPECT_EQ(room->m_playState, SpecialSoundScene::Stopped);
    // The click falls on (75,125), the very point that all four corners share, and still misses.
    ClickTitle(3);
    EXPECT_EQ(room->m_currentTrack, -1) << "a polygon of one point never hits";

    ExecuteOnGameDataBase("DELETE FROM special_sound;");
    auto* empty = dynamic_cast<SpecialSoundScene*>(m_scenes->CreateScene("SpecialSoundScene"));
    m_scenes->CallScene(empty, room);
    Frames(2);
    ASSERT_EQ(Current(), empty);
    EXPECT_TRUE(empty->m_tracks.empty());
    m_room = empty;
    // With an empty table there is no track for this title to choose.
    ClickTitle(1);
    ClickTransport("play");
    EXPECT_EQ(SelectedTransport(), "sp_sound_play");
    ClickPart(empty->m_layout, "!_back");
    Frames(2);
    // Back leads to the room that was passed as the parent, not to the menu.
    EXPECT_EQ(Current(), room);
}

}  // namespace
