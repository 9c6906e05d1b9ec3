// The standard scene (46 alpha-blended pictures) with a full message window on top: the text box's
// page of 200 letters with outline and shadow, updated and drawn each frame through the engine,
// against the least GL drawing the same quads (the scene's pictures and every letter's picture).
// Prints both frame times and their ratio.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/BareGlLoop.h"
#include "bench/HiddenGame.h"
#include "bench/RatioReporter.h"
#include "bench/ShortMode.h"
#include "bench/StandardScene.h"
#include "engine/core/variable/Preference.h"
#include "engine/media/drawing/Camera.h"
#include "engine/media/drawing/DirectXGraphics.h"
#include "engine/media/drawing/Screen.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/media/drawing/TextureBoardManager.h"
#include "engine/objects/TextBox.h"
#include "engine/platform/GpuTexture.h"
#include "engine/platform/GraphicsDevice.h"
#include "engine/platform/Image.h"
#include "engine/platform/ReferenceQuadRenderer.h"
#include "engine/platform/Window.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 576;
constexpr int kLetters = 200;
constexpr int kLettersPerLine = 40;

struct Scene {
    Platform::Window window;
    Drawing::DirectXGraphics graphics;
    Drawing::TextureBoardManager manager;
    Drawing::Camera camera;
    Variable::Preference preference;
    std::vector<Drawing::TextureBoard*> boards;
    std::unique_ptr<Objects::TextBox> box;
    Platform::ReferenceQuadRenderer bare;
    std::filesystem::path folder;

    bool Build() {
        if (!Bench::OpenHiddenGame("text_box_bench", kWidth, kHeight, window, graphics, camera)) return false;
        folder = Bench::MakeTemporaryFolder("text-box-bench");
        if (folder.empty()) return false;
        if (!bare.Create(kWidth, kHeight)) return false;
        if (!Bench::AddStandardScene(folder, manager, boards, bare)) return false;
        // A full page, shown and opaque: the box draws every letter each frame.
        preference.messagespeed = 4;
        box = std::make_unique<Objects::TextBox>();
        box->ShowNow();
        Objects::DecorativeText& text = box->m_messageText;
        text.m_x = 40.0f;
        text.m_y = 400.0f;
        const std::string kana =
            "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわをん";
        for (int i = 0; i < kLetters; ++i) {
            if (i > 0 && i % kLettersPerLine == 0) text.AddLetter("<br>", "メイリオ22", 0, 1, 1, 0, 0, 0);
            text.AddLetter(kana.substr((i * 2) % kana.size(), 2), "メイリオ22", 0xFFFFFFFFu, 1, 1,
                           0xFFFFFFFFu, 0xFF000000u, 0xFF202020u);
        }
        text.ShowAll();
        box->Update();
        for (const auto& letter : text.m_letters) {
            Drawing::TextureBoard* board = letter->m_pBoard;
            if (board == nullptr) return false;
            Platform::Image image(board->GetWidth(), board->GetHeight());
            std::memcpy(image.Data(), board->GetD3DTexture()->Lock(), image.ByteSize());
            bare.AddQuad(image, 40 + letter->m_x, 400 + letter->m_y);
        }
        graphics.m_pDevice->InvalidateState();
        return true;
    }

    ~Scene() {
        box.reset();
        std::error_code ignored;
        if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
    }
};

Scene* g_scene = nullptr;

void TextBoxFrame(benchmark::State& state) {
    Bench::GamePictureFrames(state, g_scene->graphics, g_scene->camera, [] {
        for (Drawing::TextureBoard* board : g_scene->boards) board->Draw();
        g_scene->box->Update();
        g_scene->box->Draw();
    });
}

void BareGlFrame(benchmark::State& state) {
    Bench::RunBareGlLoop(state, g_scene->bare, g_scene->graphics.m_pDevice);
}

// Run with --benchmark_enable_random_interleaving=true so that both see the same load; the ratio uses
// each loop's fastest repetition.
BENCHMARK(TextBoxFrame)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(Bench::Iterations(300))
    ->Repetitions(Bench::Repetitions(7));
BENCHMARK(BareGlFrame)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(Bench::Iterations(300))
    ->Repetitions(Bench::Repetitions(7));

}  // namespace

int main(int argc, char** argv) {
    return Bench::RunRatioBenchmarks(
        argc, argv, "text_box_bench", g_scene,
        Bench::RatioReporter("TextBoxFrame", "text box", "BareGlFrame", "bare GL"));
}
