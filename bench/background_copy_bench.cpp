// The CPU time of the update alone of the effects that copy a layer's images (the wave, the dream fog
// and the explosion), per frame, over a textured 1024 × 576 background: the effect is started on a
// scene and only its Update calls are timed, frame after frame until it ends (or for 600 frames for
// the ones that stay). Prints the time per update as "update".
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "bench/EffectUpdateTiming.h"
#include "bench/HiddenGame.h"
#include "bench/StandardScene.h"
#include "engine/core/io/FileManager.h"
#include "engine/effects/Effect.h"
#include "engine/effects/EffectBoard.h"
#include "engine/effects/EffectManager.h"
#include "engine/effects/EffectRegistrar.h"
#include "engine/media/drawing/Camera.h"
#include "engine/media/drawing/DirectXGraphics.h"
#include "engine/media/drawing/TextureBoardManager.h"
#include "engine/objects/ImageResources.h"
#include "engine/objects/Layer.h"
#include "engine/platform/TextCodec.h"
#include "engine/platform/Window.h"
#include "engine/scenes/Scene.h"
#include "engine/scenes/SceneManager.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 1024;
constexpr int kHeight = 576;
constexpr int kMostFrames = 600;

// Creates the parent folders first, because an ofstream does not make them. The temporary stream
// closes at the end of its statement, so the bytes are written out before the caller goes on.
void Put(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// The game parts that all cases share. Members are destroyed in reverse order of declaration,
// after the destructor body: the effects go first, then the scenes and boards, and the graphics
// and window outlive them. Keep that order when adding a member.
struct Stage {
    Stage() {
        folder = Bench::MakeTemporaryFolder("background-copy-bench");
        if (folder.empty()) throw std::runtime_error("no temporary folder");
        const fs::path texture = folder / "Resource" / "Texture";
        Put(texture / "background.png", Bench::OpaquePicture(kWidth, kHeight, 1).EncodePng());
        // The folder name is converted to UTF-8 for the disk, while the effect itself is created
        // from the unconverted literal in kCases.
        Put(texture / "Effect" / Platform::TextCodec::Cp932ToUtf8("夢世界改") / "yumesekai.png",
            Bench::Picture(kWidth, kHeight, 2).EncodePng());
        // No program is written at this path; it only places a Module folder beside the Resource
        // folder filled above.
        files = std::make_unique<IO::FileManager>((folder / "Module" / "FennaFenna").string());
        if (!Bench::OpenHiddenGame("background copy bench", kWidth, kHeight, window, graphics, camera))
            throw std::runtime_error("no hidden game window");
        Effects::EffectRegistry().RegisterAgain();
        effects.Initialize(Effects::EffectRegistry().TakeFactories());
        scene = new Scenes::Scene();  // owned by the scene manager
        scenes.m_pCurrentScene = scene;
        Drawing::TextureBoard* board =
            boards.CreateBoardFromImage(Objects::TextureFolder() + "background.png");
        if (board == nullptr) throw std::runtime_error("no background");
        scene->m_objectManager.Add(new Effects::EffectBoard(board, "background"),
                                   Objects::Layers::BackgroundLower);
    }
    ~Stage() {
        // The overload with an error code keeps a failed removal from throwing out of the
        // destructor.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    fs::path folder;
    std::unique_ptr<IO::FileManager> files;
    Platform::Window window;
    Drawing::DirectXGraphics graphics;
    Drawing::Camera camera;
    Drawing::TextureBoardManager boards;
    Scenes::SceneManager scenes;
    Effects::EffectManager effects;
    Scenes::Scene* scene = nullptr;
};

// Built on the first call, so inside the first benchmark that runs and not during static
// initialisation. A throwing constructor leaves it unbuilt, and the next call tries again.
Stage& TheStage() {
    static Stage stage;
    return stage;
}

struct Case {
    const char* name;
    const char* position;
};

const Case kCases[] = {
    {"画面揺らぎ", "背景下"},
    {"夢世界改", "背景下"},
    {"爆発", "背景下"},
};

void EffectUpdate(benchmark::State& state, const Case& c) {
    Stage& stage = TheStage();
    Bench::TimeEffectUpdates(state, stage.effects, stage.scene, c.name, c.position, "", kMostFrames);
}

// Runs during static initialisation, before main, since the names need converting at run time.
// Capturing `c` by reference is sound because it refers to an element of kCases, which lives as
// long as the program. With 20 iterations, an effect that never ends gets 20 × 600 = 12000 timed
// updates.
const int kRegistered = [] {
    for (const Case& c : kCases)
        benchmark::RegisterBenchmark(("EffectUpdate/" + Platform::TextCodec::Cp932ToUtf8(c.name)).c_str(),
                                     [&c](benchmark::State& state) { EffectUpdate(state, c); })
            ->Unit(benchmark::kMicrosecond)
            ->Iterations(20);
    return 0;
}();

}  // namespace

BENCHMARK_MAIN();
