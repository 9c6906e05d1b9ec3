/*
 * Builds short effects from randomly placed sprites and plays a sound once all is set up. The two
 * rise effects own their sprites and step them in Update through a state and a counter on each
 * one; the icon effect also drives a board through states of its own. If a load fails there, the
 * members stay empty, which reads as finished at once. The two affection effects have no frame
 * code here: Initialize fills m_stepLists and leaves the playing to SpriteStepEffect.
 */
#include "engine/effects/affection/AffectionEffects.h"

#include <cmath>

#include "engine/core/debug/Log.h"
#include "engine/core/utility/Random.h"
#include "engine/effects/EffectRegistrar.h"
#include "engine/effects/sprites/BoardOpacity.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/media/drawing/TextureBoardManager.h"
#include "engine/media/drawing/Vertex.h"
#include "engine/objects/ImageResources.h"
#include "engine/objects/Layer.h"
#include "engine/objects/SoundEffect.h"
#include "engine/objects/StopMotionAnimation.h"
#include "engine/platform/Clock.h"

namespace Effects {
namespace {

const EffectRegistration<CharaUpEffect> kCharaUp("キャラ上昇");
const EffectRegistration<CharaUpIconEffect> kCharaUpIcon("キャラ上昇アイコン");
const EffectRegistration<LoveLittleBitUpEffect> kLittleBitUp("好感度ちょっと上昇");
const EffectRegistration<LoveUpEffect> kLoveUp("好感度上昇");

constexpr char kSparkle[] = "LoveUp01";
constexpr char kRiseSound[] = "S_se_007b";
constexpr char kLoveSound[] = "S_se_005";
constexpr char kIconFolder[] = "Effect\\キャラ上昇\\";
constexpr char kLoveFolder[] = "Effect/好感度上昇/";
constexpr char kFluff[] = "watage_bara_02.png";
// One degree in radians; random numbers of degrees are multiplied by it to give angles.
constexpr float kDegree = 0.0174532924f;

// The fountain uses only Moving and Done. The trail goes through Waiting, Showing and Hidden, in
// that order.
enum SparkleState : int32_t { Moving = 0, Showing = 1, Waiting = 2, Done = 3, Hidden = 4 };

int R() {
    return Utility::Random::Next();
}

// A sparkle of the "LoveUp01" sheet, or null (reported under the effect's name) when it cannot be read.
std::unique_ptr<Objects::StopMotionAnimation> Sparkle(const std::string& effect) {
    auto sparkle = std::make_unique<Objects::StopMotionAnimation>();
    sparkle->Initialize();
    if (sparkle->Load(kSparkle) != 1) {
        Debug::Log("<effect>%s: animation not found, nothing shown: %s", effect.c_str(), kSparkle);
        return nullptr;
    }
    return sparkle;
}

// Stamps the clock when the sprite begins, not when it was loaded; a trail sparkle can wait 54
// updates in between.
void StartPlaying(Objects::StopMotionAnimation& sparkle) {
    sparkle.m_mode = 1;
    sparkle.m_frameIndex = 0;
    sparkle.m_lastTick = Platform::Clock::Now();
}

void ReleaseAll(std::vector<std::unique_ptr<Objects::StopMotionAnimation>>& sprites) {
    for (std::unique_ptr<Objects::StopMotionAnimation>& sprite : sprites) sprite->Finalize();
    sprites.clear();
}

struct Key {
    const char* name;
    const char* file;
};

// Names are compared byte for byte, so this text must be encoded as the scripts' text is. The
// first entry is also the fallback of IconFile, so its place matters.
constexpr Key kIcons[] = {
    {"蒼真", "CharaUpIcon_01.png"},   {"陽太", "CharaUpIcon_02.png"},     {"朔", "CharaUpIcon_03.png"},
    {"玲央", "CharaUpIcon_04.png"},   {"ミカエル", "CharaUpIcon_05.png"}, {"湊", "CharaUpIcon_06.png"},
    {"ノエル", "CharaUpIcon_07.png"}, {"晃", "CharaUpIcon_08.png"},       {"宗之助", "CharaUpIcon_09.png"},
};

constexpr Key kLovePictures[] = {
    {"颯太", "koukan_up_ch13.png"}, {"律", "koukan_up_ch14.png"}, {"柊", "koukan_up_ch15.png"},
    {"奏", "koukan_up_ch16.png"},   {"樹", "koukan_up_ch17.png"}, {"紫苑", "koukan_up_ch18.png"},
};

}  // namespace

// --- キャラ上昇 ---

CharaUpEffect::CharaUpEffect() = default;

CharaUpEffect::~CharaUpEffect() {
    ReleaseAll(m_sprites);
}

// Makes all twenty sprites or none: the first failure releases those before it, and with the list
// empty IsFinished returns 1. The sound comes last, so a failed start is silent.
void CharaUpEffect::Initialize() {
    if (GetPosition().empty()) return;
    const int anchorX = LayerAnchorX(GetPosition());
    for (int i = 0; i < 20; ++i) {
        std::unique_ptr<Objects::StopMotionAnimation> sprite = Sparkle(m_name);
        if (sprite == nullptr) {
            ReleaseAll(m_sprites);
            return;
        }
        // The integer division comes before the cast, so the sideways speed is 0 or 1 and never a
        // fraction: 17 / 10 gives 1.
        sprite->m_velocityX = static_cast<float>((R() % 20) / 10);
        sprite->m_velocityY = -static_cast<float>(R() % 8);
        // Draws of 0 to 6 all end as -6 and only 7 gives -7, so a sprite starts at one of two
        // speeds.
        if (sprite->m_velocityY > -6.0f) sprite->m_velocityY = -6.0f;
        const int d = R() % 200 - 100;
        sprite->m_effectX = anchorX + d;
        sprite->m_effectY = R() % 100 + 166;
        if (d < 0) sprite->m_velocityX = -sprite->m_velocityX;
        sprite->m_opacity = 255.0f;
        SetOpacity(sprite->m_pBoard, 255);
        sprite->m_counter = 60;
        sprite->m_effectState = Moving;
        sprite->m_pBoard->m_x = sprite->m_effectX;
        sprite->m_pBoard->m_y = sprite->m_effectY;
        sprite->m_pBoard->m_scale = 0.8f;
        StartPlaying(*sprite);
        m_sprites.push_back(std::move(sprite));
    }
    Objects::PlaySoundEffect(kRiseSound);
}

// The counters all start at 60 and drop together, so the 61st update takes them to -1 and ends
// every sprite at once. `state` is read before that change, so a sprite still moves on its last
// update.
void CharaUpEffect::Update() {
    for (std::unique_ptr<Objects::StopMotionAnimation>& sprite : m_sprites) {
        const int32_t state = sprite->m_effectState;
        sprite->m_counter -= 1;
        if (sprite->m_counter < 0) sprite->m_effectState = Done;
        if (state == Moving) {
            sprite->m_effectX =
                static_cast<int32_t>(static_cast<float>(sprite->m_effectX) + sprite->m_velocityX);
            // The position is cut to a whole number each time, which favours the rise: 150 - 0.2
            // becomes 149, while 150 + 0.8 stays 150. A fall shows only once the speed reaches 1.
            sprite->m_effectY =
                static_cast<int32_t>(static_cast<float>(sprite->m_effectY) + sprite->m_velocityY);
            // Gravity: a start at -6 turns into a fall after about 30 updates, half the sprite's
            // life.
            sprite->m_velocityY += 0.2f;
            sprite->m_pBoard->m_x = sprite->m_effectX - 32;
            sprite->m_pBoard->m_y = sprite->m_effectY - 32;
        }
        sprite->Update();
    }
}

void CharaUpEffect::Draw() {
    for (std::unique_ptr<Objects::StopMotionAnimation>& sprite : m_sprites) sprite->Draw(nullptr);
}

int CharaUpEffect::IsFinished() {
    for (const std::unique_ptr<Objects::StopMotionAnimation>& sprite : m_sprites)
        if (sprite->m_effectState != Done) return 0;
    return 1;
}

void CharaUpEffect::Finalize() {
    ReleaseAll(m_sprites);
}

int CharaUpEffect::GetLayer() {
    return Objects::Layers::EffectUpper;
}

// --- キャラ上昇アイコン ---

CharaUpIconEffect::CharaUpIconEffect() = default;

CharaUpIconEffect::~CharaUpIconEffect() {
    ReleaseAll(m_sprites);
    if (m_icon != nullptr) DestroyBoard(m_icon->board);
}

float CharaUpIconEffect::IconHeight(const std::string& position) {
    if (position.empty() || position == "上") return 180.0f;
    if (position == "中") return 244.0f;
    if (position == "下") return 308.0f;
    return 64.0f;
}

std::string CharaUpIconEffect::IconFile(const std::string& character) {
    const std::string key = character.empty() ? std::string("蒼真") : character;
    for (const Key& icon : kIcons)
        if (key == icon.name) return icon.file;
    return kIcons[0].file;
}

// Builds everything in locals and hands it to the members only when complete. A sparkle that fails
// takes the board and the earlier sparkles with it, and m_icon stays null, which Update, Draw and
// IsFinished take as nothing to show.
void CharaUpIconEffect::Initialize() {
    const float iconY = IconHeight(GetPosition());
    const std::string path = Objects::TextureFolder() + kIconFolder + IconFile(GetArgument());
    Drawing::TextureBoard* board =
        Drawing::TextureBoardManager::instance != nullptr
            ? Drawing::TextureBoardManager::instance->CreateBoardWithImage(196, 80, path)
            : nullptr;
    if (board == nullptr) {
        Debug::Log("<effect>%s: picture not found, nothing shown: %s", m_name.c_str(), path.c_str());
        return;
    }
    std::vector<std::unique_ptr<Objects::StopMotionAnimation>> sparkles;
    for (int i = 0; i < 10; ++i) {
        std::unique_ptr<Objects::StopMotionAnimation> sparkle = Sparkle(m_name);
        if (sparkle == nullptr) {
            ReleaseAll(sparkles);
            DestroyBoard(board);
            return;
        }
        sparkle->m_velocityX = 0.0f;
        sparkle->m_velocityY = -1.0f;
        sparkle->m_effectX = 1056 - 16 * i;
        sparkle->m_effectY = static_cast<int32_t>(iconY + 8.0f);
        sparkle->m_opacity = 0.0f;
        SetOpacity(sparkle->m_pBoard, 0);
        // The wait runs out on update 1 for sparkle 0, on 6 for sparkle 1 and on 54 for sparkle 9,
        // so the trail lights up from right to left.
        sparkle->m_counter = 6 * i;
        sparkle->m_effectState = Waiting;
        sparkle->m_pBoard->m_x = sparkle->m_effectX;
        sparkle->m_pBoard->m_y = sparkle->m_effectY;
        sparkle->m_pBoard->m_scale = 0.8f;
        sparkles.push_back(std::move(sparkle));
    }
    m_icon = std::make_unique<Icon>();
    m_icon->board = board;
    m_icon->x = 1024;
    m_icon->y = static_cast<int32_t>(iconY);
    board->m_x = m_icon->x;
    board->m_y = m_icon->y;
    board->m_scale = 1.0f;
    SetOpacity(board, 255);
    m_sprites = std::move(sparkles);
    Objects::PlaySoundEffect(kRiseSound);
}

// A sparkle that is hidden or still waiting returns before the placement and before the
// animation's own Update, so its frames do not advance.
void CharaUpIconEffect::UpdateSparkle(Objects::StopMotionAnimation& sparkle) {
    switch (sparkle.m_effectState) {
        case Waiting:
            sparkle.m_counter -= 1;
            if (sparkle.m_counter > 0) return;
            StartPlaying(sparkle);
            SetOpacity(sparkle.m_pBoard, 255);
            sparkle.m_counter = 60;
            sparkle.m_effectState = Showing;
            break;
        case Showing:
            sparkle.m_effectY =
                static_cast<int32_t>(static_cast<float>(sparkle.m_effectY) + sparkle.m_velocityY);
            // The counter drops twice in an update, so 60 lasts 30 updates and the 31st hides the
            // sparkle. Sparkle 9 starts on update 54 and is hidden on 85, well before the icon is
            // done.
            sparkle.m_counter -= 1;
            if (sparkle.m_counter < 0) {
                SetOpacity(sparkle.m_pBoard, 0);
                sparkle.m_effectState = Hidden;
                return;
            }
            sparkle.m_counter -= 1;
            break;
        default:
            return;
    }
    // Placed by half the icon's size, not the sparkle's, as the trail has always stood.
    sparkle.m_pBoard->m_x = sparkle.m_effectX - 98;
    sparkle.m_pBoard->m_y = sparkle.m_effectY - 40;
    sparkle.Update();
}

void CharaUpIconEffect::Update() {
    for (std::unique_ptr<Objects::StopMotionAnimation>& sparkle : m_sprites) UpdateSparkle(*sparkle);
    if (m_icon == nullptr) return;
    Icon& icon = *m_icon;
    // These states alone time the effect: 25 updates of sliding, 61 of holding (60 to use up
    // `hold`, one to change state) and 26 of fading make 112.
    switch (icon.state) {
        case 0:
            icon.x = static_cast<int32_t>(static_cast<float>(icon.x) + icon.velocityX);
            // From 1024 in steps of 4, the icon first falls below 926 on update 25, at 924.
            if (icon.x < 926) icon.state = 2;
            icon.board->m_x = icon.x - 98;
            icon.board->m_y = icon.y - 40;
            break;
        case 2:
            if (icon.hold > 0)
                icon.hold -= 1;
            else
                icon.state = 3;
            break;
        case 3:
            // Twenty-five updates take 255 down to 5; the next one sets 0 instead of going
            // negative.
            if (icon.opacity > 10.0f) {
                icon.opacity -= 10.0f;
            } else {
                icon.opacity = 0.0f;
                icon.state = 4;
            }
            SetOpacity(icon.board, static_cast<int>(icon.opacity));
            break;
        default:
            break;
    }
}

void CharaUpIconEffect::Draw() {
    if (m_icon == nullptr) return;
    m_icon->board->Draw(nullptr);
    for (std::unique_ptr<Objects::StopMotionAnimation>& sparkle : m_sprites) sparkle->Draw(nullptr);
}

int CharaUpIconEffect::IsFinished() {
    return m_icon == nullptr || m_icon->state == 4 ? 1 : 0;
}

void CharaUpIconEffect::Finalize() {
    ReleaseAll(m_sprites);
    // The board is a plain pointer that resetting m_icon would not destroy, so it goes first. The
    // null m_icon then keeps the destructor from destroying it again.
    if (m_icon != nullptr) DestroyBoard(m_icon->board);
    m_icon.reset();
}

int CharaUpIconEffect::GetLayer() {
    return Objects::Layers::EffectUpper;
}

// --- 好感度ちょっと上昇, 好感度上昇 ---

std::string LoveUpBaseEffect::PictureFile(const std::string& character) {
    // Only an empty argument falls back to the first picture. An unlisted name gives an empty
    // string, on which Initialize stops.
    const std::string key = character.empty() ? std::string("颯太") : character;
    for (const Key& picture : kLovePictures)
        if (key == picture.name) return picture.file;
    return {};
}

// Each pass fills one step list, with its random values drawn in separate statements so that the
// order of the draws is fixed. Both loops stop once CannotShow() is true, and the sound is then
// left out too.
void LoveUpBaseEffect::Initialize() {
    const std::string file = PictureFile(GetArgument());
    if (file.empty()) {
        Debug::Log("<effect>%s: no picture for this character, nothing shown: %s", m_name.c_str(),
                   GetArgument().c_str());
        return;
    }
    const int anchorX = LayerAnchorX(GetPosition());
    const std::string picture = PicturePath(kLoveFolder, file);
    for (int i = 0; i < m_pictures && !CannotShow(); ++i) {
        const float angle = static_cast<float>(R() % 360) * kDegree;
        const float angleStep = static_cast<float>(((R() % 20) / 10.0 - 1.0) * kDegree);
        const float scale = static_cast<float>((R() % 10 + 20) / 100.0);
        const float vy = static_cast<float>((-10 - R() % 10) / 10.0);
        const int delay = R() % 90;
        // The first m_picturesLeft pictures stand 200 to 71 left of the anchor and the rest 20 to
        // 149 right of it, which keeps the middle free.
        const int x = anchorX + R() % 130 + (i < m_picturesLeft ? -200 : 20);
        // The start is lowered by the way `vy` covers in `delay` steps: 60 at -1.5 adds 90, so a
        // late picture starts further down.
        const int y = static_cast<int>(static_cast<float>(R() % 300 + 156) + std::fabs(delay * vy));
        SpriteStepList& list = m_stepLists.emplace_back();
        list.blendMode = Drawing::kBlendAlpha;
        list.moveY = vy;
        Add(list,
            std::make_unique<SpriteStep>(picture, x, y, scale, scale, angle, angleStep, 240, 0, delay, 160));
    }
    const std::string fluff = PicturePath(kLoveFolder, kFluff);
    for (int i = 0; i < m_fluffs && !CannotShow(); ++i) {
        const float angle = static_cast<float>(R() % 360) * kDegree;
        const float angleStep = static_cast<float>(((R() % 20) / 10.0 - 1.0) * kDegree);
        const float s = static_cast<float>((R() % 10 + 50) / 100.0);
        const float vy = static_cast<float>((-10 - R() % 10) / 10.0);
        const int d = R() % 90;
        // Unlike the pictures, the fluff leaves no gap: the left share ends at -31 and the right
        // one begins at -30.
        const int x = anchorX + R() % 170 + (i < m_fluffsLeft ? -200 : -30);
        const int y = static_cast<int>(static_cast<float>(R() % 300 + 188) + std::fabs(d * vy));
        SpriteStepList& list = m_stepLists.emplace_back();
        list.blendMode = Drawing::kBlendAdd;
        list.moveY = vy;
        auto glow = std::make_unique<SpriteStep>(fluff, x, y, s, s, angle, angleStep, 250, 0, d, 120);
        // Done before the move below hands `glow` over. Only this first step of the three gets the
        // corner colours.
        if (glow->board != nullptr)
            glow->board->SetCornerColors(0xFFFAFAB4u, 0xFFFAFAB4u, 0xFFFAFAB4u, 0xFFFAFAB4u, 0);
        Add(list, std::move(glow));
        if (CannotShow()) break;
        // Two more steps at the same place and angle pulse with the first: one grows by 0.2 and
        // brightens from d + 10 for 30, the other shrinks and fades from d + 40, exactly where
        // that ends.
        Add(list,
            std::make_unique<SpriteStep>(fluff, x, y, s, s + 0.2f, angle, angleStep, 0, 250, d + 10, 30));
        Add(list,
            std::make_unique<SpriteStep>(fluff, x, y, s + 0.2f, s, angle, angleStep, 250, 0, d + 40, 40));
    }
    if (CannotShow()) return;
    Objects::PlaySoundEffect(kLoveSound);
}

}  // namespace Effects
