// The sample game's music room and voice gallery played in the real program, as the bonus menu opens
// them (called over the title): a track chosen, its position moving, paused, played on and stopped,
// the title's music back after leaving; the gallery's empty slots disabled, a volume that the music
// heard in the room has opened, a title whose voice turns the picture's face. Each step checks the
// current scene and pixels of the frame, and at the end the system variables the road wrote are in the
// player's save database. Once by the mouse and once by keys alone, on the loose tree and the archives.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <thread>
#include <vector>

#include "engine/core/sqlite/Connection.h"
#include "engine/media/audio/SoundManager.h"
#include "engine/media/drawing/DirectXGraphics.h"
#include "engine/objects/Character.h"
#include "engine/objects/controls/Button.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Image.h"
#include "engine/platform/TextCodec.h"
#include "engine/scenes/SceneManager.h"
#include "engine/screens/SpecialSoundScene.h"
#include "engine/screens/SpecialVoiceScene.h"
#include "engine/screens/TitleScene.h"
#include "tests/support/InjectedInput.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SampleGameCopy.h"
#include "tests/support/SampleGameProgram.h"
#include "tests/support/SchemaDataBase.h"

namespace {

namespace fs = std::filesystem;

struct Road {
    const char* name;
    int pack;  // 0 the loose tree; 2 the archives, scripts included
};

// The sample's buttons are a little translucent: what lies below shows through.
bool Near(uint32_t actual, uint32_t expected, int tolerance = 24) {
    for (int shift : {16, 8, 0}) {
        const int a = static_cast<int>((actual >> shift) & 0xFF);
        const int e = static_cast<int>((expected >> shift) & 0xFF);
        if (a - e > tolerance || e - a > tolerance) return false;
    }
    return true;
}

// The sample's button colours (sample/picture/UI/sp_sound_parts.svg and sp_voice_parts.svg).
constexpr uint32_t kChosen = 0xFFE0B040u;
constexpr uint32_t kDisabled = 0xFF404040u;
constexpr uint32_t kNormal = 0xFF1E2A52u;

template <typename SceneClass>
SceneClass* Showing() {
    return Scenes::SceneManager::instance != nullptr
               ? dynamic_cast<SceneClass*>(Scenes::SceneManager::instance->m_pCurrentScene)
               : nullptr;
}

class MusicVoiceRoad : public testing::TestWithParam<Road> {
protected:
    void SetUp() override {
        TestSupport::CopySampleGame(
            m_program.game, {{"StartSceneName", "TitleScene"}, {"Pack", std::to_string(GetParam().pack)}});
        ASSERT_NO_FATAL_FAILURE(m_program.StartWithInjectedInput(m_program.game));
        m_input = m_program.injected;
        ASSERT_TRUE(RunUntil([] { return Showing<Scenes::TitleScene>() != nullptr; }, 60));
        RunUntil([] { return false; }, 30);  // the title's fade
    }
    void TearDown() override { m_program.Stop(); }

    void Frame() {
        m_clock.Advance(16);
        m_program.RunOnce();
    }
    bool RunUntil(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    // For what the sound device plays in its own time: frames with a short rest between them, for at
    // most `frames` frames.
    bool RunUntilHeard(const std::function<bool()>& done, int frames = 3000) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }
    void ClickAt(int x, int y) {
        m_input->PushMotion(x, y);
        Frame();
        m_input->PushButton(SDL_BUTTON_LEFT, true);
        Frame();
        m_input->PushButton(SDL_BUTTON_LEFT, false);
        for (int i = 0; i < 20; ++i) Frame();  // the decide effect
    }
    void Key(SDL_Scancode key, int times = 1) {
        for (int i = 0; i < times; ++i) {
            m_input->PushKey(key, true);
            Frame();
            m_input->PushKey(key, false);
            Frame();
        }
        for (int i = 0; i < 20; ++i) Frame();
    }
    Platform::Image Capture() {
        Platform::Image picture;
        Drawing::DirectXGraphics::instance->CaptureScreenImage(&picture);
        return picture;
    }
    uint32_t Pixel(int x, int y) { return Capture().Pixel(x, y); }
    // The pixels of a rectangle of the frame, to see whether what it shows has changed.
    std::vector<uint32_t> Area(int left, int top, int width, int height) {
        const Platform::Image picture = Capture();
        std::vector<uint32_t> pixels;
        for (int y = top; y < top + height; ++y)
            for (int x = left; x < left + width; ++x) pixels.push_back(picture.Pixel(x, y));
        return pixels;
    }
    // Calls the screen over the title, as the bonus menu calls its entries.
    template <typename SceneClass>
    SceneClass* Call(const char* name) {
        Scenes::SceneManager* scenes = Scenes::SceneManager::instance;
        scenes->CallScene(scenes->CreateScene(name), scenes->m_pCurrentScene);
        RunUntil([] { return Showing<SceneClass>() != nullptr; }, 60);
        RunUntil([] { return false; }, 30);  // the change's fade
        return Showing<SceneClass>();
    }
    long long SavedSystemVariable(const std::string& name) const {
        for (const auto& entry : fs::recursive_directory_iterator(m_program.player.Path()))
            if (entry.path().filename() == "savedata.qmed") {
                SQLite::Connection connection;
                if (connection.OpenExisting(entry.path().c_str(), false) == 0) return -1;
                return TestSupport::QueryInt(
                    connection, Platform::TextCodec::Cp932ToUtf8(
                                    "SELECT value FROM systemvariable WHERE name = '" + name + "'"));
            }
        return -1;
    }
    static Audio::SoundManager& Sounds() { return *Audio::SoundManager::instance; }
    // Playing, also while it is lowered under a voice or raised again after it.
    static bool Playing(const std::string& name) {
        const Audio::Sound* sound = Sounds().FindSound(name);
        if (sound == nullptr) return false;
        const int state = sound->GetState();
        return state == Audio::Sound::Playing || state == Audio::Sound::Lowering ||
               state == Audio::Sound::Raising;
    }

    // The music room's parts where the sample's layout puts them.
    static constexpr int kTitleX = 250;
    static constexpr int kTitleLitX = 440;  // right of the title's text
    // Points of play, pause and stop clear of their icons and labels.
    static constexpr int kPlayX = 664;
    static constexpr int kPauseX = 802;
    static constexpr int kStopX = 940;
    static constexpr int kLitY = 340;
    static int TitleY(int track) { return 144 + 64 * (track - 1); }
    std::vector<uint32_t> PositionSeconds() { return Area(690, 204, 48, 36); }

    Platform::ManualClock m_clock{1000};
    TestSupport::LogCapture m_log;
    TestSupport::SampleGameProgram m_program;
    TestSupport::InjectedInput* m_input = nullptr;
};

TEST_P(MusicVoiceRoad, TheMusicRoomAndTheVoiceGalleryByTheMouse) {
    ASSERT_TRUE(Playing("bgm01")) << "the title's music";

    // ---- the music room ----
    auto* room = Call<Scenes::SpecialSoundScene>("SpecialSoundScene");
    ASSERT_NE(room, nullptr);
    EXPECT_FALSE(Playing("bgm01"));
    EXPECT_TRUE(Near(Pixel(kStopX, kLitY), kChosen)) << "stop lit";
    const std::vector<uint32_t> zero = PositionSeconds();

    ClickAt(kTitleX, TitleY(2));
    EXPECT_EQ(room->m_currentTrack, 1);
    EXPECT_TRUE(Playing("bgm02"));
    EXPECT_TRUE(Near(Pixel(kTitleLitX, TitleY(2)), kChosen)) << "its title lit";
    EXPECT_TRUE(Near(Pixel(kPlayX, kLitY), kChosen)) << "play lit";
    EXPECT_TRUE(RunUntilHeard([&] { return PositionSeconds() != zero; })) << "the position moves";

    ClickAt(758, 324);  // pause
    EXPECT_EQ(room->m_playState, Scenes::SpecialSoundScene::Paused);
    EXPECT_TRUE(Near(Pixel(kPauseX, kLitY), kChosen));
    const float pausedAt = Sounds().GetPosition("bgm02");
    const std::vector<uint32_t> shownPaused = PositionSeconds();
    RunUntilHeard([] { return false; }, 40);
    EXPECT_EQ(Sounds().GetPosition("bgm02"), pausedAt);
    EXPECT_EQ(PositionSeconds(), shownPaused);

    ClickAt(620, 324);  // play on from there
    EXPECT_TRUE(Playing("bgm02"));
    EXPECT_TRUE(RunUntilHeard([&] { return Sounds().GetPosition("bgm02") > pausedAt + 100; }));

    ClickAt(900, 324);  // stop
    EXPECT_EQ(room->m_currentTrack, -1);
    EXPECT_FALSE(Playing("bgm02"));
    EXPECT_EQ(PositionSeconds(), zero);
    EXPECT_FALSE(Near(Pixel(kTitleLitX, TitleY(2)), kChosen));

    ClickAt(kTitleX, TitleY(3));  // the ending song, heard here first
    EXPECT_TRUE(Playing("dotM20"));
    ClickAt(932, 534);  // back
    ASSERT_TRUE(RunUntil([] { return Showing<Scenes::TitleScene>() != nullptr; }, 60));
    EXPECT_FALSE(Sounds().IsLoaded("dotM20"));
    EXPECT_TRUE(RunUntil([] { return Playing("bgm01"); }, 240)) << "the title's music is back";

    // ---- the voice gallery ----
    auto* gallery = Call<Scenes::SpecialVoiceScene>("SpecialVoiceScene");
    ASSERT_NE(gallery, nullptr);
    EXPECT_FALSE(Playing("bgm01"));
    EXPECT_TRUE(Near(Pixel(46, 148), kChosen)) << "Fenna chosen";
    for (int x : {153, 206, 260, 314})
        EXPECT_TRUE(Near(Pixel(x, 148), kDisabled)) << "an empty slot at " << x;
    // Vol.2 opened by the story's music, heard in the music room; Vol.3 waits for the star ending.
    EXPECT_TRUE(Near(Pixel(126, 236), kNormal));
    EXPECT_TRUE(Near(Pixel(206, 236), kDisabled));

    const std::vector<uint32_t> school = Area(960, 300, 40, 40);
    ClickAt(160, 246);  // Vol.2: the park
    EXPECT_EQ(gallery->m_volIndex, 1);
    EXPECT_NE(Area(960, 300, 40, 40), school);
    ClickAt(80, 246);  // back to Vol.1

    // "おはよう、転校生？": the voice plays and the face changes at 900 ms, then again at its end.
    const std::vector<uint32_t> face = Area(560, 100, 160, 120);
    ClickAt(200, 306);
    EXPECT_EQ(gallery->m_currentVoice, "Fenna_001");
    EXPECT_TRUE(Near(Pixel(342, 306), kChosen)) << "the title lit";
    EXPECT_TRUE(RunUntilHeard([&] { return Area(560, 100, 160, 120) != face; })) << "a new face";
    const std::vector<uint32_t> second = Area(560, 100, 160, 120);
    EXPECT_TRUE(RunUntilHeard([&] { return !Sounds().IsLoaded("Fenna_001"); }));
    EXPECT_TRUE(RunUntil([&] { return Area(560, 100, 160, 120) != second; }, 10)) << "the face at its end";
    EXPECT_TRUE(gallery->m_pictureChanges.empty());

    ClickAt(120, 200);  // Mira
    EXPECT_EQ(gallery->m_characterIndex, 1);
    ASSERT_NE(gallery->m_pPicture, nullptr);
    EXPECT_EQ(gallery->m_pPicture->m_name, "mira");
    EXPECT_TRUE(Near(Pixel(126, 236), kNormal)) << "Mira's Vol.2 opened by the ending song";

    ClickAt(932, 534);
    ASSERT_TRUE(RunUntil([] { return Showing<Scenes::TitleScene>() != nullptr; }, 60));
    EXPECT_TRUE(RunUntil([] { return Playing("bgm01"); }, 240));

    m_program.Stop();
    EXPECT_EQ(SavedSystemVariable("BGM02"), 1);
    EXPECT_EQ(SavedSystemVariable("DOTM20"), 1);
    EXPECT_EQ(SavedSystemVariable("ev_starlight"), 0);
    EXPECT_TRUE(m_program.messages.empty());
    for (const std::string& line : m_log.Lines()) ADD_FAILURE() << Platform::TextCodec::Cp932ToUtf8(line);
}

TEST_P(MusicVoiceRoad, TheSameByKeysAlone) {
    auto* room = Call<Scenes::SpecialSoundScene>("SpecialSoundScene");
    ASSERT_NE(room, nullptr);
    // The arrows walk the layout's buttons in order: the three titles, play, pause, stop and back.
    Key(SDL_SCANCODE_DOWN);
    Key(SDL_SCANCODE_RETURN);
    EXPECT_EQ(room->m_currentTrack, 0);
    EXPECT_TRUE(Playing("bgm01"));
    Key(SDL_SCANCODE_DOWN, 4);
    Key(SDL_SCANCODE_RETURN);
    EXPECT_EQ(room->m_playState, Scenes::SpecialSoundScene::Paused);
    Key(SDL_SCANCODE_DOWN);
    Key(SDL_SCANCODE_RETURN);
    EXPECT_EQ(room->m_playState, Scenes::SpecialSoundScene::Stopped);
    Key(SDL_SCANCODE_DOWN);
    Key(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(RunUntil([] { return Showing<Scenes::TitleScene>() != nullptr; }, 60));

    auto* gallery = Call<Scenes::SpecialVoiceScene>("SpecialVoiceScene");
    ASSERT_NE(gallery, nullptr);
    // Fenna, Mira, Vol.1 (Vol.2 to 4 closed for a new player), then the first title.
    Key(SDL_SCANCODE_DOWN, 4);
    Key(SDL_SCANCODE_RETURN);
    EXPECT_EQ(gallery->m_currentVoice, "Fenna_001");
    EXPECT_TRUE(Playing("Fenna_001"));
    Key(SDL_SCANCODE_UP, 2);  // back to Mira
    Key(SDL_SCANCODE_RETURN);
    EXPECT_EQ(gallery->m_characterIndex, 1);
    EXPECT_FALSE(Sounds().IsLoaded("Fenna_001"));
}

INSTANTIATE_TEST_SUITE_P(Storages, MusicVoiceRoad, testing::Values(Road{"LooseTree", 0}, Road{"Archives", 2}),
                         [](const testing::TestParamInfo<Road>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
