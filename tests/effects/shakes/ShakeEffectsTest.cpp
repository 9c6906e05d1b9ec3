// The shakes frame by frame: where each moves its objects on every frame, the frame it ends on and
// where it leaves them, drawn for real; and how they find, hold and let go of their targets.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/effects/EffectBoard.h"
#include "engine/effects/ObjectRef.h"
#include "engine/effects/shakes/FloatingEffect.h"
#include "engine/effects/shakes/ShakeEffect.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/objects/Background.h"
#include "engine/objects/Character.h"
#include "engine/objects/Layer.h"
#include "tests/support/EffectWorld.h"

namespace {

using Result = Effects::EffectManager::StartResult;
using TestSupport::kBlue;
using TestSupport::kGreen;
using TestSupport::kRed;
using TestSupport::RgbNear;
namespace Layers = Objects::Layers;

constexpr int kBaseX = 60;
constexpr int kBaseY = 50;
constexpr int kSize = 20;

struct Point {
    int x;
    int y;
};

// Offsets of the tables and swings the shakes are made of, as they are written for the effects.
std::vector<Point> AlongX(std::vector<int> dx) {
    std::vector<Point> out;
    for (int d : dx) out.push_back({d, 0});
    return out;
}
std::vector<Point> AlongY(std::vector<int> dy) {
    std::vector<Point> out;
    for (int d : dy) out.push_back({0, d});
    return out;
}
// -10, +9, -9, +9, -8, ... : 10 - n/3 with the sign alternating, truncated.
std::vector<Point> Swings(int count, bool vertical) {
    std::vector<Point> out;
    for (int n = 0; n < count; ++n) {
        const double d = 10.0 - n / 3.0;
        const int shift = static_cast<int>(n % 2 == 0 ? -d : d);
        out.push_back(vertical ? Point{0, shift} : Point{shift, 0});
    }
    return out;
}

const std::vector<int> kSlowX = {-15, -20, -20, -15, 0, 15, 20, 20, 15, 0, -15, -20, -20, -15, 0};
const std::vector<int> kFastX = {-8, -10, -8, 0, 8, 10, 8, 0, -8, -10, -8};
const std::vector<int> kSlowY = {15, 20, 20, 15, 0, -15, -20, -20, -15, 0, 15, 20, 20, 15, 0};
const std::vector<int> kFastY = {2, 8, 6, 0, -2, -8, -6, 0, 2, 8, 6};

// One shake: started on a board at (60, 50) in `layer`, the board's offset from its base after each
// frame while the effect runs, and the frame on which it is removed (the board then back at its base).
struct ShakeCase {
    const char* label;
    const char* name;
    const char* position;
    const char* argument;
    std::vector<Point> offsets;  // after frames 1, 2, ...; the effect is removed on the frame after
};

std::vector<Point> Shown(std::vector<Point> table) {
    table.pop_back();  // the last entry is replaced by the restored place before it is drawn
    return table;
}

const ShakeCase kShakes[] = {
    {"ObjectShakeSlowSideways", "個別横揺れ", "立ち絵左", "", Shown(AlongX(kSlowX))},
    {"ObjectShakeFastSideways", "個別横揺れ", "立ち絵左", "fast", Shown(AlongX(kFastX))},
    {"ObjectShakeUnknownWordIsSlow", "個別横揺れ", "立ち絵左", "quick", Shown(AlongX(kSlowX))},
    {"ObjectShakeSlowUpAndDown", "個別縦揺れ", "立ち絵左", "slow", Shown(AlongY(kSlowY))},
    {"ObjectShakeFastUpAndDown", "個別縦揺れ", "立ち絵左", "fast", Shown(AlongY(kFastY))},
    {"CharacterShakeThirtyFrames", "キャラ振動", "立ち絵左", "", Swings(29, false)},
    {"SingleJoltSideways", "キャラ一回振動", "立ち絵左", "", Swings(2, false)},
    {"SingleJoltUpAndDown", "キャラ1回振動縦", "立ち絵左", "", Swings(2, true)},
    {"LayerWideSideways", "横揺れ", "", "fast", Shown(AlongX(kFastX))},
    {"LayerWideUpAndDown", "縦揺れ", "", "", Shown(AlongY(kSlowY))},
    {"ScreenShake", "画面振動", "", "", Swings(29, false)},
};

class Shakes : public TestSupport::EffectWorld, public ::testing::WithParamInterface<ShakeCase> {
protected:
    Effects::EffectBoard* Board(int layer, int x = kBaseX, int y = kBaseY, const char* name = "board") {
        return PlaceBoard(layer, x, y, kSize, kSize, kGreen, name);
    }
};

TEST_P(Shakes, MoveTheirTargetFrameByFrameAndPutItBackOnTheirLastFrame) {
    const ShakeCase& shake = GetParam();
    Effects::EffectBoard* board = Board(Layers::CharacterLeft);
    Effects::EffectBoard* effectLayer = Board(Layers::EffectUpper, 10, 10, "not shaken");
    ASSERT_EQ(StartAt(shake.name, shake.position, shake.argument), Result::Started);
    for (size_t frame = 0; frame < shake.offsets.size(); ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame + 1));
        Frame();
        ASSERT_NE(Running(shake.name), nullptr);
        const Point expected{kBaseX + shake.offsets[frame].x, kBaseY + shake.offsets[frame].y};
        EXPECT_EQ(board->m_x, expected.x);
        EXPECT_EQ(board->m_y, expected.y);
        // Drawn where it was moved: its left column is green, the column before it the background.
        const Platform::Image picture = Picture();
        EXPECT_TRUE(RgbNear(picture.Pixel(expected.x, expected.y + 5), kGreen));
        EXPECT_TRUE(RgbNear(picture.Pixel(expected.x - 1, expected.y + 5), kRed));
        EXPECT_EQ(effectLayer->m_x, 10);
    }
    Frame();
    EXPECT_EQ(Running(shake.name), nullptr) << "removed on frame " << shake.offsets.size() + 1;
    EXPECT_EQ(board->m_x, kBaseX);
    EXPECT_EQ(board->m_y, kBaseY);
    EXPECT_TRUE(RgbNear(Picture().Pixel(kBaseX, kBaseY + 5), kGreen));
}

INSTANTIATE_TEST_SUITE_P(EachShake, Shakes, ::testing::ValuesIn(kShakes),
                         [](const auto& info) { return std::string(info.param.label); });

// The layer-wide shakes move every occupied picture layer alike, and only those.
TEST_F(Shakes, LayerWideShakesMoveEveryPictureLayerButNotTheEffectOrFrontLayers) {
    for (const char* name : {"横揺れ", "画面振動"}) {
        SCOPED_TRACE(name);
        Effects::EffectBoard* left = Board(Layers::CharacterLeft);
        Effects::EffectBoard* event = Board(Layers::EventUpper, 100, 20);
        Effects::EffectBoard* face = Board(Layers::FaceLower, 100, 80);
        Effects::EffectBoard* front = Board(Layers::Mostfront, 10, 90);
        ASSERT_EQ(StartAt(name, ""), Result::Started);
        Frame();
        EXPECT_NE(left->m_x, kBaseX);
        EXPECT_EQ(event->m_x - 100, left->m_x - kBaseX);
        EXPECT_EQ(face->m_x, 100);
        EXPECT_EQ(front->m_x, 10);
        m_effects->RemoveAll();
        EXPECT_EQ(left->m_x, kBaseX);
        EXPECT_EQ(event->m_x, 100);
        m_scene->m_objectManager.DeleteAll();
    }
}

TEST_F(Shakes, WithNothingToMoveTheyEndInTheFrameTheyStart) {
    m_scene->m_objectManager.DeleteAll();  // not even the background
    for (const char* name : {"個別横揺れ", "個別縦揺れ", "キャラ振動", "キャラ一回振動", "キャラ1回振動縦",
                             "横揺れ", "縦揺れ", "画面振動"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(StartAt(name, "立ち絵左"), Result::Started);
        Frame();
        EXPECT_EQ(Running(name), nullptr);
    }
    // A position that is neither a layer nor an object.
    Board(Layers::CharacterLeft);
    ASSERT_EQ(StartAt("個別横揺れ", "誰もいない"), Result::Started);
    Frame();
    EXPECT_EQ(Running("個別横揺れ"), nullptr);
}

TEST_F(Shakes, LayerWideShakesWithoutAnOwnerSceneMakeNoChildren) {
    Effects::EffectBoard* board = Board(Layers::CharacterLeft);
    for (const char* name : {"横揺れ", "縦揺れ", "個別横揺れ"}) {
        Effects::Effect* effect = m_effects->Create(name, "立ち絵左", "", nullptr);
        ASSERT_TRUE(Effects::EffectManager::PlaceOrDiscard(effect));
        Frame();
        EXPECT_EQ(Running(name), nullptr) << name;
        EXPECT_EQ(board->m_x, kBaseX);
    }
}

// A target the scene deletes during the shake is noticed, never written to; the shake ends.
TEST_F(Shakes, ATargetDeletedMidShakeEndsTheShakeAndIsNeverTouched) {
    // The screen shake goes on with the background's layer; floating waits for another object.
    for (const char* name :
         {"個別横揺れ", "キャラ振動", "キャラ一回振動", "キャラ1回振動縦", "画面振動", "浮遊"}) {
        SCOPED_TRACE(name);
        const bool goesOn = std::string(name) == "画面振動" || std::string(name) == "浮遊";
        Effects::EffectBoard* board = Board(Layers::CharacterLeft);
        ASSERT_EQ(StartAt(name, "立ち絵左"), Result::Started);
        Frame();
        ASSERT_NE(board, nullptr);
        m_scene->m_objectManager.ClearLayer(Layers::CharacterLeft);  // deletes the board
        Frame();  // ASan reports any read of the deleted board
        EXPECT_EQ(Running(name) != nullptr, goesOn);
        m_effects->RemoveAll();
    }
}

// A new object at the address of a deleted target is another object: the shake leaves it alone.
TEST_F(Shakes, ANewObjectAtADeletedTargetsAddressDoesNotPassForIt) {
    alignas(Effects::EffectBoard) unsigned char storage[sizeof(Effects::EffectBoard)];
    auto* first = new (storage) Effects::EffectBoard(nullptr, "first");
    m_scene->m_objectManager.Add(first, Layers::CharacterLeft);
    const Effects::ObjectRef ref(first);
    EXPECT_EQ(ref.In(&m_scene->m_objectManager), first);
    m_scene->m_objectManager.Remove(first, Layers::CharacterLeft);
    first->~EffectBoard();
    auto* second = new (storage) Effects::EffectBoard(nullptr, "second");
    ASSERT_EQ(static_cast<void*>(second), static_cast<void*>(first));
    m_scene->m_objectManager.Add(second, Layers::CharacterLeft);
    EXPECT_EQ(ref.In(&m_scene->m_objectManager), nullptr);
    EXPECT_EQ(ref.InLayer(&m_scene->m_objectManager, Layers::CharacterLeft), nullptr);
    m_scene->m_objectManager.Remove(second, Layers::CharacterLeft);
    second->~EffectBoard();
}

// A character leaving the scene is passed over for the next object of its layer.
TEST_F(Shakes, ALeavingCharacterIsPassedOverForTheNextObjectOfItsLayer) {
    auto* leaving = new Objects::Character();
    leaving->m_name = "leaving";
    leaving->SetDisplayState(Objects::Character::FadingOut);
    leaving->m_alpha = 255;
    leaving->SetFadeStep(1);  // fades for 255 frames before the scene deletes it
    leaving->m_x = 300;
    m_scene->m_objectManager.Add(leaving, Layers::CharacterLeft);
    Effects::EffectBoard* board = Board(Layers::CharacterLeft);
    for (const char* name : {"個別横揺れ", "キャラ振動", "キャラ一回振動"}) {
        ASSERT_EQ(StartAt(name, "立ち絵左"), Result::Started);
        Frame();
        EXPECT_NE(board->m_x, kBaseX) << name;
        EXPECT_EQ(leaving->m_x, 300) << name;
        m_effects->RemoveAll();
    }
}

// A position naming a character shakes it about its own place; the sideways single jolt moves it too.
TEST_F(Shakes, ACharacterNamedByThePositionIsShakenAboutItsOwnPlace) {
    auto* fenna = new Objects::Character();
    fenna->m_name = "フェンナ";
    fenna->m_x = 200;
    fenna->m_y = 10;
    m_scene->m_objectManager.Add(fenna, Layers::CharacterRight);
    ASSERT_EQ(StartAt("個別横揺れ", "フェンナ", "fast"), Result::Started);
    Frame();
    EXPECT_EQ(fenna->m_x, 192);
    Frames(10);
    EXPECT_EQ(Running("個別横揺れ"), nullptr);
    EXPECT_EQ(fenna->m_x, 200);
    ASSERT_EQ(StartAt("キャラ一回振動", "フェンナ"), Result::Started);
    Frame();
    EXPECT_EQ(fenna->m_x, 190);
    Frame();
    EXPECT_EQ(fenna->m_x, 209);
    Frame();
    EXPECT_EQ(fenna->m_x, 200);
    EXPECT_EQ(Running("キャラ一回振動"), nullptr);
    // The 30-frame shake looks for its target in the position's layer only: a character found by name
    // is not there, so it ends at its first update and leaves the character alone.
    ASSERT_EQ(StartAt("キャラ振動", "フェンナ"), Result::Started);
    Frame();
    EXPECT_EQ(Running("キャラ振動"), nullptr);
    EXPECT_EQ(fenna->m_x, 200);
}

// Backgrounds and event pictures come to rest at the origin after a sideways shake; a vertical one
// returns to where it started.
TEST_F(Shakes, ABackgroundShakenSidewaysComesToRestAtTheOrigin) {
    auto* background = new Objects::Background();
    background->m_x = 30;
    background->m_y = 20;
    m_scene->m_objectManager.Add(background, Layers::BackgroundUpper);
    ASSERT_EQ(StartAt("個別横揺れ", "背景上", "fast"), Result::Started);
    Frames(11);
    EXPECT_EQ(background->m_x, 0);
    EXPECT_EQ(background->m_y, 0);
    background->m_x = 30;
    background->m_y = 20;
    ASSERT_EQ(StartAt("個別縦揺れ", "背景上", "fast"), Result::Started);
    Frames(11);
    EXPECT_EQ(background->m_x, 30);
    EXPECT_EQ(background->m_y, 20);
    ASSERT_EQ(StartAt("キャラ振動", "背景上"), Result::Started);
    Frames(30);
    EXPECT_EQ(background->m_x, 0);
}

TEST_F(Shakes, RemovedEarlyTheyPutTheTargetBackAtOnce) {
    Effects::EffectBoard* board = Board(Layers::CharacterLeft);
    for (const char* name :
         {"個別横揺れ", "個別縦揺れ", "キャラ振動", "キャラ一回振動", "横揺れ", "画面振動"}) {
        ASSERT_EQ(StartAt(name, "立ち絵左"), Result::Started);
        Frames(2);
        m_effects->RemoveAll();
        EXPECT_EQ(board->m_x, kBaseX) << name;
        EXPECT_EQ(board->m_y, kBaseY) << name;
    }
}

// "浮遊" drifts on two sine waves about the layer's anchor (the origin here: no position settings),
// never ends, and takes up an object placed after it started.
TEST_F(Shakes, FloatingDriftsAboutItsBaseUntilRemovedAndWaitsForItsObject) {
    ASSERT_EQ(StartAt("浮遊", "立ち絵左"), Result::Started);
    Frames(5);  // nothing to float yet: the time does not run
    Effects::EffectBoard* board = Board(Layers::CharacterLeft);
    for (int time = 0; time < 300; ++time) {
        Frame();
        const int x = static_cast<int>(std::sin(static_cast<float>(time) / 40.0f) * 15.0f);
        const int y = static_cast<int>(std::sin(static_cast<float>(time) / 17.0f) * 7.0f);
        ASSERT_EQ(board->m_x, x) << time;
        ASSERT_EQ(board->m_y, y) << time;
    }
    EXPECT_NE(Running("浮遊"), nullptr);
    // The widest swings of the waves are reached: 15 across, 7 up and down (less one for truncation).
    EXPECT_EQ(Effects::FloatingEffect::FloatX(63, 15, 0), 14);
    EXPECT_EQ(Effects::FloatingEffect::FloatY(27, 7, 0), 6);
    m_effects->RemoveAll();
    EXPECT_EQ(board->m_x, 0);
    EXPECT_EQ(board->m_y, 0);
}

TEST_F(Shakes, FloatingTakesTheLastObjectOfItsLayer) {
    Effects::EffectBoard* first = Board(Layers::CharacterLeft, 5, 5, "first");
    Effects::EffectBoard* last = Board(Layers::CharacterLeft, 7, 7, "last");
    ASSERT_EQ(StartAt("浮遊", "立ち絵左"), Result::Started);
    Frames(100);
    EXPECT_EQ(first->m_x, 5);
    EXPECT_NE(last->m_x, 7);
}

// "前揺れ" counts and zooms only in the story scene: elsewhere it neither zooms nor ends.
TEST_F(Shakes, FrontShakeOutsideTheStoryNeitherZoomsNorEnds) {
    ASSERT_EQ(StartAt("前揺れ", "", "fast"), Result::Started);
    Frames(30);
    EXPECT_NE(Running("前揺れ"), nullptr);
    m_effects->RemoveAll();
    EXPECT_EQ(Running("前揺れ"), nullptr);
}

}  // namespace
