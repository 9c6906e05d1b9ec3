/*
 * Two endless effects, both stepped once per Update and driven by small state machines. The first
 * keeps a set of animations that wait, rise and wrap round to the bottom. The second keeps two
 * picture boards that grow, fade and pause together, then restarts both at a new random place.
 * Missing pictures do not stop either one: positions, states and timers run on while the drawing
 * helpers skip null boards.
 */
#include "engine/effects/sparkles/SparkleEffects.h"

#include <algorithm>

#include "engine/core/debug/Log.h"
#include "engine/core/utility/Random.h"
#include "engine/effects/EffectRegistrar.h"
#include "engine/effects/sprites/BoardOpacity.h"
#include "engine/effects/sprites/SpriteStepEffect.h"
#include "engine/media/drawing/DirectXGraphics.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/media/drawing/TextureBoardManager.h"
#include "engine/objects/SoundEffect.h"
#include "engine/objects/StopMotionAnimation.h"
#include "engine/platform/Clock.h"

namespace Effects {
namespace {

const EffectRegistration<KiraEffect> kKira("キラキラ");
const EffectRegistration<FireWorksEffect> kFireWorks("花火");

struct KiraRow {
    const char* key;
    const char* animation;
};

// The first row is the heroine's, the one an empty argument gives.
constexpr KiraRow kKiraAnimations[] = {
    {"主人公", "LoveUp01"}, {"蒼真", "LoveCH01"},     {"陽太", "LoveCH02"}, {"朔", "LoveCH03"},
    {"玲央", "LoveCH04"},   {"ミカエル", "LoveCH05"}, {"湊", "LoveCH06"},   {"ノエル", "LoveCH07"},
    {"晃", "LoveCH08"},     {"宗之助", "LoveCH09"},
};
constexpr const char* kUnknownKeyAnimation = "koukan_up_ch01.png";

// Half the 64-pixel sparkle: the sheet board is placed by its top-left corner.
constexpr int32_t kHalfSparkle = 32;
// Where a sparkle that has left the top comes back.
constexpr int32_t kBottom = 576;

constexpr const char* kBurstPictures[2] = {"fireworks_01.png", "fireworks_02.png"};
// Paired by index with the pictures above, so the second picture starts larger and stays ahead of
// the first while growing.
constexpr float kStartScales[2] = {0.05f, 0.10f};
// NewBurst picks with a remainder of 4, which must match the number of colours here.
constexpr uint32_t kColors[] = {0xCC9900u, 0x99CC00u, 0xCC3300u, 0x993399u};
// Half the side of the 512-pixel boards; subtracting it turns a centre into the top-left corner a
// board is placed by.
constexpr int kHalfPicture = 256;

void PlaceBoard(Drawing::TextureBoard* board, int32_t x, int32_t y) {
    if (board == nullptr) return;
    board->m_x = x;
    board->m_y = y;
}

void Paint(Drawing::TextureBoard* board, uint32_t color) {
    if (board != nullptr) board->SetCornerColors(color, color, color, color, 0);
}

}  // namespace

// --- キラキラ ---

KiraEffect::KiraEffect() = default;
// Defined here, where StopMotionAnimation is a complete type; the header only declares it, and the
// unique_ptr members need the full type to delete their objects.
KiraEffect::~KiraEffect() = default;

std::string KiraEffect::AnimationFor(const std::string& key) {
    // Both branches yield a temporary string, whose life the const reference extends to the end of
    // the function. An empty key becomes the first row's key and so gives "LoveUp01".
    const std::string& wanted = key.empty() ? std::string(kKiraAnimations[0].key) : key;
    for (const KiraRow& row : kKiraAnimations)
        if (wanted == row.key) return row.animation;
    return kUnknownKeyAnimation;
}

void KiraEffect::Initialize() {
    m_animation = AnimationFor(m_argument);
    const uint32_t now = Platform::Clock::Now();
    bool missing = false;
    for (int i = 0; i < kSparkles; ++i) {
        auto sparkle = std::make_unique<Objects::StopMotionAnimation>();
        // An animation that could not be read once is not asked for again by the other sparkles.
        if (!missing && sparkle->Load(m_animation) != 1) missing = true;
        sparkle->m_velocityX = 0.0f;
        // Negative is upwards. The minimum keeps every sparkle moving at 4 pixels or more per
        // update: a draw of 7 gives -7, while draws of 0 to 4 all give -4.
        sparkle->m_velocityY = std::min(-static_cast<float>(Utility::Random::Next() % 10), -4.0f);
        // Draws from 0 to 799 give x from 112 to 911, centred on 512; the next line gives y from
        // 138 to 437.
        sparkle->m_effectX = Utility::Random::Next() % 800 - 400 + 512;
        sparkle->m_effectY = Utility::Random::Next() % 300 + 138;
        sparkle->m_opacity = 0.0f;
        // A wait of 0 to 89 updates, so that the sparkles do not all appear at once.
        sparkle->m_delay = Utility::Random::Next() % 90;
        sparkle->m_effectState = Waiting;
        if (Drawing::TextureBoard* board = sparkle->m_pBoard) {
            SetOpacity(board, 0);
            PlaceBoard(board, sparkle->m_effectX, sparkle->m_effectY);
            board->m_scale = 0.8f;
        }
        sparkle->m_mode = 1;
        sparkle->m_frameIndex = 0;
        sparkle->m_lastTick = now;
        m_animations.push_back(std::move(sparkle));
    }
    // The sparkles still wait and move without it; they only show nothing.
    if (missing) Debug::Log("<effect>%s: animation not found: %s", m_name.c_str(), m_animation.c_str());
}

void KiraEffect::Update() {
    for (std::unique_ptr<Objects::StopMotionAnimation>& sparkle : m_animations) {
        if (sparkle->m_effectState == Waiting) {
            // Decrementing before the test makes delays of 0 and 1 both end at the first update.
            // The sparkle becomes visible in this update and starts to move in the next.
            if (--sparkle->m_delay <= 0) {
                sparkle->m_opacity = 255.0f;
                SetOpacity(sparkle->m_pBoard, 255);
                sparkle->m_effectState = Moving;
            }
            continue;
        }
        sparkle->m_effectX =
            static_cast<int32_t>(static_cast<float>(sparkle->m_effectX) + sparkle->m_velocityX);
        sparkle->m_effectY =
            static_cast<int32_t>(static_cast<float>(sparkle->m_effectY) + sparkle->m_velocityY);
        // m_effectX and m_effectY hold the centre while moving; the board gets the corner, 32
        // pixels up and left.
        PlaceBoard(sparkle->m_pBoard, sparkle->m_effectX - kHalfSparkle, sparkle->m_effectY - kHalfSparkle);
        sparkle->Update();
        // The wrap comes after placing, so the board jumps at the next update. At y 2 and speed -4
        // the centre becomes -2, the board goes to -34, and y is set to 576; the next update puts
        // the centre at 572 and the board at 540.
        if (sparkle->m_effectY < 0) sparkle->m_effectY = kBottom;
    }
}

void KiraEffect::Draw() {
    for (std::unique_ptr<Objects::StopMotionAnimation>& sparkle : m_animations) sparkle->Draw(nullptr);
}

void KiraEffect::Finalize() {
    // Each animation is finalized before clearing the list destroys it.
    for (std::unique_ptr<Objects::StopMotionAnimation>& sparkle : m_animations) sparkle->Finalize();
    m_animations.clear();
}

// --- 花火 ---

FireWorksEffect::~FireWorksEffect() {
    // Covers an effect destroyed without Finalize. After Finalize the pointers are already null
    // and this does nothing.
    for (Burst& burst : m_bursts) DestroyBoard(burst.board);
}

void FireWorksEffect::Initialize() {
    const Drawing::DirectXGraphics* graphics = Drawing::DirectXGraphics::instance;
    const int width = graphics != nullptr ? graphics->m_gameWidth : 1024;
    const int height = graphics != nullptr ? graphics->m_gameHeight : 576;
    for (int i = 0; i < 2; ++i) {
        Burst& burst = m_bursts[i];
        const std::string path = SpriteStepEffect::PicturePath("Effect\\花火\\", kBurstPictures[i]);
        // Without a board manager the board stays null and the message below is logged as for a
        // missing picture.
        if (Drawing::TextureBoardManager::instance != nullptr)
            burst.board = Drawing::TextureBoardManager::instance->CreateBoardWithImage(512, 512, path);
        if (burst.board == nullptr)
            Debug::Log("<effect>%s: picture not found: %s", m_name.c_str(), path.c_str());
        // The first burst is centred: on a 1024 by 576 screen the corner is 256, 32.
        burst.x = width / 2 - kHalfPicture;
        burst.y = height / 2 - kHalfPicture;
        burst.scale = kStartScales[i];
        burst.targetScale = 1.0f;
        burst.alpha = 255.0f;
        // With no hold, the first burst is followed by the next one soon after its fade; NewBurst
        // sets a longer pause for later ones.
        burst.hold = 0;
        burst.state = Expanding;
        if (burst.board != nullptr) {
            PlaceBoard(burst.board, burst.x, burst.y);
            burst.board->m_scale = burst.scale;
            Paint(burst.board, kColors[0]);
            SetOpacity(burst.board, 255);
            burst.board->m_blendMode = Drawing::kBlendAdd;
        }
    }
    Objects::PlaySoundEffect(kSound);
}

// Advances one picture by one update. The states run Expanding, Fading, Holding, Done, which is
// not the numeric order of the enum. Growth slows from 0.05 to 0.005 per step when fading begins,
// while the alpha loss doubles from 2 to 4.
void FireWorksEffect::Step(Burst& burst) {
    switch (burst.state) {
        case Expanding:
            burst.alpha = std::max(burst.alpha - 2.0f, 0.0f);
            burst.scale += 0.05f;
            if (burst.scale > burst.targetScale) burst.state = Fading;
            break;
        case Fading:
            burst.scale += 0.005f;
            burst.alpha -= 4.0f;
            if (burst.alpha < 0.0f) {
                burst.alpha = 0.0f;
                burst.state = Holding;
            }
            break;
        case Holding:
            // A hold of 90 is counted down over 90 steps and the 91st sets Done. The picture is
            // already at alpha 0, so the early return skips nothing visible.
            if (burst.hold - 1 < 0)
                burst.state = Done;
            else
                --burst.hold;
            return;
        default:
            return;
    }
    if (burst.board != nullptr) {
        burst.board->m_scale = burst.scale;
        SetOpacity(burst.board, static_cast<int>(burst.alpha));
    }
}

void FireWorksEffect::NewBurst() {
    // The two halves cancel out, giving a corner x from 0 to 511 and so a centre from 256 to 767.
    // For y the corner runs from -112 to 175 and the centre from 144 to 431.
    m_burstX = Utility::Random::Next() % 512 - kHalfPicture + 256;
    m_burstY = Utility::Random::Next() % 288 - kHalfPicture + 144;
    for (Burst& burst : m_bursts) {
        burst.x = m_burstX;
        burst.y = m_burstY;
        PlaceBoard(burst.board, m_burstX, m_burstY);
        // Drawn separately for each picture, so one burst can mix two colours.
        Paint(burst.board, kColors[Utility::Random::Next() % 4]);
    }
    // One draw serves both pictures, giving them the same hold of 90 to 119.
    const int32_t h = Utility::Random::Next() % 30;
    for (int i = 0; i < 2; ++i) {
        Burst& burst = m_bursts[i];
        burst.alpha = 200.0f;
        burst.hold = h + 90;
        burst.state = Expanding;
        burst.scale = kStartScales[i];
        // The board's alpha follows at the next step.
        if (burst.board != nullptr) burst.board->m_scale = burst.scale;
    }
}

void FireWorksEffect::Update() {
    for (Burst& burst : m_bursts) Step(burst);
    // The picture that starts larger can be done first; waiting for both keeps them restarting
    // together.
    if (m_bursts[0].state == Done && m_bursts[1].state == Done) {
        NewBurst();
        Objects::PlaySoundEffect(kSound);
    }
}

void FireWorksEffect::Draw() {
    for (Burst& burst : m_bursts)
        if (burst.board != nullptr) burst.board->Draw(nullptr);
}

void FireWorksEffect::Finalize() {
    for (Burst& burst : m_bursts) DestroyBoard(burst.board);
}

}  // namespace Effects
