// Making a new page of the message text: 200 letters with outline and shadow added one by one, as
// the script's letter command adds them. "First show" renders every glyph anew; "repeated show" makes
// a page of letters the text has shown before, whose renderings are kept. Times are per page.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/HiddenGame.h"
#include "bench/ShortMode.h"
#include "engine/core/variable/Preference.h"
#include "engine/media/drawing/Camera.h"
#include "engine/media/drawing/DirectXGraphics.h"
#include "engine/media/drawing/TextureBoardManager.h"
#include "engine/objects/DecorativeText.h"
#include "engine/objects/TextLetter.h"
#include "engine/platform/Window.h"

namespace {

constexpr int kLetters = 200;

// 200 letters of a page: kana and kanji, each different from its neighbours.
std::vector<std::string> PageLetters() {
    const std::string pool =
        "吾輩は猫である名前はまだ無いどこで生れたかとんと見当がつかぬ何でも薄暗いじめじめした所でニャーニャー"
        "泣いて"
        "いた事だけは記憶している吾輩はここで始めて人間というものを見たしかもあとで聞くとそれは書生という人間"
        "中で一"
        "番獰悪な種族であったそうだこの書生というのは時々我々を捕えて煮て食うという話である";
    std::vector<std::string> letters;
    for (size_t i = 0; letters.size() < kLetters; i = (i + 2) % pool.size())
        letters.push_back(pool.substr(i, 2));
    return letters;
}

struct Page {
    Platform::Window window;
    Drawing::DirectXGraphics graphics;
    Drawing::TextureBoardManager boards;
    Drawing::Camera camera;
    Variable::Preference preference;
    Objects::DecorativeText text;
    std::vector<std::string> letters = PageLetters();

    bool Build() {
        if (!Bench::OpenHiddenGame("text_page_bench", 1024, 576, window, graphics, camera)) return false;
        preference.japaneseFont = 1;
        text.Initialize();
        Fill();  // opens the font faces once
        text.Clear();
        return !letters.empty();
    }
    void Fill() {
        for (const std::string& letter : letters)
            text.AddLetter(letter, "メイリオ22", 0xFFFFFFFFu, 1, 1, 0xFFFFFFFFu, 0xFF000000u, 0xFF202020u);
    }
};

Page* g_page = nullptr;

void FirstShow(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        g_page->text.Clear();
        Objects::TextLetter::ClearGlyphCache();
        state.ResumeTiming();
        g_page->Fill();
    }
    state.SetItemsProcessed(state.iterations() * kLetters);
}

void RepeatedShow(benchmark::State& state) {
    g_page->text.Clear();
    g_page->Fill();
    for (auto _ : state) {
        state.PauseTiming();
        g_page->text.Clear();
        state.ResumeTiming();
        g_page->Fill();
    }
    state.SetItemsProcessed(state.iterations() * kLetters);
}

BENCHMARK(FirstShow)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(Bench::Iterations(30))
    ->Repetitions(Bench::Repetitions(5));
BENCHMARK(RepeatedShow)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(Bench::Iterations(100))
    ->Repetitions(Bench::Repetitions(5));

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    Page page;
    if (!page.Build()) {
        std::fprintf(stderr, "text_page_bench: no window or GL device\n");
        return 1;
    }
    g_page = &page;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_page = nullptr;
    return 0;
}
