// The music room and the voice gallery of the built sample game opened to their first frame, in a
// hidden window, on the sample's own layouts, pictures, sounds, character files and database rows
// (its Module files copied, its Resource tree linked). Each screen is called over a plain screen as the
// bonus menu calls it, drawn once and left again (untimed). The yardstick: the same call and frame of
// an empty screen.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "bench/HiddenGame.h"
#include "bench/ShortMode.h"
#include "engine/core/io/DataBaseManager.h"
#include "engine/core/io/FileManager.h"
#include "engine/core/setting/SettingManager.h"
#include "engine/core/variable/PlayData.h"
#include "engine/core/variable/Preference.h"
#include "engine/core/variable/SystemVariableManager.h"
#include "engine/media/audio/BgmManager.h"
#include "engine/media/audio/SoundManager.h"
#include "engine/media/drawing/Camera.h"
#include "engine/media/drawing/DirectXGraphics.h"
#include "engine/media/drawing/TextureBoardManager.h"
#include "engine/platform/AudioMixer.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Window.h"
#include "engine/scenes/SceneManager.h"
#include "engine/screens/SpecialSoundScene.h"
#include "engine/screens/SpecialVoiceScene.h"

namespace {

namespace fs = std::filesystem;

class RoomsSetUp {
public:
    RoomsSetUp() {
        const fs::path game =
            fs::path(Platform::FileSystem::ExecutablePath()).parent_path().parent_path() / "game";
        m_folder = Bench::MakeTemporaryFolder("quelmar-music-voice-bench");
        if (m_folder.empty()) throw std::runtime_error("no temporary folder");
        setenv("XDG_DATA_HOME", (m_folder / "data").c_str(), 1);
        fs::create_directories(m_folder / "Module");
        for (const char* file : {"gamedata.qmed", "savedata.qmed", "Preference.xml"})
            fs::copy_file(game / "Module" / file, m_folder / "Module" / file);
        fs::create_directory_symlink(game / "Resource", m_folder / "Resource");

        files = std::make_unique<IO::FileManager>((m_folder / "Module" / "FennaFenna").string());
        settings.LoadFromFolder((m_folder / "Module").string() + "/");
        settings.System.Pack = 0;
        if (!Bench::OpenHiddenGame("music and voice bench", 1024, 576, window, graphics, camera))
            throw std::runtime_error("no hidden game window");
        sound.Initialize(std::make_unique<Platform::AudioMixer>(44100), false);
        databases.OpenGameDataBase();
        databases.OpenSaveDataBase();
        systemVariables.Initialize(databases.gameDataBase);
        bgm.Load(databases.gameDataBase);

        menu = new Menu();  // owned by the scene manager
        scenes.m_pCurrentScene = menu;
        Frame();
    }
    ~RoomsSetUp() {
        databases.CloseAll();
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }

    void Frame() {
        scenes.Update();
        scenes.Draw();
    }

    struct Menu : Scenes::Scene {};

    std::unique_ptr<IO::FileManager> files;
    Setting::SettingManager settings;
    Platform::Window window;
    Drawing::DirectXGraphics graphics;
    Drawing::Camera camera;
    Drawing::TextureBoardManager boards;
    Audio::SoundManager sound;
    Audio::BgmManager bgm;
    IO::DataBaseManager databases;
    Variable::Preference preference;
    Variable::PlayData playData;
    Variable::SystemVariableManager systemVariables;
    Scenes::SceneManager scenes;
    Scenes::Scene* menu = nullptr;

private:
    fs::path m_folder;
};

RoomsSetUp& World() {
    static RoomsSetUp world;
    return world;
}

// Calls a new screen of the class over the menu and draws its first frame; `shown` tells whether it
// came up whole.
template <typename SceneClass, typename Check>
void OpenToFirstFrame(benchmark::State& state, Check shown) {
    RoomsSetUp& world = World();
    for (auto _ : state) {
        auto* screen = new SceneClass();  // owned by the scene manager
        world.scenes.CallScene(screen, world.menu);
        world.Frame();
        if (world.scenes.m_pCurrentScene != screen || !shown(*screen))
            state.SkipWithError("the screen did not come up");
        state.PauseTiming();
        world.scenes.ReturnToParent(screen);
        world.Frame();
        state.ResumeTiming();
    }
}

void OpenEmptyScreen(benchmark::State& state) {
    OpenToFirstFrame<RoomsSetUp::Menu>(state, [](const Scenes::Scene&) { return true; });
}
BENCHMARK(OpenEmptyScreen)->Unit(benchmark::kMillisecond)->Repetitions(Bench::Repetitions(5));

// Its layout, the tracks of special_sound bound to their title buttons and the counters at 00:00.
void OpenMusicRoom(benchmark::State& state) {
    OpenToFirstFrame<Scenes::SpecialSoundScene>(
        state, [](const Scenes::SpecialSoundScene& room) { return room.m_tracks.size() == 3; });
}
BENCHMARK(OpenMusicRoom)->Unit(benchmark::kMillisecond)->Repetitions(Bench::Repetitions(5));

// Its layout, every character's volumes evaluated, the first volume's background, standing picture
// (a character file composed) and title texts.
void OpenVoiceGallery(benchmark::State& state) {
    OpenToFirstFrame<Scenes::SpecialVoiceScene>(state, [](const Scenes::SpecialVoiceScene& gallery) {
        return gallery.m_pPicture != nullptr && gallery.m_pBackgroundBoard != nullptr &&
               gallery.m_titleTexts.size() == 3;
    });
}
BENCHMARK(OpenVoiceGallery)->Unit(benchmark::kMillisecond)->Repetitions(Bench::Repetitions(5));

}  // namespace

BENCHMARK_MAIN();
