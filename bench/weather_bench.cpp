// The rain, the aura, the poltergeist, the first rain, the cherry petals, the confetti and the lamps.
// Frame cost: the standard scene with the effect on top, updated and drawn by the engine, against the
// least GL that draws the same quads (the effect's as they stand) with the same blending; prints each
// effect's fastest frame times and their ratio. Update time: each effect's Update alone, frame after
// frame (600 frames, or until it ends), printed per update as "update".
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/HiddenGame.h"
#include "bench/ShortMode.h"
#include "bench/StandardScene.h"
#include "engine/core/io/DataBaseManager.h"
#include "engine/core/io/FileManager.h"
#include "engine/core/io/LittleEndian.h"
#include "engine/core/setting/SettingManager.h"
#include "engine/core/sqlite/PreparedStatement.h"
#include "engine/effects/Effect.h"
#include "engine/effects/EffectManager.h"
#include "engine/effects/EffectRegistrar.h"
#include "engine/effects/lights/OuraEffect.h"
#include "engine/effects/sprites/BoardOpacity.h"
#include "engine/effects/weather/FallingEffects.h"
#include "engine/effects/weather/RainEffect.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/objects/StopMotionAnimation.h"
#include "engine/platform/Image.h"
#include "engine/platform/ReferenceQuadRenderer.h"
#include "engine/platform/TextCodec.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 1024;
constexpr int kHeight = 576;
// Caps the inner loop of EffectUpdate, so an effect whose IsFinished stays 0 still ends its
// iteration.
constexpr int kMostFrames = 600;

// Makes the parent folders first, so callers can name a path in a folder that doesn't exist yet.
// The temporary stream is destroyed at the end of its statement, which closes the file before Put
// returns.
void Put(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Builds the .frm bytes: the image name with its length in front, five 32-bit numbers (sheet width
// and height, cell width and height, frame count), then a duration and a cell index for each
// frame. For "aura.png" with 8 cells of 256 the five are 2048, 256, 256, 256 and 8, and the whole
// is 4 + 8 + 20 + 64 = 96 bytes.
std::string FrameList(const std::string& image, int cell, int frames, int ms) {
    std::string out;
    auto put = [&out](uint32_t value) { IO::LittleEndian::AppendU32(out, value); };
    put(static_cast<uint32_t>(image.size()));
    out += image;
    for (int value : {cell * frames, cell, cell, cell, frames}) put(static_cast<uint32_t>(value));
    for (int i = 0; i < frames; ++i) {
        put(static_cast<uint32_t>(ms));
        put(static_cast<uint32_t>(i));
    }
    return out;
}

// A translucent sheet of `frames` cells in a row.
void PutAnimation(const fs::path& texture, const std::string& name, int cell, int frames) {
    Put(texture / "Animation" / (name + ".png"), Bench::Picture(cell * frames, cell, 3).EncodePng());
    // The list names its picture by file name alone, so the two names built here have to stay
    // equal. With 100 ms per frame, 8 frames add up to 800 ms.
    Put(texture / "Animation" / (name + ".frm"), FrameList(name + ".png", cell, frames, 100));
}

// A hidden game with the effects' pictures, animations and lamp rows at the sample game's sizes, and the
// standard scene's boards with their bare quads.
struct Stage {
    // Throws at the first step that fails, so a Stage that exists has its window, bare renderer
    // and scene ready.
    Stage() {
        // The last argument 0 keeps a driver already set in the environment. SDL reads the
        // variable when its video part starts, so this has to come before the window is opened.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        folder = Bench::MakeTemporaryFolder("weather-bench");
        if (folder.empty()) throw std::runtime_error("no temporary folder");
        const fs::path texture = folder / "Resource" / "Texture";
        // The literals hold CP932 bytes, while the names on disk are UTF-8, so each path with
        // Japanese in it is converted first. The animation names further down are plain ASCII and
        // need no conversion.
        Put(texture / Platform::TextCodec::Cp932ToUtf8("Effect/雨/rain02.png"),
            Bench::Picture(16, 128, 1).EncodePng());
        Put(texture / Platform::TextCodec::Cp932ToUtf8("Effect/雨/rain03.png"),
            Bench::Picture(64, 128, 2).EncodePng());
        for (const char* fire : {"fire01.png", "fire02.png"})
            Put(texture / Platform::TextCodec::Cp932ToUtf8(std::string("Effect/背景行灯/") + fire),
                Bench::Picture(256, 256, 4).EncodePng());
        PutAnimation(texture, "aura", 256, 8);
        PutAnimation(texture, "GlowCL00", 64, 8);
        for (const char* name : {"sakura_eff_01", "sakura_eff_02", "sakura_eff_04"})
            PutAnimation(texture, name, 160, 8);
        for (const char* name : {"kami01", "kami02", "kami03"}) PutAnimation(texture, name, 96, 8);
        // A quarter, three quarters and half of the 1024-pixel width; these need to change along
        // with kWidth.
        settings.Position.CharacterLeft = {256, 0};
        settings.Position.CharacterRight = {768, 0};
        settings.Position.CharacterCenter = {512, 0};
        files = std::make_unique<IO::FileManager>((folder / "Module" / "FennaFenna").string());
        if (!Bench::OpenHiddenGame("weather bench", kWidth, kHeight, window, graphics, camera))
            throw std::runtime_error("no hidden game window");
        if (!bare.Create(kWidth, kHeight)) throw std::runtime_error("no bare renderer");
        if (!Bench::AddStandardScene(folder, boards, scene, bare))
            throw std::runtime_error("no standard scene");
        // An SQLite database in memory belongs to its connection, so the rows have to go in
        // through this same object and nothing is left on disk.
        databases.gameDataBase.Open(":memory:");
        // Each statement is executed before the next is prepared. SQLite checks table names while
        // preparing, so the CREATE has to stay first. The three rows share the name 'bg_room',
        // which the lamp case in kCases passes as its argument.
        for (
            const char* sql :
            {"CREATE TABLE andon (bgname TEXT, picture INTEGER, x INTEGER, y INTEGER, size INTEGER, reserved "
             "INTEGER, flicker INTEGER, flickerkind INTEGER, alpha INTEGER, red INTEGER, green INTEGER, blue "
             "INTEGER)",
             "INSERT INTO andon VALUES ('bg_room', 1, -33, 88, 200, 0, 1, 1, 255, 255, 200, 140)",
             "INSERT INTO andon VALUES ('bg_room', 2, 384, 164, 180, 0, 1, 2, 255, 255, 190, 120)",
             "INSERT INTO andon VALUES ('bg_room', 1, 847, 196, 140, 0, 0, 0, 255, 255, 220, 170)"})
            SQLite::Prepare(sql, databases.gameDataBase)->Execute();
        Effects::EffectRegistry().RegisterAgain();
        effects.Initialize(Effects::EffectRegistry().TakeFactories());
    }
    // The body runs before the members are destroyed, so the files go while boards and effects
    // still exist. The error_code form of remove_all reports failure without throwing, as a
    // destructor needs.
    ~Stage() {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    // Members are destroyed in reverse order: the effect manager first, then the bare renderer and
    // the boards, and after them the graphics and the window. Keep what uses the device below it.
    fs::path folder;
    Setting::SettingManager settings;
    std::unique_ptr<IO::FileManager> files;
    IO::DataBaseManager databases;
    Platform::Window window;
    Drawing::DirectXGraphics graphics;
    Drawing::Camera camera;
    Drawing::TextureBoardManager boards;
    std::vector<Drawing::TextureBoard*> scene;
    Platform::ReferenceQuadRenderer bare;
    Effects::EffectManager effects;
};

// Built on the first call, from inside a running benchmark, so registering the benchmarks before
// main opens no window. All benchmarks share this one stage.
Stage& TheStage() {
    static Stage stage;
    return stage;
}

struct Case {
    const char* name;
    const char* position;
    const char* argument;
};

// The strings go to the effect manager as CP932 bytes and are converted just for display. The
// registered lambdas keep references to these elements, so the array has to last as long as the
// benchmarks do.
const Case kCases[] = {
    {"雨", "", ""},
    {"雨", "背景上", "斜め"},
    {"オーラ", "立ち絵中", "暗転"},
    {"ポルターガイスト", "", ""},
    {"雨ふりはじめ", "", "10000"},
    {"桜", "", ""},
    {"紙ふぶき", "", ""},
    {"背景行灯", "", "bg_room"},
};

// The argument tells apart two cases of one effect: the rain entries become "雨" and "雨/斜め". The
// position isn't part of the label, so cases that differ in position alone would share a name.
std::string Label(const Case& c) {
    return Platform::TextCodec::Cp932ToUtf8(std::string(c.name) + (c.argument[0] != '\0' ? "/" : "") +
                                            c.argument);
}

void EffectUpdate(benchmark::State& state, const Case& c) {
    Stage& stage = TheStage();
    int64_t updates = 0;
    for (auto _ : state) {
        // Creating the effect loads its pictures, so it stays outside the timing, as do Finalize
        // and delete below.
        state.PauseTiming();
        Effects::Effect* effect = stage.effects.Create(c.name, c.position, c.argument, nullptr);
        if (effect == nullptr) {
            state.SkipWithError("not registered");
            return;
        }
        state.ResumeTiming();
        for (int frame = 0; frame < kMostFrames; ++frame) {
            effect->Update();
            ++updates;
            // Checked after counting, so the update that ends the effect is included in the total.
            if (effect->IsFinished() != 0) break;
        }
        state.PauseTiming();
        effect->Finalize();
        delete effect;
        state.ResumeTiming();
    }
    // The rate flag divides the count by the measured seconds and the invert flag turns that over,
    // giving seconds per update: 12000 updates in 0.024 s show as 2 microseconds.
    state.counters["update"] = benchmark::Counter(static_cast<double>(updates),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// --- frame cost ---

// A quad of the bare renderer as the effect's board shows it: the displayed size at the displayed
// place, with the board's alpha and blending.
void AddBareQuad(Platform::ReferenceQuadRenderer& bare, const Drawing::TextureBoard& board, int offsetX,
                 int offsetY, int seed) {
    // The cast drops the fraction, so a board of 96 at scale 0.99 becomes 95 wide.
    const int width = static_cast<int>(board.GetWidth() * board.m_scale);
    const int height = static_cast<int>(board.GetHeight() * board.m_scale);
    // Scaling is about the board's centre, so half the difference in size moves the corner. A
    // board 100 wide at scale 0.5 is 50 wide and starts 25 further right; at scale 2 it starts 50
    // further left.
    const int x = board.m_x + offsetX + (board.GetWidth() - width) / 2;
    const int y = board.m_y + offsetY + (board.GetHeight() - height) / 2;
    // A scale near zero can cut a side to 0, so the picture is kept at least one pixel each way.
    // Opacity and additive blending are set by the callers, by quad index, once the quad is added.
    bare.AddQuad(Bench::Picture(std::max(width, 1), std::max(height, 1), seed), x, y);
}

// The effect's quads as they stand after `warm` updates, for a bare renderer with the standard scene.
struct FrameCase {
    const char* name;
    const char* position;
    const char* argument;
    // Called once per case, after the standard scene's quads are in the renderer. It has to add
    // one quad per index it then sets, starting right after the scene's.
    std::function<void(Effects::Effect&, Platform::ReferenceQuadRenderer&)> quads;
};

template <typename Piece>
void AddPieces(const std::vector<std::unique_ptr<Piece>>& pieces, Platform::ReferenceQuadRenderer& bare,
               size_t& count) {
    // `count` is the index of the next quad. It has to grow by one with every AddQuad, or the
    // opacities land on the wrong quads.
    for (const auto& piece : pieces) {
        AddBareQuad(bare, *piece->m_pBoard, static_cast<int>(piece->m_x), static_cast<int>(piece->m_y), 5);
        // Turns 0..255 into 0..1: an opacity of 51 becomes 0.2.
        bare.SetQuadAlpha(count++, Effects::OpacityOf(piece->m_pBoard) / 255.0f);
    }
}

const FrameCase kFrameCases[] = {
    {"桜", "", "",
     [](Effects::Effect& effect, Platform::ReferenceQuadRenderer& bare) {
         // The scene's 46 pictures hold indexes 0 to 45, so the effect's first quad is 46.
         size_t count = Bench::StandardScene().size();
         // A cast to a reference throws std::bad_cast if the name above yields another effect
         // type, so name and type have to be changed together.
         AddPieces(dynamic_cast<Effects::SakuraEffect&>(effect).m_pieces, bare, count);
     }},
    {"紙ふぶき", "", "",
     [](Effects::Effect& effect, Platform::ReferenceQuadRenderer& bare) {
         size_t count = Bench::StandardScene().size();
         AddPieces(dynamic_cast<Effects::ConfettiEffect&>(effect).m_pieces, bare, count);
     }},
    {"雨", "", "",
     [](Effects::Effect& effect, Platform::ReferenceQuadRenderer& bare) {
         size_t count = Bench::StandardScene().size();
         for (const auto& drop : dynamic_cast<Effects::RainEffect&>(effect).m_drops) {
             AddBareQuad(bare, *drop.board, 0, 0, 1);
             // All drops get the same fixed opacity, about 0.25, which isn't read from their
             // boards.
             bare.SetQuadAlpha(count++, 65.0f / 255.0f);
         }
     }},
    {"オーラ", "立ち絵中", "暗転",
     [](Effects::Effect& effect, Platform::ReferenceQuadRenderer& bare) {
         size_t count = Bench::StandardScene().size();
         auto& aura = dynamic_cast<Effects::OuraEffect&>(effect);
         // With a dark board the black quad takes index 46 and the sprites start at 47; without
         // one they start at 46. The picture itself is opaque and the quad's alpha makes it half
         // transparent.
         if (aura.m_pDarkBoard != nullptr) {
             bare.AddQuad(Platform::Image(kWidth, kHeight, 0xFF000000u), 0, 0);
             bare.SetQuadAlpha(count++, 128.0f / 255.0f);
         }
         for (const auto& sprite : aura.m_auraSprites) {
             AddBareQuad(bare, *sprite->m_pBoard, 0, 0, 6);
             bare.SetQuadAdditive(count++, true);
         }
     }},
};

// Each frame case gets its own bare renderer, since the quads differ.
struct FrameStage {
    // The effect comes from Create as a raw pointer and is owned here. The unique_ptr member rules
    // out copies, so it is deleted once.
    ~FrameStage() {
        if (effect == nullptr) return;
        effect->Finalize();
        delete effect;
    }
    Effects::Effect* effect = nullptr;
    std::unique_ptr<Platform::ReferenceQuadRenderer> bare;
};

FrameStage& FrameStageOf(const FrameCase& c) {
    // The stage first, so that it outlives the effects and their boards.
    Stage& stage = TheStage();
    // Keyed by address, so `c` has to be an element of kFrameCases and not a copy. References into
    // a std::map stay valid when other cases are added.
    static std::map<const FrameCase*, FrameStage> stages;
    FrameStage& frame = stages[&c];
    // EngineFrame and BareFrame, in all their repetitions, share one prepared entry per case. If
    // Create gave null, `bare` stays empty too, and both callers report an error.
    if (frame.effect != nullptr) return frame;
    frame.effect = stage.effects.Create(c.name, c.position, c.argument, nullptr);
    if (frame.effect == nullptr) return frame;
    // Well under way: the aura at its height, the pieces spread out.
    for (int i = 0; i < 40; ++i) frame.effect->Update();
    frame.bare = std::make_unique<Platform::ReferenceQuadRenderer>();
    frame.bare->Create(kWidth, kHeight);
    int seed = 0;
    for (const Bench::Placed& p : Bench::StandardScene())
        frame.bare->AddQuad(Bench::Picture(p.width, p.height, seed++), p.x, p.y);
    // Takes the quads as they stand now. EngineFrame goes on updating the effect afterwards,
    // except for the aura, and the bare quads don't follow.
    c.quads(*frame.effect, *frame.bare);
    // The bare renderer issues GL calls the device doesn't know of, so the device has to forget
    // the state it believes is set.
    stage.graphics.m_pDevice->InvalidateState();
    return frame;
}

void EngineFrame(benchmark::State& state, const FrameCase& c) {
    Stage& stage = TheStage();
    // Fetched before the timed frames, so the preparation with its 40 updates isn't measured.
    FrameStage& frame = FrameStageOf(c);
    if (frame.effect == nullptr) {
        state.SkipWithError("not registered");
        return;
    }
    // Null for the other effects; this is how the aura is singled out below.
    Effects::OuraEffect* aura = dynamic_cast<Effects::OuraEffect*>(frame.effect);
    Bench::GamePictureFrames(state, stage.graphics, stage.camera, [&] {
        for (Drawing::TextureBoard* board : stage.scene) board->Draw();
        // The aura is measured at its height, where it costs most.
        if (aura == nullptr) frame.effect->Update();
        frame.effect->Draw();
    });
}

void BareFrame(benchmark::State& state, const FrameCase& c) {
    Stage& stage = TheStage();
    FrameStage& frame = FrameStageOf(c);
    if (frame.bare == nullptr) {
        state.SkipWithError("no bare quads");
        return;
    }
    for (auto _ : state) {
        frame.bare->DrawFrame();
        frame.bare->Finish();
    }
    // The timer stops when the loop ends, so this isn't measured. Engine frames may come next,
    // above all when repetitions are interleaved.
    stage.graphics.m_pDevice->InvalidateState();
    state.SetItemsProcessed(state.iterations());
}

// Keeps each benchmark's fastest repetition and prints, per effect, the engine's frame, the bare
// loop's and their ratio.
class PairReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // Leaves out the aggregates over repetitions: a standard deviation of 0.01 ms would
            // otherwise count as the fastest time.
            if (run.run_type != Run::RT_Iteration) continue;
            // The registered name without the iteration and repetition suffixes, so all
            // repetitions fall under one key that Finalize can rebuild.
            const std::string name = run.run_name.function_name;
            // Time per iteration in the benchmark's own unit: milliseconds for the frame pairs.
            // The EffectUpdate entries are in microseconds, but Finalize doesn't look them up.
            const double ms = run.GetAdjustedRealTime();
            if (!m_best.count(name) || ms < m_best[name]) m_best[name] = ms;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const FrameCase& c : kFrameCases) {
            const std::string label = Platform::TextCodec::Cp932ToUtf8(c.name);
            const std::string engine = "EngineFrame/" + label, bare = "BareFrame/" + label;
            // A filter may have left out either half of a pair, in which case no line is printed.
            // The last test keeps the ratio from dividing by zero.
            if (m_best.count(engine) && m_best.count(bare) && m_best[bare] > 0)
                std::printf("fastest: %s engine %.3f ms/frame, bare GL %.3f ms/frame, ratio %.3f\n",
                            label.c_str(), m_best[engine], m_best[bare], m_best[engine] / m_best[bare]);
        }
    }

private:
    std::map<std::string, double> m_best;
};

// Its initializer registers everything before main runs. Objects in one source file are
// initialized in the order they are defined, so this has to stay below both case tables.
const int kRegistered = [] {
    for (const Case& c : kCases)
        benchmark::RegisterBenchmark(("EffectUpdate/" + Label(c)).c_str(),
                                     [&c](benchmark::State& state) { EffectUpdate(state, c); })
            ->Unit(benchmark::kMicrosecond)
            // Each run makes the effect anew, pictures and all, outside the timing.
            ->Iterations(Bench::Iterations(20));
    // Repetitions interleave the two loops of an effect (with --benchmark_enable_random_interleaving=true)
    // so that both see the same load on a shared machine; the ratio uses each loop's fastest repetition.
    for (const FrameCase& c : kFrameCases) {
        // PairReporter::Finalize builds the same label and prefixes to find the times. A change on
        // one side alone makes the ratio lines disappear without an error.
        const std::string label = Platform::TextCodec::Cp932ToUtf8(c.name);
        benchmark::RegisterBenchmark(("EngineFrame/" + label).c_str(),
                                     [&c](benchmark::State& state) { EngineFrame(state, c); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(Bench::Iterations(300))
            ->Repetitions(Bench::Repetitions(5));
        benchmark::RegisterBenchmark(("BareFrame/" + label).c_str(),
                                     [&c](benchmark::State& state) { BareFrame(state, c); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(Bench::Iterations(300))
            ->Repetitions(Bench::Repetitions(5));
    }
    return 0;
}();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    PairReporter reporter;
    // The reporter collects the times during this call and prints the ratios in its Finalize, so
    // it has to live until the call returns.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
