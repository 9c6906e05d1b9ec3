// The glossary and the scene-replay list opened to their first frame on the built sample game (its
// preference file, databases, layouts, pictures and fonts), in a hidden window: each is called over a
// plain screen, as the story and the bonus menu call them, initialised, updated and drawn once; it
// then returns, untimed. The yardstick is the same road for the backlog-free title-less empty screen.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>

#include "bench/HiddenGame.h"
#include "bench/ShortMode.h"
#include "engine/core/io/DataBaseManager.h"
#include "engine/core/io/FileManager.h"
#include "engine/core/setting/SettingManager.h"
#include "engine/core/variable/PlayData.h"
#include "engine/core/variable/Preference.h"
#include "engine/core/variable/SystemVariableManager.h"
#include "engine/media/audio/SoundManager.h"
#include "engine/media/drawing/Camera.h"
#include "engine/media/drawing/DirectXGraphics.h"
#include "engine/media/drawing/TextureBoardManager.h"
#include "engine/objects/controls/WordItem.h"
#include "engine/platform/AudioMixer.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Window.h"
#include "engine/scenes/SceneManager.h"
#include "engine/screens/SpecialSubScenarioScene.h"
#include "engine/screens/WordScene.h"

namespace {

namespace fs = std::filesystem;

class PlainScreen : public Scenes::Scene {};

class SampleScreens {
public:
    SampleScreens() {
        const fs::path build = fs::path(Platform::FileSystem::ExecutablePath()).parent_path().parent_path();
        const fs::path module = build / "game" / "Module";
        m_folder = Bench::MakeTemporaryFolder("quelmar-glossary-replay-bench");
        if (m_folder.empty()) throw std::runtime_error("no temporary folder");
        setenv("XDG_DATA_HOME", m_folder.c_str(), 1);
        files = std::make_unique<IO::FileManager>((module / "FennaFenna").string());
        settings.LoadFromFolder(module.string() + "/");
        settings.System.Pack = 0;  // the loose tree beside the archives
        if (!Bench::OpenHiddenGame("glossary and replay bench", 1024, 576, window, graphics, camera))
            throw std::runtime_error("no hidden game window");
        sound.Initialize(std::make_unique<Platform::AudioMixer>(44100), false);
        databases.OpenGameDataBase();
        databases.OpenSaveDataBase();
        systemVariables.Initialize(databases.gameDataBase);
        // A player part of the way through: some words and scenes unlocked, some read.
        for (const char* name : {"辞書01", "辞書03", "辞書06", "サブシナリオ01"})
            systemVariables.SetValue(name, 1);
        for (const char* name : {"辞書09", "サブシナリオ02"}) systemVariables.SetValue(name, 2);
        caller = new PlainScreen();  // owned by the scene manager
        scenes.m_pCurrentScene = caller;
        Frame();
    }
    ~SampleScreens() {
        databases.CloseAll();
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }
    void Frame() {
        scenes.Update();
        scenes.Draw();
    }

    std::unique_ptr<IO::FileManager> files;
    Setting::SettingManager settings;
    Platform::Window window;
    Drawing::DirectXGraphics graphics;
    Drawing::Camera camera;
    Drawing::TextureBoardManager boards;
    Audio::SoundManager sound;
    IO::DataBaseManager databases;
    Variable::Preference preference;
    Variable::PlayData playData;
    Variable::SystemVariableManager systemVariables;
    Scenes::SceneManager scenes;
    Scenes::Scene* caller = nullptr;

private:
    fs::path m_folder;
};

SampleScreens& World() {
    static SampleScreens world;
    return world;
}

// Calls a new screen over the plain one and shows its first frame; `shown` tells whether it came up
// with what it should show.
template <typename Screen>
void OpenToFirstFrame(benchmark::State& state, bool (*shown)(Screen*)) {
    SampleScreens& world = World();
    for (auto _ : state) {
        auto* screen = new Screen();  // owned by the scene manager
        world.scenes.CallScene(screen, world.caller);
        world.Frame();
        const bool up = world.scenes.m_pCurrentScene == screen && shown(screen);
        state.PauseTiming();
        world.scenes.ReturnToParent(screen);
        world.Frame();
        state.ResumeTiming();
        if (!up) {
            state.SkipWithError("the screen did not come up");
            break;
        }
    }
}

// The yardstick: a screen with no layout of its own.
void OpenPlainScreen(benchmark::State& state) {
    OpenToFirstFrame<PlainScreen>(state, [](PlainScreen*) { return true; });
}
BENCHMARK(OpenPlainScreen)->Unit(benchmark::kMillisecond)->Repetitions(Bench::Repetitions(5));

// The glossary: its layout, the kana tabs counted in the game database, ten word items with their own
// layout and the first tab's titles.
void OpenGlossary(benchmark::State& state) {
    OpenToFirstFrame<Scenes::WordScene>(state, [](Scenes::WordScene* words) {
        return !words->entries.empty() && words->wordItems[0]->m_visible == 1;
    });
}
BENCHMARK(OpenGlossary)->Unit(benchmark::kMillisecond)->Repetitions(Bench::Repetitions(5));

// The scene-replay list: its layout, seven tab regions, ten rows with their own layout and the first
// tab's titles.
void OpenSceneReplayList(benchmark::State& state) {
    OpenToFirstFrame<Scenes::SpecialSubScenarioScene>(
        state, [](Scenes::SpecialSubScenarioScene* list) { return !list->rows.empty(); });
}
BENCHMARK(OpenSceneReplayList)->Unit(benchmark::kMillisecond)->Repetitions(Bench::Repetitions(5));

}  // namespace

BENCHMARK_MAIN();
