// A slot saved and loaded with the game's own row handlers while a real story shows a background, two
// characters with expressions, a moving accessory, a playing music and a postponed command: the
// story is built by its script in a hidden window, on the sample game's database files copied to a
// fresh game folder.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "bench/HiddenGame.h"
#include "engine/core/io/DataBaseManager.h"
#include "engine/core/io/FileManager.h"
#include "engine/core/io/SaveManager.h"
#include "engine/core/setting/SettingManager.h"
#include "engine/core/variable/PlayData.h"
#include "engine/core/variable/Preference.h"
#include "engine/core/variable/SystemVariableManager.h"
#include "engine/core/variable/VariableManager.h"
#include "engine/effects/EffectManager.h"
#include "engine/effects/EffectRegistrar.h"
#include "engine/media/audio/SoundManager.h"
#include "engine/media/drawing/Camera.h"
#include "engine/media/drawing/DirectXGraphics.h"
#include "engine/media/drawing/TextureBoardManager.h"
#include "engine/objects/TextBox.h"
#include "engine/platform/AudioMixer.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Image.h"
#include "engine/platform/Window.h"
#include "engine/scenario/AlreadyReadTextManager.h"
#include "engine/scenario/CommandManager.h"
#include "engine/scenario/HistoryManager.h"
#include "engine/scenes/ScenarioScene.h"
#include "engine/scenes/SceneManager.h"
#include "tools/common/ObjectFileWriter.h"
#include "tools/common/OggToneEncoder.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 1024;
constexpr int kHeight = 576;
constexpr int kSlot = 3;

void Put(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string Png(int width, int height, uint32_t argb) {
    return Platform::Image(width, height, argb).EncodePng();
}

std::string CharacterFile(const std::string& name) {
    return ToolSupport::WriteObjectFile(
        nlohmann::json::parse(R"({
      "type": "character", "name": ")" +
                              name + R"(", "image": ")" + name +
                              R"(.png", "hotSpot": [0, 0], "body": [0, 0, 200, 400],
      "faces":  [{"name": "f0", "position": [60, 40], "cells": [[200, 0, 40, 40]]},
                 {"name": "f1", "position": [60, 40], "cells": [[240, 0, 40, 40]]}],
      "eyes":   [{"name": "e0", "position": [0, 0], "cells": [[280, 0, 4, 2], [280, 0, 4, 2], [280, 0, 4, 2]]},
                 {"name": "e1", "position": [0, 0], "cells": [[280, 0, 4, 2], [280, 0, 4, 2], [280, 0, 4, 2]]}],
      "cheeks": [{"name": "blush", "position": [20, 200], "cells": [[280, 10, 20, 20]]}],
      "mouths": [{"name": "m0", "position": [0, 0], "cells": [[280, 0, 4, 2], [280, 0, 4, 2], [280, 0, 4, 2]]},
                 {"name": "m1", "position": [0, 0], "cells": [[280, 0, 4, 2], [280, 0, 4, 2], [280, 0, 4, 2]]}],
      "back":   [{"name": "idle", "position": [0, 0], "frames": [{"duration": 100, "cell": [280, 40, 8, 8]}]},
                 {"name": "wave", "position": [0, 0], "frames": [{"duration": 100, "cell": [288, 40, 8, 8]}]}],
      "front":  []
    })"));
}

class SceneSetUp {
public:
    SceneSetUp() {
        const fs::path build = fs::path(Platform::FileSystem::ExecutablePath()).parent_path().parent_path();
        m_folder = Bench::MakeTemporaryFolder("quelmar-save-scene-bench");
        if (m_folder.empty()) throw std::runtime_error("no temporary folder");
        setenv("XDG_DATA_HOME", (m_folder / "data").c_str(), 1);
        fs::create_directories(m_folder / "Module");
        for (const char* file : {"gamedata.qmed", "savedata.qmed"})
            fs::copy_file(build / "game" / "Module" / file, m_folder / "Module" / file);
        const fs::path resource = m_folder / "Resource";
        Put(resource / "Texture/Background/sky.png", Png(kWidth, kHeight, 0xFF3060C0u));
        Put(resource / "Texture/Character/hero.png", Png(300, 400, 0xFFC04040u));
        Put(resource / "Texture/Character/rival.png", Png(300, 400, 0xFF40C040u));
        Put(resource / "Texture/Accessory/bird.png", Png(32, 32, 0xFFFFFFFFu));
        Put(resource / "Object/Character/hero.qmobj", CharacterFile("hero"));
        Put(resource / "Object/Character/rival.qmobj", CharacterFile("rival"));
        Put(resource / "Object/Accessory/bird.qmobj", ToolSupport::WriteObjectFile(nlohmann::json::parse(R"({
          "type": "accessory", "name": "bird", "image": "bird.png", "hotSpot": [0, 0], "cell": [0, 0, 32, 32],
          "animations": [{"name": "flap", "position": [0, 0], "frames": [{"duration": 50, "cell": [0, 0, 32, 32]}]}]
        })")));
        ToolSupport::OggTone tone;
        tone.frames = 44100 * 10;
        Put(resource / "Sound/BGM/theme.ogg", ToolSupport::EncodeOggTone(tone));
        tone.frames = 4410;
        Put(resource / "Sound/SE/door.ogg", ToolSupport::EncodeOggTone(tone));
        Put(resource / "Scenario/story.qm",
            "<bgm name=\"theme\">\n"
            "<set position=\"背景下\" object=\"sky.png\">\n"
            "<set position=\"立ち絵左\" object=\"hero\" type=\"表情２\">\n"
            "<set position=\"立ち絵右\" object=\"rival\" type=\"表情１\">\n"
            "<accessory object=\"bird\" position=\"立ち絵中\" movex=\"2\" movey=\"1\">\n"
            "<se name=\"door\" time=\"600000\">\n");

        settings.System.CompanyName = "Torvane";
        settings.System.ProductName = "FennaFenna";
        settings.System.GameFps = 60;
        settings.Position.CharacterLeft = {200, 100};
        settings.Position.CharacterRight = {700, 100};
        settings.Position.CharacterCenter = {480, 200};
        files = std::make_unique<IO::FileManager>((m_folder / "Module" / "FennaFenna").string());
        if (!Bench::OpenHiddenGame("save scene bench", kWidth, kHeight, window, graphics, camera))
            throw std::runtime_error("no hidden game window");
        sound.Initialize(std::make_unique<Platform::AudioMixer>(44100), false);
        databases.OpenGameDataBase();
        databases.OpenSaveDataBase();
        databases.OpenHistoryDataBase();
        variables.Initialize(databases.gameDataBase);
        effects.Initialize(Effects::EffectRegistry().TakeFactories());
        commands.Initialize();
        Scenes::SceneManager::InstallSlotRowHandlers(saves.serializer.handlers);

        story = new Scenes::ScenarioScene();  // owned by the scene manager
        scenes.m_pCurrentScene = story;
        scenes.Update();
        auto* box = new Objects::TextBox();
        box->m_name = "dialogue";
        story->m_textBoxes["dialogue"] = box;
        story->m_currentTextBoxName = "dialogue";
        story->m_conductor.Start("story");
        for (int frame = 0; frame < 60; ++frame) Frame();
    }
    ~SceneSetUp() {
        databases.CloseAll();
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }

    void Frame() {
        scenes.Update();
        scenes.Draw();
    }

    Setting::SettingManager settings;
    std::unique_ptr<IO::FileManager> files;
    Platform::Window window;
    Drawing::DirectXGraphics graphics;
    Drawing::Camera camera;
    Drawing::TextureBoardManager boards;
    Audio::SoundManager sound;
    IO::DataBaseManager databases;
    Variable::Preference preference;
    Variable::PlayData playData;
    Variable::SystemVariableManager systemVariables;
    Variable::VariableManager variables;
    Scenario::AlreadyReadTextManager marks;
    Scenario::HistoryManager history;
    Effects::EffectManager effects;
    Scenario::CommandManager commands;
    IO::SaveManager saves;
    Scenes::SceneManager scenes;
    Scenes::ScenarioScene* story = nullptr;

private:
    fs::path m_folder;
};

SceneSetUp& World() {
    static SceneSetUp world;
    return world;
}

void SaveFullScene(benchmark::State& state) {
    SceneSetUp& world = World();
    for (auto _ : state)
        if (world.saves.Save(kSlot, world.story) != 1) state.SkipWithError("the save failed");
}
BENCHMARK(SaveFullScene)->Unit(benchmark::kMillisecond)->Repetitions(5);

// The slot loaded into the running story, then the frame that shows it.
void LoadFullSceneIntoTheRunningGame(benchmark::State& state) {
    SceneSetUp& world = World();
    if (world.saves.Save(kSlot, world.story) != 1) state.SkipWithError("the save failed");
    for (auto _ : state) {
        if (world.saves.Load(kSlot, world.story) != 1) state.SkipWithError("the load failed");
        world.Frame();
    }
}
BENCHMARK(LoadFullSceneIntoTheRunningGame)->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace

BENCHMARK_MAIN();
