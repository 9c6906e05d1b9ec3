// Playing a 1024 × 576 movie (H.264 with AAC sound): the share of one core that a second of playback
// takes, and the time from opening the movie to its first picture on the screen.
//   core share, decoding: the worker decodes, converts and copies every picture and feeds the sound,
//     which SDL's audio device pulls through the mixer; the main thread only waits.
//   core share, shown: the same with the main thread drawing the movie into the game picture and
//     onto the back buffer at 60 frames a second, each new picture uploaded (with Mesa's software
//     rasteriser when there is no GPU, whose drawing is counted too).
//   still board: the drawing of "shown" alone, a board of the same size that never changes, for
//     three seconds; "shown" less this is what the movie adds to the frames.
//   open to first picture: Open, the board, Run, the first picture decoded and copied, drawn and
//     presented, the GPU finished.
#include <benchmark/benchmark.h>
#include <time.h>

#include <cstdio>
#include <mutex>
#include <string>
#include <thread>

#include "bench/HiddenGame.h"
#include "bench/ShortMode.h"
#include "engine/media/drawing/MovieRenderer.h"
#include "engine/media/drawing/Screen.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/media/drawing/TextureBoardManager.h"
#include "engine/platform/AudioMixer.h"
#include "engine/platform/GraphicsDevice.h"
#include "engine/platform/MoviePlayer.h"

// Made by bench/CMakeLists.txt with the ffmpeg program; without it every benchmark here reports an error.
#ifndef QUELMAR_BENCH_MOVIE
#define QUELMAR_BENCH_MOVIE ""
#endif

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 576;

struct Game {
    Platform::Window window;
    Drawing::DirectXGraphics graphics;
    Drawing::TextureBoardManager boards;
    Drawing::Camera camera;
    Platform::AudioMixer mixer;
    bool sound = false;
};

Game* g_game = nullptr;

double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// One opened movie with its board, gone with the object.
struct Movie {
    std::mutex lock;
    Drawing::MovieRenderer renderer;
    Drawing::TextureBoard* board = nullptr;

    bool Open() {
        renderer.m_pLock = &lock;
        if (!renderer.Open(g_game->graphics.m_pDevice, QUELMAR_BENCH_MOVIE, 0,
                           g_game->sound ? &g_game->mixer : nullptr))
            return false;
        board = g_game->boards.CreateBoardFromD3DTexture(kWidth, kHeight, kWidth, kHeight,
                                                         renderer.GetMovieTexture());
        if (board == nullptr) return false;
        renderer.HandOverTexture();
        return true;
    }
    void Show() {
        Platform::GraphicsDevice* device = g_game->graphics.m_pDevice;
        Drawing::Screen* screen = g_game->graphics.m_pScreen;
        if (!screen->BeginRender(device)) return;
        g_game->camera.Apply(device);
        {
            std::lock_guard guard(lock);
            board->Draw();
        }
        screen->EndRender(device);
        screen->DrawToBackBuffer(device);
        device->Present();
    }
    ~Movie() {
        renderer.Close();
        if (board != nullptr) g_game->boards.DestroyBoard(board);
    }
};

void PlaybackCoreShare(benchmark::State& state) {
    const bool shown = state.range(0) == 1;
    for (auto _ : state) {
        Movie movie;
        if (!movie.Open()) {
            state.SkipWithError("the movie does not open");
            return;
        }
        const double cpuStart = ProcessCpuSeconds();
        const auto wallStart = std::chrono::steady_clock::now();
        movie.renderer.Run();
        auto next = wallStart;
        while (movie.renderer.HasFinished() == 0) {
            if (shown) movie.Show();
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
        const double cpu = ProcessCpuSeconds() - cpuStart;
        const double played = movie.renderer.GetStopTime();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count());
        state.counters["core_share_%"] = 100.0 * cpu / played;
        state.counters["pictures"] = static_cast<double>(movie.renderer.m_player->PicturesShown());
        state.counters["sound"] = movie.renderer.m_player->HasSound() ? 1 : 0;
    }
}

void StillBoardCoreShare(benchmark::State& state) {
    for (auto _ : state) {
        Movie still;
        still.board = g_game->boards.CreateBlankBoard(kWidth, kHeight, kWidth, kHeight);
        if (still.board == nullptr) {
            state.SkipWithError("no board");
            return;
        }
        const double cpuStart = ProcessCpuSeconds();
        const auto wallStart = std::chrono::steady_clock::now();
        auto next = wallStart;
        for (int frame = 0; frame < 180; ++frame) {
            still.Show();
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        state.SetIterationTime(wall);
        state.counters["core_share_%"] = 100.0 * (ProcessCpuSeconds() - cpuStart) / wall;
    }
}

double MsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void OpenToFirstPicture(benchmark::State& state) {
    double openMs = 0;
    double pictureMs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        Movie movie;
        if (!movie.Open()) {
            state.SkipWithError("the movie does not open");
            return;
        }
        openMs += MsSince(start);
        movie.renderer.Run();
        movie.renderer.m_player->WaitForPictures(1, 5000);
        pictureMs += MsSince(start);
        movie.Show();
        g_game->graphics.m_pDevice->Finish();
        state.SetIterationTime(MsSince(start) / 1000.0);
    }
    // Where the time goes: the file opened and its texture made; the first picture in the texture.
    state.counters["open_ms"] = openMs / static_cast<double>(state.iterations());
    state.counters["copied_ms"] = pictureMs / static_cast<double>(state.iterations());
}

BENCHMARK(PlaybackCoreShare)
    ->ArgName("shown")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(Bench::Iterations(1))
    ->Unit(benchmark::kSecond);
BENCHMARK(StillBoardCoreShare)->UseManualTime()->Iterations(Bench::Iterations(1))->Unit(benchmark::kSecond);
BENCHMARK(OpenToFirstPicture)
    ->UseManualTime()
    ->Iterations(Bench::Iterations(20))
    ->Repetitions(Bench::Repetitions(3))
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Game game;
    if (!Bench::OpenHiddenGame("movie_bench", kWidth, kHeight, game.window, game.graphics, game.camera)) {
        std::fprintf(stderr, "movie_bench: no hidden window\n");
        return 1;
    }
    std::string error;
    game.sound = game.mixer.OpenDevice(&error);
    if (!game.sound)
        std::fprintf(stderr, "movie_bench: no audio device (%s), the movie plays silent\n", error.c_str());
    g_game = &game;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_game = nullptr;
    return 0;
}
