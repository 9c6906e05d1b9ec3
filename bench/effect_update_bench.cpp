// The CPU time of one effect's update alone, per frame, for each effect of the shakes, strikes, sprite
// tables, hits, sword strokes, lightning, gates and affection: the effect is started on a story scene
// with a background and two characters' boards in their layers, and only its Update calls are timed, frame
// after frame until it ends (or 600 frames for the ones that stay). Prints the time per update as "update".
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/EffectUpdateTiming.h"
#include "bench/HiddenGame.h"
#include "engine/core/io/FileManager.h"
#include "engine/core/io/LittleEndian.h"
#include "engine/core/setting/SettingManager.h"
#include "engine/effects/Effect.h"
#include "engine/effects/EffectBoard.h"
#include "engine/effects/EffectManager.h"
#include "engine/effects/EffectRegistrar.h"
#include "engine/media/drawing/Camera.h"
#include "engine/media/drawing/DirectXGraphics.h"
#include "engine/media/drawing/TextureBoardManager.h"
#include "engine/objects/Layer.h"
#include "engine/platform/Image.h"
#include "engine/platform/TextCodec.h"
#include "engine/platform/Window.h"
#include "engine/scenes/SceneManager.h"
#include "engine/screens/ScenarioScene.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 1024;
constexpr int kHeight = 576;
constexpr int kMostFrames = 600;

// Creates missing parent folders first. Binary mode keeps the PNG and frame list bytes unaltered,
// and the temporary stream closes at the end of the statement, so the file can be read on return.
void Put(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// The path is borrowed: it points into the strings that Pictures keeps.
struct Picture {
    const char* path;  // below the texture folder, engine text
    int width;
    int height;
};

// The effects' pictures at the sizes of the sample game's.
std::vector<Picture> Pictures() {
    std::vector<Picture> out;
    // Static so that the characters the returned paths point to outlive the call.
    static std::vector<std::string> names;
    auto add = [&](const std::string& path, int w, int h) {
        names.push_back(path);
        // The path stays null for now. A later push_back may reallocate the names and move short
        // strings' characters, which would leave a pointer taken here dangling.
        out.push_back({nullptr, w, h});
    };
    for (int i = 1; i <= 6; ++i) {
        add("Effect/一閃/isenbig_0" + std::to_string(i) + ".png", 1024, 436);
        add("Effect/斬撃/zangeki_0" + std::to_string(i) + ".png", 512, 456);
    }
    for (int i = 1; i <= 7; ++i) add("Effect/血しぶき/tishibuki_0" + std::to_string(i) + ".png", 512, 512);
    for (int i = 1; i <= 5; ++i) add("Effect/カラス出現/crow_0" + std::to_string(i) + ".png", 512, 512);
    add("Effect/カラス出現/feather.png", 128, 128);
    for (const char* file : {"tuki_01.png", "tuki_02.png"}) add(std::string("Effect/剣戟/") + file, 256, 256);
    for (const char* file : {"zan_03.png", "zan_04.png"}) add(std::string("Effect/剣戟/") + file, 512, 512);
    for (int i = 1; i <= 3; ++i) add("Effect/剣戟/zan3_0" + std::to_string(i) + ".png", 1024, 576);
    for (int i : {1, 2, 5, 6, 7, 8}) add("Effect/剣戟/Zan_0" + std::to_string(i) + ".png", 512, 576);
    add("Effect/煙/mog_01.png", 128, 128);
    add("Effect/煙/mog_02.png", 512, 288);
    add("Effect/血痕/blood1.png", 1024, 576);
    add("Effect/血痕/blood2.png", 1024, 576);
    for (int i = 1; i <= 3; ++i) add("Effect/集中線/speed0" + std::to_string(i) + ".png", 512, 288);
    add("Effect/赤く点滅/effect_red.png", 512, 288);
    add("Effect/キャラ光る/white.png", 1024, 1024);
    for (const char* file : {"ookami01.png", "ookami02.png", "ookami03.png"})
        add(std::string("Effect/シルエット/") + file, 512, 512);
    add("Effect/回想/Kaisou_base.png", 512, 288);
    add("Effect/回想/Kaisou_waku.png", 512, 288);
    // swords, lightning, gates and affection
    add("Effect/刀/EffectSword03.png", 512, 436);
    add("Effect/鉄格子/tetugousi.png", 1024, 576);
    // Numbers below 10 get a leading zero by hand: sunder01, sunder09, then sunder10 up to
    // sunder21.
    for (int i = 1; i <= 21; ++i)
        add(std::string("Effect/電撃/sunder") + (i < 10 ? "0" : "") + std::to_string(i) + ".png", 512, 576);
    for (int i = 1; i <= 4; ++i) add("Effect/雷/lightning0" + std::to_string(i) + ".png", 512, 576);
    for (int i = 1; i <= 2; ++i) add("Effect/変身/metamor0" + std::to_string(i) + ".png", 512, 512);
    for (int i = 1; i <= 2; ++i) add("Effect/常世開門/last0" + std::to_string(i) + ".png", 640, 420);
    add("Effect/キャラ上昇/CharaUpIcon_01.png", 196, 80);
    add("Effect/好感度上昇/koukan_up_ch13.png", 512, 512);
    add("Effect/好感度上昇/watage_bara_02.png", 128, 128);
    // Runs once all names are in and no longer move. Entry i of both lists belongs together
    // because each add appends to both; this needs the names to be empty on entry, which holds for
    // the single call in the Stage constructor.
    for (size_t i = 0; i < out.size(); ++i) out[i].path = names[i].c_str();
    return out;
}

// Builds a frame list in memory: the image name's length, the name without a terminator, five
// sheet values, then a duration and a picture index for each frame. For attack_w.png with 8 frames
// that is 4 + 12 + 20 + 64 = 100 bytes.
std::string FrameList(const std::string& image, int sheetWidth, int sheetHeight, int cell, int frames,
                      int ms) {
    std::string out;
    auto put = [&out](uint32_t value) { IO::LittleEndian::AppendU32(out, value); };
    put(static_cast<uint32_t>(image.size()));
    out += image;
    // The cell size is written twice, as width and height, so cells are square. The frame count
    // should fit the sheet: 512 x 256 with cells of 128 holds 4 x 2 = 8.
    for (int value : {sheetWidth, sheetHeight, cell, cell, frames}) put(static_cast<uint32_t>(value));
    for (int i = 0; i < frames; ++i) {
        put(static_cast<uint32_t>(ms));
        put(static_cast<uint32_t>(i));
    }
    return out;
}

// A hidden game with a story scene as the current scene.
struct Stage {
    // Order matters: the pictures are written before the file manager and the effects are made,
    // and the window with its graphics is opened before any board is. Failure is thrown, since a
    // constructor has no result to return.
    Stage() {
        folder = Bench::MakeTemporaryFolder("effect-update-bench");
        if (folder.empty()) throw std::runtime_error("no temporary folder");
        const fs::path texture = folder / "Resource" / "Texture";
        for (const Picture& p : Pictures())
            Put(texture / Platform::TextCodec::Cp932ToUtf8(p.path),
                Platform::Image(p.width, p.height, 0xC0A06040u).EncodePng());
        Put(texture / "Animation" / "attack_w.png", Platform::Image(512, 256, 0xC0FFFFFFu).EncodePng());
        Put(texture / "Animation" / "attack_w.frm", FrameList("attack_w.png", 512, 256, 128, 8, 40));
        Put(texture / "Animation" / "LoveUp01.png", Platform::Image(256, 128, 0xC0FF6088u).EncodePng());
        Put(texture / "Animation" / "LoveUp01.frm", FrameList("LoveUp01.png", 256, 128, 64, 8, 60));
        // The x values are centres: the left board is placed at 56 and is 400 wide, so its middle
        // is 56 + 200 = 256, and the right one's is 568 + 200 = 768. Change them together with the
        // Place calls below.
        settings.Position.CharacterLeft = {256, 0};
        settings.Position.CharacterRight = {768, 0};
        settings.Position.CharacterCenter = {512, 0};
        files = std::make_unique<IO::FileManager>((folder / "Module" / "FennaFenna").string());
        if (!Bench::OpenHiddenGame("effect update bench", kWidth, kHeight, window, graphics, camera))
            throw std::runtime_error("no hidden game window");
        // Has to come before TakeFactories, whose result is all the manager is initialised with.
        Effects::EffectRegistry().RegisterAgain();
        effects.Initialize(Effects::EffectRegistry().TakeFactories());
        story = new Scenes::ScenarioScene();  // owned by the scene manager
        scenes.m_pCurrentScene = story;
        // One update with the story as current scene, before the boards are placed and outside the
        // timing.
        scenes.Update();
        Place(Objects::Layers::BackgroundLower, 0, 0, kWidth, kHeight, "background");
        Place(Objects::Layers::CharacterLeft, 56, 0, 400, 576, "fenna");
        Place(Objects::Layers::CharacterRight, 568, 0, 400, 576, "mira");
    }
    // The body runs before the members are destroyed, so the folder goes while the file manager
    // still exists. No check for an empty path is needed, because the constructor throws in that
    // case.
    ~Stage() {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    // Makes a board of the given size and adds it to one of the story's layers; x and y are its
    // left and top edge. The stage keeps no pointer to it.
    void Place(int layer, int x, int y, int width, int height, const char* name) {
        auto* board = new Effects::EffectBoard(boards.CreateBoard(width, height, 0), name);
        board->m_x = static_cast<float>(x);
        board->m_y = static_cast<float>(y);
        story->m_objectManager.Add(board, layer);
    }

    // Destruction runs in reverse order of declaration: the effect manager, then the scene manager
    // with the story, then the boards, and the graphics and window after them. Keep that order
    // when adding members.
    fs::path folder;
    Setting::SettingManager settings;
    std::unique_ptr<IO::FileManager> files;
    Platform::Window window;
    Drawing::DirectXGraphics graphics;
    Drawing::Camera camera;
    Drawing::TextureBoardManager boards;
    Scenes::SceneManager scenes;
    Effects::EffectManager effects;
    Scenes::ScenarioScene* story = nullptr;
};

// The stage is built on the first call, which comes from the first case that runs, and not when
// the cases are registered. The cases then share it until the program exits.
Stage& TheStage() {
    static Stage stage;
    return stage;
}

// The three strings, in engine text, are what the effect is started with; an empty position or
// argument is passed on as it is.
struct Case {
    const char* name;
    const char* position;
    const char* argument;
};

// The registered lambdas keep references to these entries, so the table needs static storage.
const Case kCases[] = {
    {"画面振動", "", ""},
    {"キャラ振動", "立ち絵左", ""},
    {"キャラ一回振動", "立ち絵左", ""},
    {"キャラ1回振動縦", "立ち絵左", ""},
    {"横揺れ", "", "fast"},
    {"縦揺れ", "", "slow"},
    {"個別横揺れ", "立ち絵右", ""},
    {"個別縦揺れ", "立ち絵右", "fast"},
    {"前揺れ", "", "slow"},
    {"浮遊", "立ち絵右", ""},
    {"攻撃ヒット殴る", "立ち絵右", ""},
    {"血痕", "", ""},
    {"集中線", "", ""},
    {"斬撃", "立ち絵右", ""},
    {"一閃", "立ち絵中", "右"},
    {"血しぶき", "立ち絵右", ""},
    {"カラス出現", "", ""},
    {"突き", "", ""},
    {"斬戟", "立ち絵中", ""},
    {"剣戟", "", ""},
    {"煙", "", ""},
    {"画面フラッシュ白", "", ""},
    {"画面色フラッシュ", "", "ffa040"},
    {"赤く点滅", "", ""},
    {"キャラ光る", "立ち絵左", "160"},
    {"シルエット", "", "狼"},
    {"背景フェード", "背景下", "out"},
    {"回想", "", ""},
    // swords, lightning, gates and affection
    {"刀", "立ち絵左", ""},
    {"二連斬撃", "立ち絵右", ""},
    {"鉄格子", "", ""},
    {"電撃", "立ち絵左", ""},
    {"雷", "", ""},
    {"変身", "立ち絵左", ""},
    {"常世開門", "", "nomovie"},
    {"キャラ上昇", "立ち絵中", ""},
    {"キャラ上昇アイコン", "上", ""},
    {"好感度ちょっと上昇", "立ち絵左", ""},
    {"好感度上昇", "立ち絵右", ""},
};

// Fetching the stage first keeps the cost of building it out of the first case's timing, which
// starts only in TimeEffectUpdates.
void EffectUpdate(benchmark::State& state, const Case& c) {
    Stage& stage = TheStage();
    Bench::TimeEffectUpdates(state, stage.effects, stage.story, c.name, c.position, c.argument, kMostFrames);
}

// The initialiser is run for its side effect: it registers the cases before main starts, as
// BENCHMARK_MAIN leaves no room for code of its own. The names are turned into UTF-8 for the
// library's output and filters.
const int kRegistered = [] {
    // The loop variable is a reference, so the lambda's capture refers to the table entry itself
    // and stays valid after the loop.
    for (const Case& c : kCases)
        benchmark::RegisterBenchmark(("EffectUpdate/" + Platform::TextCodec::Cp932ToUtf8(c.name)).c_str(),
                                     [&c](benchmark::State& state) { EffectUpdate(state, c); })
            ->Unit(benchmark::kMicrosecond)
            // Each run makes the effect anew, pictures and all, outside the timing.
            ->Iterations(40);
    return 0;
}();

}  // namespace

// Expands to a main that reads the command line and runs the benchmarks registered by then.
BENCHMARK_MAIN();
