// A slot saved and loaded with the game's own slot rows while a real story shows a background, two
// characters with expressions, a moving accessory, a playing music and a postponed command: the
// story is built by its script in a hidden window, on the sample game's database files copied to a
// fresh game folder. The save screen is opened over that story on a page of ten saved slots.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "bench/HiddenGame.h"
#include "bench/ShortMode.h"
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
#include "engine/scenario/HistoryManager.h"
#include "engine/scenario/commands/CommandManager.h"
#include "engine/scenario/saving/AlreadyReadTextManager.h"
#include "engine/scenario/saving/StorySlotRows.h"
#include "engine/scenes/SceneManager.h"
#include "engine/screens/ScenarioScene.h"
#include "game/scenes/SaveLoadScene.h"
#include "tools/common/LayoutFileWriter.h"
#include "tools/common/ObjectFileWriter.h"
#include "tools/common/OggToneEncoder.h"

namespace {

namespace fs = std::filesystem;

// The window, sky.png and save_bg.png share this size, so one picture covers the whole window. It
// has the proportions of the 160 x 90 thumbnails: 1024 / 160 and 576 / 90 are both 6.4.
constexpr int kWidth = 1024;
constexpr int kHeight = 576;
constexpr int kSlot = 3;

// Makes the missing parent folders first, since opening a stream creates none. Binary mode keeps
// the PNG and Ogg bytes unchanged, and an existing file is replaced.
void Put(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string Png(int width, int height, uint32_t argb) {
    return Platform::Image(width, height, argb).EncodePng();
}

// The name is pasted into the JSON unescaped, so it must hold no quote or backslash. The picture
// has to be at least 300 x 400: the body cell reaches down to 400 and the cheek cell right to 280
// + 20 = 300.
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

// Takes the records as JSON objects already joined by commas. A comma at either end would make the
// parse throw.
std::string Layout(const std::string& records) {
    return ToolSupport::WriteLayoutFile(nlohmann::json::parse(R"({"records": [)" + records + "]}"));
}

// Returns one record without a comma, so the caller joins them. The cell starts at the picture's
// corner and has the board's own size: width 50 and height 20 give the cell [0, 0, 50, 20],
// wherever x and y place it.
std::string Board(const std::string& name, const std::string& image, int x, int y, int width, int height) {
    return R"({"type": "board", "name": ")" + name + R"(", "image": ")" + image + R"(", "cell": [0, 0, )" +
           std::to_string(width) + ", " + std::to_string(height) + R"(], "x": )" + std::to_string(x) +
           R"(, "y": )" + std::to_string(y) + "}";
}

// The save screen's layouts as a game has them: the background, ten page buttons, the arrows, the back
// button and the ten box places; a box with its number, its date, its badge and its thumbnail.
void PutSaveScreen(const fs::path& resource) {
    Put(resource / "Texture/UI/save_bg.png", Png(kWidth, kHeight, 0xFF203040u));
    // Must contain the largest cells cut from it: the 180 x 200 box, and the four button states,
    // which end at 120 + 40 = 160.
    Put(resource / "Texture/UI/save_parts.png", Png(256, 256, 0xFFC0C0C0u));
    Put(resource / "Object/UI/save_button.qmobj", ToolSupport::WriteObjectFile(nlohmann::json::parse(R"({
      "type": "button", "name": "save_button", "image": "save_parts.png",
      "cells": {"normal": [0, 0, 40, 30], "hover": [40, 0, 40, 30], "decided": [80, 0, 40, 30],
                "disabled": [120, 0, 40, 30]}
    })")));
    std::string screen = Board("save_bg", "save_bg.png", 0, 0, kWidth, kHeight);
    // Unlike Board, the text begins with a comma, so a button can only follow a first record. All
    // buttons share one object file; the part after # gives each its own name.
    const auto button = [](const std::string& name, int x, int y) {
        return R"(, {"type": "button", "file": "save_button.qmobj#)" + name + R"(", "x": )" +
               std::to_string(x) + R"(, "y": )" + std::to_string(y) + "}";
    };
    // Buttons stand in one row, box places in two rows of five. For n = 7 the button is
    // save_load_07 at x = 200 + 50 * 6 = 500, and save_box7_pos is at x = 40 + 190 * 1 = 230, y =
    // 60 + 220 * 1 = 280. Only the button names are padded to two digits.
    for (int n = 1; n <= 10; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "save_load_%02d", n);
        screen += button(name, 200 + 50 * (n - 1), 520);
        screen += ", " + Board("save_box" + std::to_string(n) + "_pos", "save_parts.png",
                               40 + 190 * ((n - 1) % 5), 60 + 220 * ((n - 1) / 5), 4, 4);
    }
    // The arrows enclose the page buttons, which run from 200 to 650 + 40 = 690.
    screen +=
        button("save_load_left", 140, 520) + button("save_load_right", 710, 520) + button("!_back", 960, 20);
    Put(resource / "Layout/Save.qmlay", Layout(screen));
    // At 180 x 200 a box fits the grid steps of 190 and 220 with gaps of 10 and 20 pixels. A
    // larger box would overlap its neighbour.
    std::string box = Board("save_box01", "save_parts.png", 0, 0, 180, 200) + ", " +
                      Board("save_box01_new", "save_parts.png", 130, 0, 50, 20) + ", " +
                      Board("save_box01_thumb02", "save_parts.png", 10, 60, 160, 90) + ", " +
                      Board("save_box01_root", "save_parts.png", 10, 160, 80, 20);
    // The order matters: the loop below places the first three as the number and the other twelve
    // as the date and time.
    const char* const digits[] = {"save_box01_no100", "save_box01_no10",    "save_box01_no1",
                                  "save_box01_y1000", "save_box01_year100", "save_box01_year10",
                                  "save_box01_year1", "save_box01_month10", "save_box01_month1",
                                  "save_box01_day10", "save_box01_day1",    "save_box01_hour10",
                                  "save_box01_hour1", "save_box01_min10",   "save_box01_min1"};
    // The number's digits are 12 pixels apart at y = 10, the date's 11 apart at y = 35. For k =
    // 14, x = 10 + 11 * 11 = 131, so the last digit ends at 141, inside the box, and the line ends
    // at y = 51, above the thumbnail at 60.
    for (int k = 0; k < 15; ++k)
        box += ", " + Board(digits[k], "save_parts.png", k < 3 ? 10 + 12 * k : 10 + 11 * (k - 3),
                            k < 3 ? 10 : 35, 10, 16);
    Put(resource / "Layout/Save_Box.qmlay", Layout(box));
}

// Holds one running game that all the benchmarks here share, so whatever one of them changes, such
// as the slot rows or the saved slots, stays for the next.
class SceneSetUp {
public:
    SceneSetUp() {
        // Two steps up from the program: <build>/bench/program gives <build>, where game/Module is
        // expected.
        const fs::path build = fs::path(Platform::FileSystem::ExecutablePath()).parent_path().parent_path();
        m_folder = Bench::MakeTemporaryFolder("quelmar-save-scene-bench");
        if (m_folder.empty()) throw std::runtime_error("no temporary folder");
        // Set before the databases are opened, so that save data goes to the temporary folder and
        // not to the user's own. setenv copies the text, so the temporary path may end with this
        // statement.
        setenv("XDG_DATA_HOME", (m_folder / "data").c_str(), 1);
        fs::create_directories(m_folder / "Module");
        // Working on copies leaves the build's database files as they were. copy_file throws when
        // a source is missing, so the game's data must have been built first.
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
        // The same tone is reused with only its length changed: 441000 frames for the music, 4410
        // for the door.
        tone.frames = 4410;
        Put(resource / "Sound/SE/door.ogg", ToolSupport::EncodeOggTone(tone));
        // The names must match the files written above: theme, sky.png, hero, rival, bird and
        // door. The large time on the last tag is what keeps the door sound waiting while slots
        // are saved.
        Put(resource / "Scenario/story.qm",
            "<bgm name=\"theme\">\n"
            "<set position=\"背景下\" object=\"sky.png\">\n"
            "<set position=\"立ち絵左\" object=\"hero\" type=\"表情２\">\n"
            "<set position=\"立ち絵右\" object=\"rival\" type=\"表情１\">\n"
            "<accessory object=\"bird\" position=\"立ち絵中\" movex=\"2\" movey=\"1\">\n"
            "<se name=\"door\" time=\"600000\">\n");
        PutSaveScreen(resource);

        settings.System.CompanyName = "Torvane";
        settings.System.ProductName = "FennaFenna";
        settings.System.GameFps = 60;
        // The places must be set before the script starts, since its tags put the characters and
        // the bird there.
        settings.Position.CharacterLeft = {200, 100};
        settings.Position.CharacterRight = {700, 100};
        settings.Position.CharacterCenter = {480, 200};
        // Only the path counts: no file of this name is created. Its parent is the Module folder
        // that holds the copied databases, next to Resource.
        files = std::make_unique<IO::FileManager>((m_folder / "Module" / "FennaFenna").string());
        if (!Bench::OpenHiddenGame("save scene bench", kWidth, kHeight, window, graphics, camera))
            throw std::runtime_error("no hidden game window");
        sound.Initialize(std::make_unique<Platform::AudioMixer>(44100), false);
        databases.OpenGameDataBase();
        databases.OpenSaveDataBase();
        databases.OpenHistoryDataBase();
        // Needs the game database opened just above.
        variables.Initialize(databases.gameDataBase);
        effects.Initialize(Effects::EffectRegistry().TakeFactories());
        commands.Initialize();
        // These are the game's own rows. OpenSaveScreenFirstPage later replaces them with
        // ThumbnailRows.
        saves.serializer.SetRows(std::make_unique<Scenario::StorySlotRows>());

        story = new Scenes::ScenarioScene();  // owned by the scene manager
        scenes.m_pCurrentScene = story;
        scenes.Update();
        // The script makes no text box, so one is added by hand. The key in the map and the
        // current name must be the same for the story to find it.
        auto* box = new Objects::TextBox();
        box->m_name = "dialogue";
        story->m_textBoxes["dialogue"] = box;
        story->m_currentTextBoxName = "dialogue";
        story->m_conductor.Start("story");
        // Sixty frames, one second at the GameFps of 60, let the script's commands take effect
        // before the first save.
        for (int frame = 0; frame < 60; ++frame) Frame();
    }
    ~SceneSetUp() {
        // The databases are closed first because their files lie in the folder removed next. The
        // error code overload keeps a failed removal from throwing out of the destructor.
        databases.CloseAll();
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }

    void Frame() {
        scenes.Update();
        scenes.Draw();
    }

    // Members are destroyed in reverse order: the scenes go first, then the saves, while the
    // graphics, sound and databases still exist. Keep this order when adding a member.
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

// Built at the first call and kept until the program exits. The library calls a benchmark function
// several times to find its iteration count, and each call reuses this game. The benchmarks call
// it ahead of their loops, so building it is not timed.
SceneSetUp& World() {
    static SceneSetUp world;
    return world;
}

void SaveFullScene(benchmark::State& state) {
    SceneSetUp& world = World();
    // Every pass writes the same slot, so after the first one this measures replacing a saved
    // slot. Save reports success as 1.
    for (auto _ : state)
        if (world.saves.Save(kSlot, world.story) != 1) state.SkipWithError("the save failed");
}
BENCHMARK(SaveFullScene)->Unit(benchmark::kMillisecond)->Repetitions(Bench::Repetitions(5));

// The slot loaded into the running story, then the frame that shows it.
void LoadFullSceneIntoTheRunningGame(benchmark::State& state) {
    SceneSetUp& world = World();
    // Saved here, untimed, so that this benchmark also works when it is run alone through a
    // filter.
    if (world.saves.Save(kSlot, world.story) != 1) state.SkipWithError("the save failed");
    for (auto _ : state) {
        if (world.saves.Load(kSlot, world.story) != 1) state.SkipWithError("the load failed");
        world.Frame();
    }
}
BENCHMARK(LoadFullSceneIntoTheRunningGame)->Unit(benchmark::kMillisecond)->Repetitions(Bench::Repetitions(5));

// The game's rows, with thumbnails of the save screen's size.
class ThumbnailRows : public Scenario::StorySlotRows {
public:
    // Keeps a reference, so the graphics must outlive the rows. In SceneSetUp they do, being
    // declared before the save manager that holds the rows.
    explicit ThumbnailRows(Drawing::DirectXGraphics& graphics) : m_graphics(graphics) {}
    std::vector<unsigned char> CaptureThumbnail() override { return m_graphics.CaptureThumbnailPng(160, 90); }

private:
    Drawing::DirectXGraphics& m_graphics;
};

// The save screen called over the story and shown: its layout, the first page's ten slot boxes with
// their dates and thumbnails (160 x 90 pictures of the scene) from the save database and the save
// folder, and the first frame that draws them; the screen then returns to the story, untimed.
void OpenSaveScreenFirstPage(benchmark::State& state) {
    SceneSetUp& world = World();
    // The new rows stay in the shared game after this function returns. This benchmark is
    // registered last, so in the normal order the two before it save with the plain rows.
    world.saves.serializer.SetRows(std::make_unique<ThumbnailRows>(world.graphics));
    // Taken while the story is still the current scene, before any save screen covers it.
    world.saves.CaptureThumbnail();
    for (int slot = 0; slot < Scenes::SaveLoadScene::kSlotsPerPage; ++slot)
        if (world.saves.Save(slot, world.story) != 1) state.SkipWithError("the save failed");
    // Slot 0 lies on the first page, the one this benchmark is meant to open.
    world.preference.lastsaveid = 0;
    for (auto _ : state) {
        auto* screen = new Scenes::SaveLoadScene();  // owned by the scene manager
        world.scenes.CallScene(screen, world.story);
        world.Frame();
        // Checks that the frame really switched to the screen, and that the tenth box, the last of
        // the page, has its thumbnail. Otherwise the time would be that of an incomplete screen.
        if (world.scenes.m_pCurrentScene != screen || screen->m_slots[9].m_thumbnailPath.empty())
            state.SkipWithError("the save screen did not show the saved slots");
        state.PauseTiming();
        // The frame after the return lets the scene manager make the change, so each pass starts
        // from the story again. The screen belongs to the manager and must not be used after this.
        world.scenes.ReturnToParent(screen);
        world.Frame();
        state.ResumeTiming();
    }
}
BENCHMARK(OpenSaveScreenFirstPage)->Unit(benchmark::kMillisecond)->Repetitions(Bench::Repetitions(5));

}  // namespace

// The game is built inside the first benchmark that runs, not here, so merely listing the
// benchmarks opens no window.
BENCHMARK_MAIN();
