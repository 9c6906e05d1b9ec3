/*
 * Plays fixed tables of pictures, each with its own delay and duration, and holds the three sword
 * effects built on them. Initialize turns table rows into sprites whose boards start at opacity 0;
 * Update then counts each sprite from state 2 (waiting) to 0 (shown) to 3 (finished). Draw does
 * not look at the state, so opacity alone decides what is seen. A single missing picture blanks
 * the whole effect and makes it count as finished.
 */
#include "engine/effects/sprites/TimedSpriteEffect.h"

#include "engine/core/debug/Log.h"
#include "engine/effects/EffectRegistrar.h"
#include "engine/effects/sprites/BoardOpacity.h"
#include "engine/effects/sprites/SpriteStepEffect.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/media/drawing/TextureBoardManager.h"
#include "engine/objects/Layer.h"

namespace Effects {
namespace {

const EffectRegistration<SwordAttackEffect> kThrust("突き");
const EffectRegistration<SwordCutEffect> kCut("斬戟");
const EffectRegistration<SwordEffect> kSword("剣戟");

constexpr const char* kSwordFolder = "Effect/剣戟/";

// Four thrusts of four pictures, starting 26 frames apart (0, 26, 52, 78). The zan pictures of a
// thrust lie 128 to the left of its tuki pictures.
constexpr SwordRow kThrustRows[] = {
    {"tuki_01.png", 385, 161, 0, 2, 1.0f},  {"tuki_02.png", 385, 161, 2, 4, 1.0f},
    {"zan_03.png", 257, 33, 6, 3, 0.8f},    {"zan_04.png", 257, 33, 9, 2, 1.0f},
    {"tuki_01.png", 125, 300, 26, 2, 1.0f}, {"tuki_02.png", 125, 300, 28, 4, 1.0f},
    {"zan_03.png", -3, 172, 32, 3, 0.8f},   {"zan_04.png", -3, 172, 35, 2, 1.0f},
    {"tuki_01.png", 643, 303, 52, 2, 1.0f}, {"tuki_02.png", 643, 303, 54, 4, 1.0f},
    {"zan_03.png", 515, 175, 58, 3, 0.8f},  {"zan_04.png", 515, 175, 61, 2, 1.0f},
    {"tuki_01.png", 253, 57, 78, 2, 1.0f},  {"tuki_02.png", 253, 57, 80, 4, 1.0f},
    {"zan_03.png", 125, -75, 84, 3, 0.8f},  {"zan_04.png", 125, -75, 87, 2, 1.0f},
};

// A delay equal to the previous delay plus duration makes neighbours overlap by one frame: the
// first picture is shown on updates 1 to 6 and the second from update 6.
constexpr SwordRow kCutRows[] = {
    {"zan3_01.png", 0, 0, 0, 5, 1.0f},
    {"zan3_02.png", 0, 0, 5, 7, 1.0f},
    {"zan3_03.png", 0, 0, 12, 8, 1.2f},
};

// Three strokes starting at 0, 30 and 60, at x 0, 512 and 256. The last picture appears on update
// 71 and is hidden on update 75, which ends the effect.
constexpr SwordRow kSwordRows[] = {
    {"Zan_01.png", 0, 0, 0, 2, 1.0f},    {"Zan_02.png", 0, 0, 2, 5, 1.0f},
    {"Zan_03.png", 0, 0, 7, 3, 1.2f},    {"Zan_04.png", 0, 0, 9, 3, 1.6f},
    {"Zan_07.png", 512, 0, 30, 2, 1.0f}, {"Zan_08.png", 512, 0, 32, 5, 1.0f},
    {"Zan_03.png", 512, 0, 37, 3, 1.2f}, {"Zan_04.png", 512, 0, 40, 3, 1.6f},
    {"Zan_05.png", 256, 0, 60, 2, 1.0f}, {"Zan_06.png", 256, 0, 62, 5, 1.0f},
    {"Zan_03.png", 256, 0, 67, 3, 1.2f}, {"Zan_04.png", 256, 0, 70, 3, 1.6f},
};

}  // namespace

TimedSpriteEffect::~TimedSpriteEffect() {
    for (TimedSprite& sprite : m_sprites) DestroyBoard(sprite.board);
}

TimedSprite& TimedSpriteEffect::AddSprite(const std::string& folder, const char* file, int x, int y,
                                          float scale, int32_t delay, int32_t duration, int blendMode) {
    // The path is built even when nothing will be loaded, since it also serves as the text of the
    // log line.
    const std::string path = SpriteStepEffect::PicturePath(folder, file);
    // After one picture is missing the effect shows nothing: the others are not even read.
    Drawing::TextureBoard* board = Drawing::TextureBoardManager::instance != nullptr && !m_cannotShow
                                       ? Drawing::TextureBoardManager::instance->CreateBoardFromImage(path)
                                       : nullptr;
    return AddSpriteWithBoard(board, path, x, y, scale, delay, duration, blendMode);
}

TimedSprite& TimedSpriteEffect::AddSpriteWithBoard(Drawing::TextureBoard* board, const std::string& what,
                                                   int x, int y, float scale, int32_t delay, int32_t duration,
                                                   int blendMode) {
    // The flag is set together with the first message, so later null boards add no further lines.
    if (board == nullptr && !m_cannotShow) {
        Debug::Log("<effect>%s: picture not found, nothing shown: %s", m_name.c_str(), what.c_str());
        m_cannotShow = true;
    }
    if (board != nullptr) {
        board->m_x = x;
        board->m_y = y;
        board->m_scale = scale;
        board->m_blendMode = blendMode;
        // Draw also draws waiting sprites, so without this the picture would be visible before its
        // delay is over.
        SetOpacity(board, 0);
    }
    // The returned reference points into the vector and is valid only until the next sprite is
    // added.
    TimedSprite& sprite = m_sprites.emplace_back();
    sprite.board = board;
    sprite.x = x;
    sprite.y = y;
    sprite.scale = scale;
    sprite.delay = delay;
    sprite.duration = duration;
    return sprite;
}

void TimedSpriteEffect::Finalize() {
    for (TimedSprite& sprite : m_sprites) DestroyBoard(sprite.board);
    m_sprites.clear();
}

void TimedSpriteEffect::Draw() {
    if (m_cannotShow) return;
    for (TimedSprite& sprite : m_sprites)
        if (sprite.board != nullptr) sprite.board->Draw(nullptr);
}

int TimedSpriteEffect::IsFinished() {
    if (m_cannotShow) return 1;
    for (const TimedSprite& sprite : m_sprites)
        if (sprite.state != kFinished) return 0;
    return 1;
}

int TimedSpriteEffect::GetLayer() {
    return Objects::Layers::EffectUpper;
}

void SwordTableEffect::AddRowsFrom(const SwordRow* rows, size_t count, int shiftX, int opacity) {
    // One opacity serves the whole effect and is read when a sprite is shown, so a later call with
    // another value would also change rows already added.
    m_shownOpacity = opacity;
    for (size_t i = 0; i < count; ++i)
        AddSprite(kSwordFolder, rows[i].file, rows[i].x + shiftX, rows[i].y, rows[i].scale, rows[i].delay,
                  rows[i].duration, Drawing::kBlendAdd);
}

bool TimedSpriteEffect::CountDelay(TimedSprite& sprite, int32_t shownState, int opacity) {
    // With delay 2 the first two updates count down and the third shows the sprite; with delay 0
    // the first update does.
    if (sprite.delay >= 1) {
        --sprite.delay;
        return false;
    }
    sprite.state = shownState;
    SetOpacity(sprite.board, opacity);
    return true;
}

void TimedSpriteEffect::CountDuration(TimedSprite& sprite) {
    // The update that shows the sprite does not count here. With duration 5, five more updates
    // count down and the next one hides it, which makes six frames.
    if (sprite.duration >= 1) {
        --sprite.duration;
        return;
    }
    sprite.state = kFinished;
    SetOpacity(sprite.board, 0);
}

// One change of state per update: a sprite is shown on duration + 1 frames.
void SwordTableEffect::Update() {
    for (TimedSprite& sprite : m_sprites) {
        if (sprite.state == 2)
            CountDelay(sprite, 0, m_shownOpacity);
        else if (sprite.state == 0)
            CountDuration(sprite);
    }
}

void SwordAttackEffect::Initialize() {
    AddRows(kThrustRows, 0, 100);
}

void SwordCutEffect::Initialize() {
    // The shift moves the picture 512 left of the layer's anchor: anchor 512 gives x 0, and a name
    // that is no layer gives -512.
    AddRows(kCutRows, LayerAnchorX(GetPosition()) - 512, 128);
}

void SwordEffect::Initialize() {
    AddRows(kSwordRows, 0, 128);
}

}  // namespace Effects
