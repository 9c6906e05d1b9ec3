/*
 * Plays the game's opening scene by scene: the logo's movie, the fiction note that fades in and
 * out, the opening movie and the title after it. The fixture builds a scene manager with factories
 * for the scenes that follow the logo, and small movies and pictures are generated into a
 * temporary resource tree when a test needs them. A test makes a scene current, then drives it by
 * moving the clock, calling its input handlers or running the manager's updates, and looks at
 * which scene is current afterwards. Decoding runs beside the test, so pictures, sound and stream
 * ends are waited for before they are checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/setting/SettingManager.h"
#include "engine/core/sqlite/PreparedStatement.h"
#include "engine/core/variable/SystemVariableManager.h"
#include "engine/media/audio/SoundManager.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/media/input/InputManager.h"
#include "engine/platform/AudioMixer.h"
#include "engine/platform/DirectInputKeys.h"
#include "engine/platform/MoviePlayer.h"
#include "engine/scenes/SceneManager.h"
#include "engine/screens/FictionScene.h"
#include "engine/screens/LogoScene.h"
#include "engine/screens/MovieScene.h"
#include "tests/support/LogCapture.h"
#include "tests/support/MovieFixture.h"
#include "tests/support/ResourceTree.h"
#include "tests/support/SchemaDataBase.h"

namespace {

using TestSupport::MovieSpec;
namespace Dik = Platform::Dik;

// An empty scene registered as "TitleScene". Its type alone tells a test that the title was
// reached.
class TitleStandIn : public Scenes::Scene {};

// Half a second of red pictures (100 ms each), silent.
const MovieSpec kRedHalfSecond{"color=c=red:s=64x48:r=10:d=0.5,format=rgb24[out0]"};

class OpeningScenes : public TestSupport::MovieFixture {
protected:
    void SetUp() override {
        MovieFixture::SetUp();
        settings = std::make_unique<Setting::SettingManager>();
        // The scenes see the same game size as the fixture's drawing surface, so the pixel checks
        // at the edges hold.
        settings->System.Window.Size = {m_gameWidth, m_gameHeight};
        settings->System.OpeningMovieName = "op";
        tree = std::make_unique<TestSupport::ResourceTree>(0);
        input = std::make_unique<Input::InputManager>();
        NewManager();
    }
    void TearDown() override {
        manager.reset();  // the scenes' movies need the device
        input.reset();
        tree.reset();
        settings.reset();
        MovieFixture::TearDown();
    }

    // The old manager is destroyed before the new one is built, so the two never exist together.
    // Passing false leaves "MovieScene" without a factory, which makes a change to it fail.
    void NewManager(bool withMovieScene = true) {
        manager.reset();
        manager = std::make_unique<Scenes::SceneManager>();
        manager->m_sceneFactories["FictionScene"] = []() -> Scenes::Scene* {
            return new Scenes::FictionScene();
        };
        manager->m_sceneFactories["TitleScene"] = []() -> Scenes::Scene* { return new TitleStandIn(); };
        if (withMovieScene)
            manager->m_sceneFactories["MovieScene"] = []() -> Scenes::Scene* {
                return new Scenes::MovieScene();
            };
    }
    void PutMovie(const std::string& name, const MovieSpec& spec) {
        const std::string folder = tree->ResourceFolder() + "Movie/";
        std::filesystem::create_directories(folder);
        // A failed check here leaves only this helper: the calling test is marked as failed but
        // goes on.
        ASSERT_TRUE(TestSupport::MakeMovie(folder + name + ".dat", spec));
    }
    // The fiction note, as large as the game: its left half green, the right half blue.
    void PutFictionPicture() {
        const Platform::Image picture = TestSupport::MakeImage(m_gameWidth, m_gameHeight, [this](int x, int) {
            return x < m_gameWidth / 2 ? TestSupport::kGreen : TestSupport::kBlue;
        });
        tree->Put("Texture\\UI\\fiction.png", picture.EncodePng());
    }
    // Makes `scene` current as the start does and runs the manager's first update (its Initialize and
    // its first Update).
    template <typename T>
    T* Start(T* scene) {
        // Sets the scene directly, without a change from another one. Because the first update has
        // already run on return, a fiction note stands at alpha 10 and not 0.
        manager->m_pCurrentScene = scene;
        manager->Update();
        return scene;
    }
    template <typename T>
    T* Current() const {
        // Null when the current scene is of another type, so the same call serves as a test for
        // which scene is showing.
        return dynamic_cast<T*>(manager->m_pCurrentScene);
    }
    bool Alive(const Scenes::Scene* scene) const {
        // Compares addresses and never follows the pointer, so it can be asked about a scene that
        // has been deleted.
        return std::find(manager->m_scenes.begin(), manager->m_scenes.end(), scene) !=
               manager->m_scenes.end();
    }
    Platform::Image DrawScene(Scenes::Scene* scene) {
        // The black background shows wherever the scene draws nothing, which the logo's size check
        // relies on.
        BeginFrame(TestSupport::kBlack);
        scene->Draw(Device());
        return EndFrame();
    }
    // Needs the note's picture: without it m_pBoard is null.
    static int AlphaOf(const Scenes::FictionScene* fiction) { return fiction->m_pBoard->m_pVertex->m_alpha; }

    std::unique_ptr<Setting::SettingManager> settings;
    std::unique_ptr<TestSupport::ResourceTree> tree;
    std::unique_ptr<Input::InputManager> input;
    std::unique_ptr<Scenes::SceneManager> manager;
};

TEST_F(OpeningScenes, TheLogoPlaysSilentAtItsOwnSizeAndHandsOverToTheFictionNoteAtItsEnd) {
    PutMovie(Scenes::LogoScene::kMovieName, kRedHalfSecond);
    auto* logo = Start(new Scenes::LogoScene());
    ASSERT_NE(logo->m_movie.m_pBoard, nullptr);
    EXPECT_EQ(logo->m_movie.m_visible, 1);
    EXPECT_EQ(logo->m_movie.m_loop, 0);
    // The first picture has to be decoded before the scene is drawn, or the frame could still be
    // empty.
    ASSERT_TRUE(logo->m_movie.m_renderer.m_player->WaitForPictures(1, kPatienceMs));
    const Platform::Image frame = DrawScene(logo);
    EXPECT_EQ(frame.Pixel(0, 0), TestSupport::kRed);
    // The last pixel of the 64 by 48 movie is red and the first one to the right of it is black,
    // so the movie is not stretched.
    EXPECT_EQ(frame.Pixel(63, 47), TestSupport::kRed);
    EXPECT_EQ(frame.Pixel(64, 0), TestSupport::kBlack);

    // Five pictures of 100 ms make 500 ms. One millisecond earlier the logo must still be there.
    m_clock.Advance(499);
    // With the stream read to its end, the clock is the one thing that still holds the scene back,
    // so the millisecond below decides.
    ASSERT_TRUE(logo->m_movie.m_renderer.m_player->WaitForStreamEnd(kPatienceMs));
    manager->Update();
    EXPECT_EQ(Current<Scenes::LogoScene>(), logo);
    m_clock.Advance(1);
    manager->Update();
    EXPECT_NE(Current<Scenes::FictionScene>(), nullptr);
    EXPECT_FALSE(Alive(logo));
}

TEST_F(OpeningScenes, OnlyReleasingTheLeftButtonEnterOrKeypadEnterSkipsTheLogo) {
    struct Case {
        const char* name;
        std::function<void(Scenes::Scene*)> act;
        bool skips;
    };
    const Case cases[] = {
        {"left button released",
         [](Scenes::Scene* s) {
             s->OnLeftButtonUp({5, 5});
         },
         true},
        {"Enter released", [](Scenes::Scene* s) { s->OnKeyUp(Dik::Return); }, true},
        {"keypad Enter released", [](Scenes::Scene* s) { s->OnKeyUp(Dik::NumpadEnter); }, true},
        {"Enter pressed", [](Scenes::Scene* s) { s->OnKeyDown(Dik::Return); }, false},
        {"Escape released", [](Scenes::Scene* s) { s->OnKeyUp(Dik::Escape); }, false},
        {"right button released",
         [](Scenes::Scene* s) {
             s->OnRightButtonUp({5, 5});
         },
         false},
    };
    PutMovie(Scenes::LogoScene::kMovieName, kRedHalfSecond);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh manager for each case, so a scene reached in one case cannot pass for the result
        // of the next.
        NewManager();
        auto* logo = Start(new Scenes::LogoScene());
        c.act(logo);
        // The clock stands still here, so the movie cannot end by itself. A change of scene must
        // come from the input.
        manager->Update();
        EXPECT_EQ(Current<Scenes::FictionScene>() != nullptr, c.skips);
        EXPECT_EQ(Current<Scenes::LogoScene>() == logo, !c.skips);
    }
}

TEST_F(OpeningScenes, WithoutItsMovieTheLogoWaitsForAClick) {
    TestSupport::LogCapture log;
    auto* logo = Start(new Scenes::LogoScene());
    EXPECT_EQ(logo->m_movie.m_pBoard, nullptr);
    EXPECT_TRUE(log.Contains(std::string(Scenes::LogoScene::kMovieName) + ".dat"));
    // Twenty seconds pass, forty times the length of the usual logo movie, and a missing movie
    // still does not count as one that has ended.
    for (int i = 0; i < 20; ++i) {
        m_clock.Advance(1000);
        manager->Update();
    }
    EXPECT_EQ(Current<Scenes::LogoScene>(), logo);
    logo->OnLeftButtonUp({});
    // No update runs after the click: the handler itself changes the scene.
    EXPECT_NE(Current<Scenes::FictionScene>(), nullptr);
}

TEST_F(OpeningScenes, TheFictionNoteFadesInHoldsOverTwoSecondsFadesOutAndStartsTheOpeningMovie) {
    PutFictionPicture();
    auto* fiction = Start(new Scenes::FictionScene());
    ASSERT_NE(fiction->m_pBoard, nullptr);
    EXPECT_EQ(fiction->m_pBoard->GetWidth(), 1024);
    EXPECT_EQ(fiction->m_pBoard->GetHeight(), 576);
    // Start ran the first update, so the loop sees alpha 10, 20 and so on up to 250. The last
    // update inside the loop is the 26th, which would give 260 and is held at 255.
    for (int update = 1; update <= 25; ++update) {
        ASSERT_EQ(AlphaOf(fiction), 10 * update) << update;
        ASSERT_EQ(fiction->m_phase, 0);
        manager->Update();
    }
    EXPECT_EQ(AlphaOf(fiction), 255);  // the 26th update
    EXPECT_EQ(fiction->m_phase, 1);

    // Shown texel for pixel from the top-left corner.
    const Platform::Image frame = DrawScene(fiction);
    EXPECT_EQ(frame.Pixel(0, 0), TestSupport::kGreen);
    // The two pixels beside the middle have different colours, so a picture shifted or scaled by
    // even one pixel would show.
    EXPECT_EQ(frame.Pixel(m_gameWidth / 2 - 1, m_gameHeight - 1), TestSupport::kGreen);
    EXPECT_EQ(frame.Pixel(m_gameWidth / 2, 0), TestSupport::kBlue);
    EXPECT_EQ(frame.Pixel(m_gameWidth - 1, m_gameHeight - 1), TestSupport::kBlue);

    // Exactly 2000 ms is not enough: the note leaves its hold once more than that has passed, so
    // one further millisecond starts the fade-out.
    m_clock.Advance(2000);
    manager->Update();
    EXPECT_EQ(fiction->m_phase, 1);
    m_clock.Advance(1);
    manager->Update();
    EXPECT_EQ(fiction->m_phase, 2);
    // The update that entered phase 2 left alpha at 255. After 25 more it is 5, and the 26th finds
    // nothing left to take away and changes the scene. The limit of 100 keeps a note that never
    // ends from hanging the test.
    int updates = 0;
    while (Current<Scenes::FictionScene>() == fiction && updates < 100) {
        manager->Update();
        ++updates;
        // Once the scene has changed the note may be deleted, so its alpha is read only while it
        // is current.
        if (Current<Scenes::FictionScene>() == fiction) {
            ASSERT_EQ(AlphaOf(fiction), 255 - 10 * updates);
        }
    }
    EXPECT_EQ(updates, 26);
    auto* movie = Current<Scenes::MovieScene>();
    ASSERT_NE(movie, nullptr);
    EXPECT_EQ(movie->m_movieName, "op");
    EXPECT_EQ(movie->m_nextSceneName, "TitleScene");
}

TEST_F(OpeningScenes, ASkipFadesTheNoteOutFromWhereItIsAndASecondSkipChangesNothing) {
    PutFictionPicture();
    auto* fiction = Start(new Scenes::FictionScene());
    for (int i = 0; i < 4; ++i) manager->Update();
    // One update in Start and four here, at 10 each.
    ASSERT_EQ(AlphaOf(fiction), 50);
    // Neither a key going down nor Escape coming up is a skip, so the next update goes on fading
    // in, from 50 to 60.
    fiction->OnKeyDown(Dik::Return);
    fiction->OnKeyUp(Dik::Escape);
    manager->Update();
    EXPECT_EQ(fiction->m_phase, 0);
    EXPECT_EQ(AlphaOf(fiction), 60);

    // The skip changes the phase at once and leaves alpha alone. The next update fades from 60 to
    // 50, so there is no jump to full brightness first.
    fiction->OnKeyUp(Dik::NumpadEnter);
    EXPECT_EQ(fiction->m_phase, 2);
    manager->Update();
    EXPECT_EQ(AlphaOf(fiction), 50);
    // A skip during the fade-out neither restarts nor hurries it: the step is again 10, from 50 to
    // 40.
    fiction->OnLeftButtonUp({});
    manager->Update();
    EXPECT_EQ(fiction->m_phase, 2);
    EXPECT_EQ(AlphaOf(fiction), 40);
}

TEST_F(OpeningScenes, WithoutItsPictureTheNoteWaitsForAClickThatStartsTheMovieAtOnce) {
    auto* fiction = Start(new Scenes::FictionScene());
    EXPECT_EQ(fiction->m_pBoard, nullptr);
    // More updates than the 26 a full fade-in takes, and the phase stays 0, because without a
    // picture there is nothing to fade.
    for (int i = 0; i < 40; ++i) manager->Update();
    EXPECT_EQ(fiction->m_phase, 0);
    fiction->OnLeftButtonUp({});
    // One update is enough here, as there is no picture whose fade-out would have to finish first.
    manager->Update();
    EXPECT_NE(Current<Scenes::MovieScene>(), nullptr);
}

TEST_F(OpeningScenes, WhenNoMovieSceneCanBeMadeTheNoteRetriesAndSaysSoOnce) {
    // Has to come before Start, since it destroys the manager and every scene in it.
    NewManager(false);
    TestSupport::LogCapture log;
    auto* fiction = Start(new Scenes::FictionScene());
    fiction->OnKeyUp(Dik::Return);
    // Each of these updates finds the fade-out done and no scene to go to. The note must stay
    // current and still write the message a single time.
    for (int i = 0; i < 9; ++i) manager->Update();
    EXPECT_EQ(Current<Scenes::FictionScene>(), fiction);
    EXPECT_EQ(std::count(log.Lines().begin(), log.Lines().end(), Scenes::FictionScene::kNoMovieScene), 1);
}

TEST_F(OpeningScenes, TheMovieSceneStretchesItsMovieOverTheGamePlaysItsSoundAtMinus12DecibelsAndGoesOn) {
    // Must exist before the movie opens, so that its sound plays through this mixer, which the
    // test runs by hand.
    Audio::SoundManager sounds;
    sounds.Initialize(std::make_unique<Platform::AudioMixer>(48000), false);
    // Half a second of sound at 48000 frames a second, which is 24000 frames. The numbers given to
    // Mix below add up to exactly that.
    PutMovie("op", {"color=c=red:s=64x48:r=10:d=0.5,format=rgb24[out0]",
                    "sine=frequency=375:sample_rate=48000:duration=0.5",
                    {"-c:v", "rawvideo", "-pix_fmt", "bgr24", "-c:a", "pcm_s16le", "-f", "avi"}});
    auto* movie = new Scenes::MovieScene();
    movie->m_movieName = "op";
    movie->m_nextSceneName = "TitleScene";
    Start(movie);
    EXPECT_EQ(movie->MoviePath(), tree->Files().GetPath(IO::FileManager::Movie) + "op.dat");
    ASSERT_NE(movie->m_pBoard, nullptr);
    ASSERT_TRUE(movie->m_renderer.m_player->HasSound());
    EXPECT_EQ(movie->m_renderer.GetVolume(), Scenes::MovieScene::kVolume);
    ASSERT_TRUE(movie->m_renderer.m_player->WaitForPictures(1, kPatienceMs));
    // Sound has to be decoded before it is mixed, or the mixer could run dry and the count of
    // frames played would be off.
    ASSERT_TRUE(movie->m_renderer.m_player->WaitForSound(kPatienceMs));
    const Platform::Image frame = DrawScene(movie);
    EXPECT_EQ(frame.Pixel(0, 0), TestSupport::kRed);
    // The small movie reaches the game's last pixel, unlike the logo, which keeps its own size.
    EXPECT_EQ(frame.Pixel(m_gameWidth - 1, m_gameHeight - 1), TestSupport::kRed);

    std::vector<int16_t> out(48000 * 2);
    // Plays 23990 of the 24000 frames. Here the movie's time follows the sound, so m_clock is not
    // moved, and the ten frames still to come keep the scene current.
    sounds.Mixer()->Mix(out.data(), 48000 / 2 - 10);
    ASSERT_TRUE(movie->m_renderer.m_player->WaitForStreamEnd(kPatienceMs));
    manager->Update();
    EXPECT_EQ(Current<Scenes::MovieScene>(), movie);
    // The last ten frames finish the sound, and the next update goes on to the title.
    sounds.Mixer()->Mix(out.data(), 10);
    manager->Update();
    EXPECT_NE(Current<TitleStandIn>(), nullptr);
    // The sound manager is a local and is destroyed before TearDown runs. The reset there then
    // finds the manager already empty.
    manager.reset();  // before the sound manager goes
}

TEST_F(OpeningScenes, TheMovieSceneMarksItsMovieSeenUnlessItWasKept) {
    SQLite::Connection game;
    TestSupport::OpenWithSchema(game, "gamedata");
    ASSERT_TRUE(game.Execute(
        "INSERT INTO systemvariable (name, value) VALUES ('unseen', 0), ('seen', 1), ('kept', 2)"));
    // Declared after the connection it reads from, so it is destroyed before it.
    Variable::SystemVariableManager variables;
    variables.Initialize(game);
    struct Case {
        const char* name;
        int after;
    };
    // Only 0 becomes 1. A 1 stays, and a 2 must not be lowered to 1.
    const Case cases[] = {{"unseen", 1}, {"seen", 1}, {"kept", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* movie = new Scenes::MovieScene();
        movie->m_movieName = c.name;  // no such file: the flag is set all the same
        Start(movie);
        EXPECT_EQ(variables.GetValue(c.name), c.after);
    }
    auto* movie = new Scenes::MovieScene();
    movie->m_movieName = "unknown";
    Start(movie);
    EXPECT_FALSE(variables.Exists("unknown"));
    // A movie without a variable does not get one: the three rows put in above are still the only
    // ones.
    EXPECT_EQ(variables.Integers().Values().size(), 3u);
}

TEST_F(OpeningScenes, FinishingTheMovieGoesToItsSuccessorOrBackToItsCaller) {
    struct Case {
        const char* name;
        const char* successor;
        bool called;
        const char* result;  // "parent", "stays" or "title"
    };
    const Case cases[] = {
        {"no successor, called", "", true, "parent"},
        {"no successor, no caller", "", false, "stays"},
        {"an unregistered successor", "NoSuchScene", false, "stays"},
        {"the title", "TitleScene", false, "title"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewManager();
        // The caller is a TitleStandIn as well, so it can be told from a newly made title only by
        // its address.
        Scenes::Scene* parent = Start(new TitleStandIn());
        auto* movie = new Scenes::MovieScene();
        movie->m_movieName = "absent";
        movie->m_nextSceneName = c.successor;
        if (c.called)
            manager->CallScene(movie, parent);
        else
            manager->ChangeScene(parent, movie);
        // Lets the new scene initialise before it gets input. The check below makes sure the movie
        // scene is the one that receives the key.
        manager->Update();
        ASSERT_EQ(Current<Scenes::MovieScene>(), movie);
        movie->OnKeyUp(Dik::NumpadEnter);
        manager->Update();
        // The comparison with the caller comes before the one by type, or a return to the caller
        // would read as "title".
        const std::string result = Current<Scenes::MovieScene>() == movie ? "stays"
                                   : manager->m_pCurrentScene == parent   ? "parent"
                                   : Current<TitleStandIn>() != nullptr   ? "title"
                                                                          : "other";
        EXPECT_EQ(result, c.result);
    }
}

TEST_F(OpeningScenes, AMovieWithoutPicturesEndsItsSceneInsteadOfWaitingForEver) {
    // The last entry, "select=0", drops each picture, so the file has a video stream with nothing
    // in it beside half a second of sound.
    PutMovie("np", {"color=c=red:s=64x48:r=10:d=1",
                    "sine=frequency=375:sample_rate=48000:duration=0.5",
                    {"-c:v", "mpeg4", "-c:a", "pcm_s16le", "-f", "matroska"},
                    "select=0"});
    TestSupport::LogCapture log;
    auto* movie = new Scenes::MovieScene();
    movie->m_movieName = "np";
    movie->m_nextSceneName = "TitleScene";
    Start(movie);
    // The movie opens (it has a stream to play), but the scene may already be gone by the time it is
    // asked: only the scene manager is asked from here on. The stream is read through on the worker
    // and its sound plays out on the audio device's own clock, which a busy machine slows: the scene
    // ends once both have, whenever that is.
    EXPECT_FALSE(log.Contains("ムービーファイルの読み込みに失敗しました。"));
    // The limit counts only the sleeps of 10 ms, not the time the updates take, so the real wait
    // can be somewhat longer.
    for (int waited = 0; Current<TitleStandIn>() == nullptr && waited < kPatienceMs; waited += 10) {
        manager->Update();
        if (Current<TitleStandIn>() == nullptr) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_NE(Current<TitleStandIn>(), nullptr);
}

}  // namespace
