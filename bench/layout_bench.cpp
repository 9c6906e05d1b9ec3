// The cost of a screen made of a layout: 60 buttons (80 × 40 cells of one picture, from an object file)
// in a layout read from its file, with the mouse moving over them, updated, hit-tested and drawn into
// the game picture every frame, against the same 60 boards drawn directly. Prints both frame times and
// their ratio.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bench/HiddenGame.h"
#include "bench/RatioReporter.h"
#include "bench/ShortMode.h"
#include "engine/core/io/FileManager.h"
#include "engine/media/drawing/Camera.h"
#include "engine/media/drawing/DirectXGraphics.h"
#include "engine/media/drawing/Screen.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/media/drawing/TextureBoardManager.h"
#include "engine/media/input/Point.h"
#include "engine/objects/LayoutObject.h"
#include "engine/objects/controls/Button.h"
#include "engine/platform/GraphicsDevice.h"
#include "engine/platform/Image.h"
#include "engine/platform/Window.h"
#include "tools/common/LayoutFileWriter.h"
#include "tools/common/ObjectFileWriter.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 576;
// Ten columns 100 apart and six rows 80 apart keep the grid inside the picture: the last button
// covers x 912 to 991 and y 440 to 479.
constexpr int kColumns = 10;
constexpr int kRows = 6;
constexpr int kCellWidth = 80;
constexpr int kCellHeight = 40;

// Makes missing parent folders first, so callers can name a file in a folder that does not exist
// yet. A stream that failed to open or write gives false.
bool WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// Four looks of a button stacked: normal, hover, decided, disabled.
Platform::Image ButtonPicture() {
    Platform::Image image(kCellWidth, kCellHeight * 4);
    // Dividing y by the cell height gives the look, 0 to 3, so its byte is 0, 60, 120 or 180. The
    // column byte reaches at most 79 * 3 = 237. Neither spills into the byte above it.
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < kCellWidth; ++x)
            image.SetPixel(x, y,
                           0xC0000000u | static_cast<uint32_t>((y / kCellHeight) * 60) << 16 |
                               static_cast<uint32_t>(x * 3) << 8 | 0x80u);
    return image;
}

struct World {
    Platform::Window window;
    Drawing::DirectXGraphics graphics;
    Drawing::TextureBoardManager boards;
    Drawing::Camera camera;
    std::filesystem::path folder;
    std::unique_ptr<IO::FileManager> files;
    Objects::LayoutObject layout;
    // Clones of the buttons' boards, made through the boards member and drawn by BoardFrame. World
    // does not delete them itself.
    std::vector<Drawing::TextureBoard*> direct;
    int frame = 0;

    // Stops with false at the first step that fails. The picture, object file and layout file must
    // all be on disk before layout.Load, which finds them by name under Resource.
    bool Build() {
        if (!Bench::OpenHiddenGame("layout_bench", kWidth, kHeight, window, graphics, camera)) return false;
        folder = Bench::MakeTemporaryFolder("layout-bench");
        if (folder.empty()) return false;
        const std::filesystem::path resource = folder / "Resource";
        // Resource lies beside the Module folder of this path. Nothing is written to Module
        // itself.
        files = std::make_unique<IO::FileManager>((folder / "Module" / "FennaFenna").string());
        std::filesystem::create_directories(resource / "Texture" / "UI");
        if (!ButtonPicture().SavePng((resource / "Texture" / "UI" / "button.png").string())) return false;
        // A rectangle as x, y, width, height within the stacked picture: look 2 gives 0, 80, 80,
        // 40.
        auto cell = [](int look) {
            return nlohmann::json::array({0, look * kCellHeight, kCellWidth, kCellHeight});
        };
        const nlohmann::json button = {
            {"type", "button"},
            {"name", "button"},
            {"image", "button.png"},
            {"cells",
             {{"normal", cell(0)}, {"hover", cell(1)}, {"decided", cell(2)}, {"disabled", cell(3)}}}};
        nlohmann::json layoutDescription = {{"records", nlohmann::json::array()}};
        // The index fills the grid row by row: button 37 is column 7 of row 3, at x = 12 + 700 =
        // 712 and y = 40 + 240 = 280. The pitch leaves gaps of 20 pixels across and 40 down. All
        // records share one object file, and the part after # differs for each.
        for (int i = 0; i < kColumns * kRows; ++i)
            layoutDescription["records"].push_back({{"x", 12 + (i % kColumns) * 100},
                                                    {"y", 40 + (i / kColumns) * 80},
                                                    {"type", "button"},
                                                    {"file", "button.qmobj#button_" + std::to_string(i)}});
        if (!WriteFile(resource / "Object" / "UI" / "button.qmobj", ToolSupport::WriteObjectFile(button)) ||
            !WriteFile(resource / "Layout" / "screen.qmlay", ToolSupport::WriteLayoutFile(layoutDescription)))
            return false;
        layout.Load("screen");
        // A layout that came up with fewer or more than 60 children would make the comparison with
        // the 60 boards meaningless, so it counts as a failure.
        if (layout.m_children.size() != static_cast<size_t>(kColumns * kRows)) return false;
        layout.m_alpha = 255;
        for (Objects::Object* child : layout.m_children) {
            // The cast gives null for a child that is not a button. A button without a board is
            // refused too, as there would be nothing to clone.
            auto* control = dynamic_cast<Controls::Button*>(child);
            if (control == nullptr || control->m_pBoard == nullptr) return false;
            control->m_alpha = 255;
            // The clone takes the button's own position, so both benchmarks draw the same picture
            // in the same 60 places.
            Drawing::TextureBoard* board = boards.CloneBoard(control->m_pBoard);
            if (board == nullptr) return false;
            board->m_x = static_cast<int>(control->m_x);
            board->m_y = static_cast<int>(control->m_y);
            direct.push_back(board);
        }
        return true;
    }

    // The pointer sweeps the screen, crossing buttons and the gaps between them.
    Input::Point Pointer() {
        // Advances before use, so the first point is (7, 3). Frame 14 gives (98, 42), in the gap
        // after the first button, and frame 20 gives (140, 60), on the second. The count runs on
        // across repetitions, so they do not all start from the same point.
        ++frame;
        return Input::Point{(frame * 7) % kWidth, (frame * 3) % kHeight};
    }

    // The layout is finalised here, before any member is destroyed, while the graphics and boards
    // still exist. The folder is empty if Build failed before making it, and the error code keeps
    // a failed removal from throwing out of the destructor.
    ~World() {
        layout.Finalize();
        std::error_code ignored;
        if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
    }
};

// The benchmark functions take only a state, so they reach the world through this pointer, which
// must be set before either runs.
World* g_world = nullptr;

// The frame shared by both benchmarks, with draw as the only difference, so beginning, camera and
// ending cost both the same. The picture is not presented.
template <typename DrawScene>
void Frames(benchmark::State& state, DrawScene draw) {
    Platform::GraphicsDevice* device = g_world->graphics.m_pDevice;
    Drawing::Screen* screen = g_world->graphics.m_pScreen;
    device->InvalidateState();
    for (auto _ : state) {
        screen->BeginRender(device);
        g_world->camera.Apply(device);
        draw();
        screen->EndRender(device);
        // Waits for the GPU in every iteration; otherwise the time would cover little more than
        // issuing the commands.
        device->Finish();
    }
    // One item is one frame, so the reported item rate is frames per second.
    state.SetItemsProcessed(state.iterations());
}

void LayoutFrame(benchmark::State& state) {
    Frames(state, [] {
        // The pointer moves before the update and the draw, so hit-testing is part of every timed
        // frame.
        g_world->layout.OnMouseMove(g_world->Pointer());
        g_world->layout.Update();
        g_world->layout.Draw();
    });
}

// The baseline: no pointer and no update, just the clones drawn. What LayoutFrame takes beyond
// this is the cost of the layout and its controls.
void BoardFrame(benchmark::State& state) {
    Frames(state, [] {
        for (Drawing::TextureBoard* board : g_world->direct) board->Draw();
    });
}

// Run with --benchmark_enable_random_interleaving=true so that both see the same load; the ratio uses
// each loop's fastest repetition.
BENCHMARK(LayoutFrame)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(Bench::Iterations(500))
    ->Repetitions(Bench::Repetitions(5));
// Keep the iterations and repetitions equal to those of LayoutFrame, so that both fastest
// repetitions are picked from the same number of tries.
BENCHMARK(BoardFrame)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(Bench::Iterations(500))
    ->Repetitions(Bench::Repetitions(5));

}  // namespace

// The reporter is given the two benchmark functions by name, each with a label; renaming a
// function means changing its string here too.
int main(int argc, char** argv) {
    return Bench::RunRatioBenchmarks(argc, argv, "layout_bench", g_world,
                                     Bench::RatioReporter("LayoutFrame", "layout", "BoardFrame", "boards"));
}
