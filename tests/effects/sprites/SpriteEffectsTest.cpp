// The picture-sequence effects drawn for real on a 1024 x 576 game: at chosen points of the screen,
// frame by frame, the colour against what the timing rules and the tables give, the frame each effect
// ends on, and what a missing picture does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/setting/SettingManager.h"
#include "engine/effects/EffectBoard.h"
#include "engine/effects/sprites/SpriteStep.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/objects/Layer.h"
#include "tests/support/EffectWorld.h"
#include "tests/support/LogCapture.h"

namespace {

using Result = Effects::EffectManager::StartResult;
using TestSupport::kBlack;
using TestSupport::RgbNear;

constexpr int kWidth = 1024;
constexpr int kHeight = 576;
constexpr int kCenterAnchor = 512;  // the anchor x given to "立ち絵中" here, as the sample game has it

// What should be on screen in one frame: quads in draw order, unturned (or turned by whole quarter
// turns of a square), scaled about their centres.
struct Quad {
    float x;
    float y;
    float width;
    float height;
    float scale;
    uint32_t color;
    int alpha;
    int blend;  // 0 alpha, 1 additive
};

bool Covers(const Quad& q, int px, int py) {
    const float cx = q.x + q.width / 2.0f;
    const float cy = q.y + q.height / 2.0f;
    return std::fabs(px + 0.5f - cx) < q.width * q.scale / 2.0f &&
           std::fabs(py + 0.5f - cy) < q.height * q.scale / 2.0f;
}

uint32_t Composite(uint32_t background, const std::vector<Quad>& quads, int px, int py) {
    float channel[3] = {static_cast<float>((background >> 16) & 0xFF),
                        static_cast<float>((background >> 8) & 0xFF), static_cast<float>(background & 0xFF)};
    for (const Quad& q : quads) {
        if (q.alpha <= 0 || !Covers(q, px, py)) continue;
        const float a = static_cast<float>(std::clamp(q.alpha, 0, 255)) / 255.0f;
        for (int i = 0; i < 3; ++i) {
            const float source = static_cast<float>((q.color >> (16 - 8 * i)) & 0xFF);
            channel[i] =
                q.blend == 1 ? std::min(255.0f, channel[i] + source * a) : source * a + channel[i] * (1 - a);
        }
    }
    uint32_t out = 0xFF000000u;
    for (int i = 0; i < 3; ++i) out |= static_cast<uint32_t>(std::lround(channel[i])) << (16 - 8 * i);
    return out;
}

// A colour per row, so that rows drawn together can be told apart.
uint32_t RowColor(size_t row) {
    static const uint32_t colors[] = {0xFFC00000u, 0xFF00C000u, 0xFF0000C0u, 0xFF906000u,
                                      0xFF009060u, 0xFF600090u, 0xFF808080u, 0xFFA04020u};
    return colors[row % 8];
}

// A sprite step as the timing rule has it: waiting on updates 1..D, drawn after updates D+1..D+N with
// its ramps at k/N after the k-th drawn frame, finished by update D+N+1.
struct StepRow {
    std::string file;
    float scaleStart;
    float scaleEnd;
    int alphaStart;
    int alphaEnd;
    int delay;
    int duration;
};

struct StepEffect {
    const char* label;
    const char* name;
    const char* folder;
    const char* position;
    const char* argument;
    int width;
    int height;
    int x;  // the base position the tables give for that position and argument
    int y;
    int blend;
    std::vector<StepRow> rows;
    int removedOn;  // the frame on which the effect leaves its layer
};

std::vector<StepRow> SixStrikeRows(const char* stem, float scale) {
    std::vector<StepRow> rows;
    const int delays[] = {0, 4, 8, 12, 16, 20};
    const int durations[] = {5, 5, 5, 5, 10, 6};
    for (int i = 0; i < 6; ++i) {
        const std::string file = std::string(stem) + "_0" + std::to_string(i + 1) + ".png";
        rows.push_back({file, scale, scale, 250, i == 5 ? 20 : 250, delays[i], durations[i]});
    }
    return rows;
}

const StepEffect kStepEffects[] = {
    {"Flash", "一閃", "Effect/一閃/", "立ち絵中", "左", 1024, 436, kCenterAnchor - 512, 70, 1,
     SixStrikeRows("isenbig", 1.1f), 27},
    {"Slash", "斬撃", "Effect/斬撃/", "立ち絵中", "0", 512, 456, kCenterAnchor - 256, 60, 1,
     SixStrikeRows("zangeki", 1.0f), 27},
    {"BloodSplash",
     "血しぶき",
     "Effect/血しぶき/",
     "立ち絵中",
     "0",
     512,
     512,
     kCenterAnchor - 256,
     0,
     0,
     {{"tishibuki_01.png", 0.9f, 0.9f, 200, 200, 0, 2},
      {"tishibuki_02.png", 0.9f, 0.9f, 200, 200, 2, 1},
      {"tishibuki_03.png", 0.9f, 0.9f, 200, 200, 3, 1},
      {"tishibuki_04.png", 0.9f, 0.9f, 200, 200, 4, 1},
      {"tishibuki_05.png", 0.9f, 1.0f, 200, 150, 5, 6},
      {"tishibuki_06.png", 1.0f, 1.0f, 150, 100, 11, 6},
      {"tishibuki_07.png", 0.9f, 1.0f, 100, 10, 17, 14}},
     32},
};

std::vector<Quad> StepQuads(const StepEffect& effect, int frame) {
    std::vector<Quad> quads;
    for (size_t i = 0; i < effect.rows.size(); ++i) {
        const StepRow& row = effect.rows[i];
        const int k = frame - row.delay;
        if (k < 1 || k > row.duration) continue;
        const float t = static_cast<float>(k) / static_cast<float>(row.duration);
        quads.push_back({static_cast<float>(effect.x), static_cast<float>(effect.y),
                         static_cast<float>(effect.width), static_cast<float>(effect.height),
                         row.scaleStart + (row.scaleEnd - row.scaleStart) * t, RowColor(i),
                         static_cast<int>(row.alphaStart + (row.alphaEnd - row.alphaStart) * t),
                         effect.blend});
    }
    return quads;
}

class Sprites : public TestSupport::EffectWorld {
protected:
    Sprites() : EffectWorld(kWidth, kHeight) {}

    void SetUp() override {
        EffectWorld::SetUp();
        Setting::SettingManager::instance->Position.CharacterCenter.X = kCenterAnchor;
        m_scene->SetBackground(kBlack);
        LoadSampleEffectTable();
    }

    // Runs the effect frame by frame and compares the probes with `expected(frame)` until it is removed.
    template <typename Expected>
    void ExpectFrames(const char* name, int removedOn, const std::vector<std::pair<int, int>>& probes,
                      Expected expected) {
        for (int frame = 1; frame < removedOn; ++frame) {
            Frame();
            ASSERT_NE(Running(name), nullptr) << "frame " << frame;
            const Platform::Image picture = Picture();
            for (const auto& [px, py] : probes)
                ASSERT_TRUE(RgbNear(picture.Pixel(px, py), expected(frame, px, py), 3))
                    << "frame " << frame << " at (" << px << ", " << py << ")";
        }
        Frame();
        EXPECT_EQ(Running(name), nullptr) << "removed on frame " << removedOn;
        EXPECT_TRUE(RgbNear(Picture().Pixel(probes.front().first, probes.front().second), kBlack));
        EXPECT_EQ(BoardsBesideBackground(), 0u);
    }
};

class StepEffects : public Sprites, public ::testing::WithParamInterface<StepEffect> {};

TEST_P(StepEffects, ShowEachPictureOnItsFramesWithItsRampsAndEndOnTheirLastFrame) {
    const StepEffect& effect = GetParam();
    for (size_t i = 0; i < effect.rows.size(); ++i)
        PutPicture(std::string(effect.folder) + effect.rows[i].file, effect.width, effect.height,
                   RowColor(i));
    ASSERT_EQ(StartAt(effect.name, effect.position, effect.argument), Result::Started);
    const int cx = effect.x + effect.width / 2;
    const int cy = effect.y + effect.height / 2;
    // The centre, and a point that only the larger scales reach.
    const std::vector<std::pair<int, int>> probes = {{cx, cy}, {cx, effect.y + effect.height * 4 / 100}};
    ExpectFrames(effect.name, effect.removedOn, probes, [&](int frame, int px, int py) {
        return Composite(kBlack, StepQuads(effect, frame), px, py);
    });
}

INSTANTIATE_TEST_SUITE_P(EachStrike, StepEffects, ::testing::ValuesIn(kStepEffects),
                         [](const auto& info) { return std::string(info.param.label); });

// The directions: "一閃" is turned half a turn without an argument, "斬撃" by 90 degrees with "90" and
// not at all with a word that is no number; "血しぶき" "縦左" is mirrored and 50 pixels further left.
TEST_F(Sprites, DirectionsTurnMirrorAndShiftTheStrikes) {
    // A picture whose left half is red and right half blue shows which way it is turned.
    Platform::Image halves(512, 456, 0xFFC00000u);
    for (int y = 0; y < 456; ++y)
        for (int x = 256; x < 512; ++x) halves.SetPixel(x, y, 0xFF0000C0u);
    for (int i = 1; i <= 6; ++i) {
        m_resources->Put("Texture\\Effect/斬撃/zangeki_0" + std::to_string(i) + ".png", halves.EncodePng());
        m_resources->Put("Texture\\Effect/一閃/isenbig_0" + std::to_string(i) + ".png", halves.EncodePng());
    }
    for (int i = 1; i <= 7; ++i)
        m_resources->Put("Texture\\Effect/血しぶき/tishibuki_0" + std::to_string(i) + ".png",
                         halves.EncodePng());
    const int slashCx = kCenterAnchor - 256 + 256;
    const int slashCy = 60 + 228;
    struct Probe {
        const char* name;
        const char* argument;
        int x;
        int y;
        uint32_t color;
    };
    const Probe probes[] = {
        // unturned: red on the left
        {"斬撃", "word", slashCx - 100, slashCy, 0xFFC00000u},
        {"斬撃", "word", slashCx + 100, slashCy, 0xFF0000C0u},
        // a quarter turn clockwise (y down): the left half comes to the top
        {"斬撃", "90", slashCx, slashCy - 100, 0xFFC00000u},
        {"斬撃", "90", slashCx, slashCy + 100, 0xFF0000C0u},
        // beyond the unturned height of 456, inside the turned one of 512
        {"斬撃", "90", slashCx, slashCy + 240, 0xFF0000C0u},
        // half a turn: blue on the left
        // ("一閃" stands at the anchor less 512: this 512-wide picture is centred on 256)
        {"一閃", "", 256 - 100, 70 + 228, 0xFF0000C0u},
        {"一閃", "右", 256 + 100, 70 + 228, 0xFFC00000u},
        {"一閃", "左", 256 - 100, 70 + 228, 0xFFC00000u},
        // "縦左": mirrored left to right, turned -35 degrees, 50 further left; check near the centre
        {"血しぶき", "縦左", kCenterAnchor - 50 - 30, 228, 0xFF0000C0u},
        {"血しぶき", "縦左", kCenterAnchor - 50 + 30, 228, 0xFFC00000u},
        {"血しぶき", "縦右", kCenterAnchor - 30, 228, 0xFFC00000u},
    };
    for (const Probe& probe : probes) {
        SCOPED_TRACE(std::string(probe.name) + " " + probe.argument);
        ASSERT_EQ(StartAt(probe.name, "立ち絵中", probe.argument), Result::Started);
        Frame();
        const uint32_t pixel = Picture().Pixel(probe.x, probe.y);
        // Additive or alpha at 200-250: the channel of the colour dominates.
        const bool redExpected = probe.color == 0xFFC00000u;
        EXPECT_GT(redExpected ? (pixel >> 16) & 0xFF : pixel & 0xFF, 0x90u)
            << std::hex << pixel << std::dec << " at " << probe.x << "," << probe.y;
        EXPECT_LT(redExpected ? pixel & 0xFF : (pixel >> 16) & 0xFF, 0x10u) << std::hex << pixel;
        m_effects->RemoveAll();
    }
}

TEST_F(Sprites, APositionThatIsNoLayerPlacesTheStrikesAboutTheLeftEdge) {
    for (int i = 1; i <= 6; ++i)
        PutPicture("Effect/斬撃/zangeki_0" + std::to_string(i) + ".png", 512, 456, 0xFF00C000u);
    ASSERT_EQ(StartAt("斬撃", "どこでもない", "0"), Result::Started);
    Frame();
    const Platform::Image picture = Picture();
    EXPECT_TRUE(RgbNear(picture.Pixel(10, 288),
                        Composite(kBlack, {{-256, 60, 512, 456, 1, 0xFF00C000u, 250, 1}}, 10, 288), 3));
    EXPECT_TRUE(RgbNear(picture.Pixel(300, 288), kBlack));
}

// A strike whose pictures are missing shows nothing, writes one line and never holds the story.
TEST_F(Sprites, WithoutItsPicturesAnEffectEndsAtOnceWithOneLogLine) {
    for (const char* name : {"一閃", "斬撃", "血しぶき", "カラス出現", "突き", "斬戟", "剣戟", "煙"}) {
        SCOPED_TRACE(name);
        TestSupport::LogCapture log;
        ASSERT_EQ(StartAt(name, "立ち絵中"), Result::Started);
        Frame();
        EXPECT_EQ(Running(name), nullptr);
        // The effect's own line, beside the board factory's two for the one picture it tried.
        int lines = 0;
        for (const std::string& line : log.Lines())
            lines += line.rfind(std::string("<effect>") + name, 0) == 0 ? 1 : 0;
        EXPECT_EQ(lines, 1);
        EXPECT_LE(log.Lines().size(), 3u);
        EXPECT_TRUE(RgbNear(Picture().Pixel(512, 288), kBlack));
        EXPECT_EQ(BoardsBesideBackground(), 0u);
    }
}

// "カラス出現": the crow flaps down from the right (mirrored from the left), fading by 4 a frame, and the
// two feathers fall 3 and 5 pixels a frame; removed after 181 updates.
struct CrowCase {
    const char* label;
    const char* argument;
    bool fromLeft;
};

class Crow : public Sprites, public ::testing::WithParamInterface<CrowCase> {};

TEST_P(Crow, FliesFadesAndDropsTwoFeathers) {
    const bool fromLeft = GetParam().fromLeft;
    const char* crowFiles[] = {"crow_01.png", "crow_02.png", "crow_03.png", "crow_04.png", "crow_05.png"};
    for (size_t i = 0; i < 5; ++i)
        PutPicture(std::string("Effect/カラス出現/") + crowFiles[i], 512, 512, RowColor(i));
    PutPicture("Effect/カラス出現/feather.png", 128, 128, 0xFFFFFFFFu);
    ASSERT_EQ(StartAt("カラス出現", "", GetParam().argument), Result::Started);
    // Which picture of the 22-frame wing beat is drawn after update f (1-based) of the beat's start.
    struct Wing {
        int file;
        int delay;
        int duration;
    };
    const Wing beat[] = {{0, 0, 4},  {1, 4, 4},  {2, 8, 1},  {3, 9, 3},
                         {4, 12, 3}, {3, 15, 1}, {2, 16, 3}, {1, 19, 3}};
    const float crowX = fromLeft ? -256.0f : 768.0f;
    const float moveX = fromLeft ? 6.0f : -6.0f;
    auto quads = [&](int frame) {
        std::vector<Quad> out;
        const float drift = static_cast<float>(frame - 1);
        for (int b = 0; b < 3; ++b)
            for (const Wing& w : beat) {
                const int k = frame - (w.delay + 22 * b);
                if (k < 1 || k > w.duration) continue;
                out.push_back({std::trunc(drift * moveX + crowX), std::trunc(drift * 5.0f - 256.0f), 512, 512,
                               0.5f, RowColor(static_cast<size_t>(w.file)), 250 - 4 * frame, 0});
            }
        if (frame <= 180)
            out.push_back({fromLeft ? 100.0f : 750.0f, drift * 3.0f, 128, 128, 0.8f, 0xFFFFFFFFu,
                           static_cast<int>(200.0f - 190.0f * static_cast<float>(frame) / 180.0f), 0});
        if (frame - 5 >= 1 && frame - 5 <= 112)
            out.push_back({fromLeft ? 250.0f : 900.0f, drift * 5.0f, 128, 128, 0.5f, 0xFFFFFFFFu,
                           static_cast<int>(200.0f - 190.0f * static_cast<float>(frame - 5) / 112.0f), 0});
        return out;
    };
    for (int frame = 1; frame <= 181; ++frame) {
        Frame();
        if (frame == 181) break;
        ASSERT_NE(Running("カラス出現"), nullptr) << frame;
        if (frame % 6 != 1 && frame != 62 && frame != 63) continue;
        const Platform::Image picture = Picture();
        const float drift = static_cast<float>(frame - 1);
        const int crowCx = static_cast<int>(std::trunc(drift * moveX + crowX)) + 256;
        const int crowCy = static_cast<int>(std::trunc(drift * 5.0f - 256.0f)) + 256;
        const std::vector<std::pair<int, int>> probes = {
            {crowCx + 40, crowCy},
            {(fromLeft ? 100 : 750) + 64, static_cast<int>(drift * 3.0f) + 64},
            {(fromLeft ? 250 : 900) + 64, static_cast<int>(drift * 5.0f) + 64}};
        for (const auto& [px, py] : probes) {
            if (px < 0 || py < 0 || px >= kWidth || py >= kHeight) continue;
            ASSERT_TRUE(RgbNear(picture.Pixel(px, py), Composite(kBlack, quads(frame), px, py), 3))
                << "frame " << frame << " at (" << px << ", " << py << ")";
        }
    }
    EXPECT_EQ(Running("カラス出現"), nullptr);
    EXPECT_EQ(BoardsBesideBackground(), 0u);
}

INSTANTIATE_TEST_SUITE_P(BothSides, Crow,
                         ::testing::Values(CrowCase{"FromTheRight", "", false},
                                           CrowCase{"FromTheRightByWord", "右", false},
                                           CrowCase{"FromTheLeft", "左", true}),
                         [](const auto& info) { return std::string(info.param.label); });

// The sword tables: every row shown on delay+1 .. delay+duration+1 at one opacity, additive.
struct SwordRow {
    const char* file;
    int x;
    int y;
    int delay;
    int duration;
    float scale;
};

struct SwordCase {
    const char* label;
    const char* name;
    const char* position;
    int shiftX;
    int opacity;
    std::vector<SwordRow> rows;
    int removedOn;
};

// The pictures by their lower-case names: the data writes "Zan_03.png" for the file "zan_03.png" (the
// file layer finds a name whatever its case, as the archives do).
std::string Lower(const char* file) {
    std::string name(file);
    for (char& c : name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return name;
}
int SwordWidth(const char* file) {
    const std::string name = Lower(file);
    if (name.rfind("tuki", 0) == 0) return 256;
    if (name.rfind("zan3", 0) == 0) return 1024;
    return 512;
}
int SwordHeight(const char* file) {
    const std::string name = Lower(file);
    if (name.rfind("tuki", 0) == 0) return 256;
    if (name == "zan_03.png" || name == "zan_04.png") return 512;
    return 576;
}

const SwordCase kSwords[] = {
    {"Thrust",
     "突き",
     "",
     0,
     100,
     {{"tuki_01.png", 385, 161, 0, 2, 1.0f},
      {"tuki_02.png", 385, 161, 2, 4, 1.0f},
      {"zan_03.png", 257, 33, 6, 3, 0.8f},
      {"zan_04.png", 257, 33, 9, 2, 1.0f},
      {"tuki_01.png", 125, 300, 26, 2, 1.0f},
      {"tuki_02.png", 125, 300, 28, 4, 1.0f},
      {"zan_03.png", -3, 172, 32, 3, 0.8f},
      {"zan_04.png", -3, 172, 35, 2, 1.0f},
      {"tuki_01.png", 643, 303, 52, 2, 1.0f},
      {"tuki_02.png", 643, 303, 54, 4, 1.0f},
      {"zan_03.png", 515, 175, 58, 3, 0.8f},
      {"zan_04.png", 515, 175, 61, 2, 1.0f},
      {"tuki_01.png", 253, 57, 78, 2, 1.0f},
      {"tuki_02.png", 253, 57, 80, 4, 1.0f},
      {"zan_03.png", 125, -75, 84, 3, 0.8f},
      {"zan_04.png", 125, -75, 87, 2, 1.0f}},
     91},
    {"Cut",
     "斬戟",
     "立ち絵中",
     kCenterAnchor - 512,
     128,
     {{"zan3_01.png", 0, 0, 0, 5, 1.0f},
      {"zan3_02.png", 0, 0, 5, 7, 1.0f},
      {"zan3_03.png", 0, 0, 12, 8, 1.2f}},
     22},
    {"CutWithoutLayer",
     "斬戟",
     "どこ",
     -512,
     128,
     {{"zan3_01.png", 0, 0, 0, 5, 1.0f},
      {"zan3_02.png", 0, 0, 5, 7, 1.0f},
      {"zan3_03.png", 0, 0, 12, 8, 1.2f}},
     22},
    {"SwordClash",
     "剣戟",
     "",
     0,
     128,
     {{"Zan_01.png", 0, 0, 0, 2, 1.0f},
      {"Zan_02.png", 0, 0, 2, 5, 1.0f},
      {"Zan_03.png", 0, 0, 7, 3, 1.2f},
      {"Zan_04.png", 0, 0, 9, 3, 1.6f},
      {"Zan_07.png", 512, 0, 30, 2, 1.0f},
      {"Zan_08.png", 512, 0, 32, 5, 1.0f},
      {"Zan_03.png", 512, 0, 37, 3, 1.2f},
      {"Zan_04.png", 512, 0, 40, 3, 1.6f},
      {"Zan_05.png", 256, 0, 60, 2, 1.0f},
      {"Zan_06.png", 256, 0, 62, 5, 1.0f},
      {"Zan_03.png", 256, 0, 67, 3, 1.2f},
      {"Zan_04.png", 256, 0, 70, 3, 1.6f}},
     75},
};

class Swords : public Sprites, public ::testing::WithParamInterface<SwordCase> {};

TEST_P(Swords, ShowEachRowForDurationPlusOneFramesAndEndAfterTheLast) {
    const SwordCase& sword = GetParam();
    // One colour per file: rows of the same file look alike, as they do in the game.
    std::vector<std::string> files;
    for (const SwordRow& row : sword.rows)
        if (std::find(files.begin(), files.end(), Lower(row.file)) == files.end())
            files.push_back(Lower(row.file));
    auto colorOf = [&](const char* file) {
        return RowColor(
            static_cast<size_t>(std::find(files.begin(), files.end(), Lower(file)) - files.begin()));
    };
    for (const std::string& file : files)
        PutPicture("Effect/剣戟/" + file, SwordWidth(file.c_str()), SwordHeight(file.c_str()),
                   colorOf(file.c_str()));
    ASSERT_EQ(StartAt(sword.name, sword.position), Result::Started);
    std::vector<std::pair<int, int>> probes;
    for (const SwordRow& row : sword.rows) {
        const int px = row.x + sword.shiftX + SwordWidth(row.file) / 2;
        const int py = row.y + SwordHeight(row.file) / 2;
        if (px >= 0 && px < kWidth && py >= 0 && py < kHeight) probes.push_back({px, py});
    }
    probes.push_back({5, 5});
    ExpectFrames(sword.name, sword.removedOn, probes, [&](int frame, int px, int py) {
        std::vector<Quad> quads;
        for (const SwordRow& row : sword.rows)
            if (frame >= row.delay + 1 && frame <= row.delay + row.duration + 1)
                quads.push_back({static_cast<float>(row.x + sword.shiftX), static_cast<float>(row.y),
                                 static_cast<float>(SwordWidth(row.file)),
                                 static_cast<float>(SwordHeight(row.file)), row.scale, colorOf(row.file),
                                 sword.opacity, 1});
        return Composite(kBlack, quads, px, py);
    });
}

INSTANTIATE_TEST_SUITE_P(EachTable, Swords, ::testing::ValuesIn(kSwords),
                         [](const auto& info) { return std::string(info.param.label); });

// "煙": the white flash rises by 30 a frame after its delay of 11, holds, and fades by 5 over its last
// 50 frames; the two bands drift one pixel a frame, wrap at 1024, and fade after their long hold.
TEST_F(Sprites, SmokeFlashesWhiteAndItsBandsDriftWrapAndFade) {
    PutPicture("Effect/煙/mog_01.png", 128, 128, 0xFF404040u);
    PutPicture("Effect/煙/mog_02.png", 512, 288, 0xFF0000FFu);
    ASSERT_EQ(StartAt("煙", ""), Result::Started);
    // The flash: waiting on updates 1-11, shown with alpha 0 on 12, then 30 more a frame up to 255 while
    // 50 or more of its 60 frames are left, then 5 less a frame. The bands (drawn over it) appear on
    // update 30 at 200, hold 400 frames, count their 110 frames and fade by 4 over the last 50.
    int whiteAlpha = 0;
    int whiteLeft = 60;
    int bandAlpha = 0;
    int bandHold = 400;
    int bandLeft = 110;
    // The puffs are large and turned; the top left corner is clear of them on these frames.
    const std::vector<int> checked = {5, 12, 27, 29, 30, 40, 60, 70, 100, 300, 495, 530, 539};
    for (int frame = 1; frame <= 541; ++frame) {
        Frame();
        if (frame >= 13 && whiteLeft >= 1) {
            whiteAlpha = whiteLeft >= 50 ? std::min(whiteAlpha + 30, 255) : std::max(whiteAlpha - 5, 0);
            --whiteLeft;
        } else if (frame >= 13) {
            whiteAlpha = 0;
        }
        if (frame == 30) bandAlpha = 200;
        if (frame > 30) {
            if (bandHold > 0) {
                --bandHold;
            } else {
                if (bandLeft < 50) bandAlpha = std::max(bandAlpha - 4, 0);
                --bandLeft;
            }
        }
        if (frame == 541) break;
        ASSERT_NE(Running("煙"), nullptr) << frame;
        if (std::find(checked.begin(), checked.end(), frame) == checked.end()) continue;
        // Between them the two bands, scaled 2, cover the whole width at any drift.
        const uint32_t expected = Composite(kBlack,
                                            {{0, 0, 1024, 576, 1, 0xFFFFFFFFu, whiteAlpha, 0},
                                             {0, 0, 1024, 576, 1, 0xFF0000FFu, bandAlpha, 0}},
                                            20, 20);
        EXPECT_TRUE(RgbNear(Picture().Pixel(20, 20), expected, 3))
            << "frame " << frame << " white " << whiteAlpha << " band " << bandAlpha;
    }
    EXPECT_EQ(Running("煙"), nullptr) << "removed on update 541";
    EXPECT_EQ(BoardsBesideBackground(), 0u);
}

// A band that has drifted past x = 1024 goes on from the left edge.
TEST_F(Sprites, SmokeBandsWrapRoundTheRightEdge) {
    PutPicture("Effect/煙/mog_01.png", 128, 128, 0xFF404040u);
    Platform::Image band(512, 288, 0xFF0000FFu);
    for (int y = 0; y < 288; ++y) band.SetPixel(0, y, 0xFF00FF00u);  // a green left edge
    m_resources->Put("Texture\\Effect/煙/mog_02.png", band.EncodePng());
    ASSERT_EQ(StartAt("煙", ""), Result::Started);
    Frames(100);
    // Band one stands at 256 + 70; scaled 2 about its centre its green left edge is two pixels at 69-70.
    const Platform::Image picture = Picture();
    EXPECT_GT((picture.Pixel(70, 200) >> 8) & 0xFF, 0x80u);
    EXPECT_LT((picture.Pixel(73, 200) >> 8) & 0xFF, 0x10u);
    m_effects->RemoveAll();
}

// The sprite steps' own rules, on one step list.
class Steps : public Sprites {
protected:
    std::unique_ptr<Effects::SpriteStep> Step(int delay, int duration, uint8_t alphaStart = 200,
                                              uint8_t alphaEnd = 200, float scaleStart = 1.0f,
                                              float scaleEnd = 1.0f) {
        return std::make_unique<Effects::SpriteStep>(m_resources->ResourceFolder() + "Texture/step.png", 10,
                                                     20, scaleStart, scaleEnd, 0.0f, 0.0f, alphaStart,
                                                     alphaEnd, delay, duration);
    }
    void SetUp() override {
        Sprites::SetUp();
        PutPicture("step.png", 8, 8, 0xFFFFFFFFu);
    }
    static bool Drawn(const Effects::SpriteStep& step) { return step.state == Effects::SpriteStep::Running; }
    static int Alpha(const Effects::SpriteStep& step) { return step.board->m_pVertex->m_alpha; }
};

TEST_F(Steps, ADelayedStepIsDrawnForItsDurationAndFinishedOnTheUpdateAfter) {
    Effects::SpriteStepList list;
    Effects::AddSpriteStep(Step(0, 1), list);
    Effects::AddSpriteStep(Step(3, 4, 200, 100, 1.0f, 2.0f), list);
    Effects::AddSpriteStep(Step(0, -1), list);
    std::vector<bool> firstDrawn, secondDrawn;
    for (int update = 1; update <= 9; ++update) {
        Effects::UpdateSpriteSteps(list);
        firstDrawn.push_back(Drawn(*list.steps[0]));
        secondDrawn.push_back(Drawn(*list.steps[1]));
        if (update == 7) {  // the last drawn frame: the end values
            EXPECT_FLOAT_EQ(list.steps[1]->board->m_scale, 2.0f);
            EXPECT_EQ(Alpha(*list.steps[1]), 100);
        }
    }
    EXPECT_EQ(firstDrawn, (std::vector<bool>{true, false, false, false, false, false, false, false, false}));
    EXPECT_EQ(secondDrawn, (std::vector<bool>{false, false, false, true, true, true, true, false, false}));
    EXPECT_EQ(list.steps[1]->state, Effects::SpriteStep::Finished);
    EXPECT_EQ(Alpha(*list.steps[1]), 0);
    EXPECT_TRUE(Drawn(*list.steps[2]));  // endless
    EXPECT_FALSE(Effects::SpriteStepsFinished(list));
    Effects::ClearSpriteSteps(list);
    EXPECT_TRUE(Effects::SpriteStepsFinished(list));
    EXPECT_EQ(BoardsBesideBackground(), 0u);
}

TEST_F(Steps, TheGroupDriftsAndFadesEveryStepThatIsNotFinishedWaitingOnesToo) {
    Effects::SpriteStepList list;
    list.moveX = -6.0f;
    list.moveY = 2.5f;
    list.fadeStep = -4.0f;
    Effects::AddSpriteStep(Step(5, 3), list);
    for (int update = 1; update <= 6; ++update) Effects::UpdateSpriteSteps(list);
    // On update u the board stands at (u - 1) times the drift from the step's base.
    EXPECT_EQ(list.steps[0]->board->m_x, 10 - 30);
    EXPECT_EQ(list.steps[0]->board->m_y, 20 + 12);
    EXPECT_TRUE(Drawn(*list.steps[0]));
    EXPECT_EQ(Alpha(*list.steps[0]), 200 - 24);
    Effects::ClearSpriteSteps(list);
}

}  // namespace
