/*
 * Holds five effects that reach the screen in different ways. Three of them only fill a step list
 * and leave the rest to SpriteStepEffect. The double slash owns two AttackSlashEffect objects,
 * forwards each call to them and starts the second by the clock rather than by frames. The thunder
 * drives four boards directly from phase counters and goes on flashing until its owner removes it.
 */
#include "engine/effects/strikes/SwordStrikeEffects.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/debug/Log.h"
#include "engine/effects/EffectRegistrar.h"
#include "engine/effects/sprites/BoardOpacity.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/media/drawing/TextureBoardManager.h"
#include "engine/objects/ImageResources.h"
#include "engine/objects/Layer.h"
#include "engine/objects/ObjectManager.h"
#include "engine/platform/Clock.h"

namespace Effects {
namespace {

const EffectRegistration<SlashEffect> kSlash("刀");
const EffectRegistration<DoubleAttackSlashEffect> kDoubleSlash("二連斬撃");
const EffectRegistration<IronGrilleEffect> kGrille("鉄格子");
const EffectRegistration<ThunderEffect> kThunder("雷");
const EffectRegistration<ThunderForPositionEffect> kStrike("電撃");

constexpr char kStrikeFolder[] = "Effect\\電撃\\";
constexpr char kStrikePattern[] = "sunder%02d.png";
constexpr char kThunderPattern[] = "Effect\\雷\\lightning%02d.png";

// The anchor of the layer a position names, or (0, 0) for a name that is no layer.
Input::Point LayerAnchor(const std::string& position) {
    // The index must lie within the layers before GetLayerPosition is asked for it.
    const int layer = Objects::ObjectManager::LayerIndexFromName(position);
    if (layer < 0 || layer >= Objects::kLayerCount) return {0, 0};
    return Objects::ObjectManager::GetLayerPosition(layer);
}

std::string Numbered(const char* pattern, int number) {
    // The pattern must contain exactly one int conversion; with %02d, 1 gives "01" and 21 gives
    // "21". A name longer than 63 characters would be cut off.
    char name[64];
    std::snprintf(name, sizeof name, pattern, number);
    return name;
}

// There is no end opacity in the row because Initialize passes 255 for each of them.
struct GrilleRow {
    int x;
    float scaleStart;
    float scaleEnd;
    uint8_t alphaStart;
    int32_t delay;
    int32_t duration;
};

// Shrinking from 110 % while fading in, holding, a rattle right, left, right, then standing for good.
constexpr GrilleRow kGrilleRows[] = {
    {0, 1.1f, 1.0f, 0, 0, 5},    {0, 1.0f, 1.0f, 255, 5, 3},  {5, 1.0f, 1.0f, 255, 8, 1},
    {-5, 1.0f, 1.0f, 255, 9, 1}, {5, 1.0f, 1.0f, 255, 10, 1}, {0, 1.0f, 1.0f, 255, 11, -1},
};

}  // namespace

void SlashEffect::Initialize() {
    const std::string side = GetArgument().empty() ? std::string("右") : GetArgument();
    SpriteStepList& list = m_stepLists.emplace_back();
    list.blendMode = Drawing::kBlendAdd;
    // Set before the steps are added, as the mirror is applied at that moment. Text other than "左"
    // leaves the picture unmirrored.
    list.flipVertical = side == "左" ? 1 : 0;
    const int x = LayerAnchor(GetPosition()).x - 256;
    const std::string picture = PicturePath("Effect/刀/", "EffectSword03.png");
    // One picture in three consecutive steps: it rises by 50 a frame to 250, holds for 2 frames,
    // then falls to 0 over 6. It is drawn on 13 frames.
    const struct {
        uint8_t from;
        uint8_t to;
        int32_t delay;
        int32_t duration;
    } rows[] = {{0, 250, 0, 5}, {250, 250, 5, 2}, {250, 0, 7, 6}};
    for (const auto& row : rows) {
        if (CannotShow()) break;
        Add(list, std::make_unique<SpriteStep>(picture, x, 70, 1.0f, 1.0f, 0.0f, 0.0f, row.from, row.to,
                                               row.delay, row.duration));
    }
}

void IronGrilleEffect::Initialize() {
    SpriteStepList& list = m_stepLists.emplace_back();
    const std::string picture = PicturePath("Effect/鉄格子/", "tetugousi.png");
    // The last row has duration -1 and never finishes, so the grille stays until its owner removes
    // it. Its start and end values are equal, which keeps it still.
    for (const GrilleRow& row : kGrilleRows) {
        if (CannotShow()) break;
        Add(list, std::make_unique<SpriteStep>(picture, row.x, 0, row.scaleStart, row.scaleEnd, 0.0f, 0.0f,
                                               row.alphaStart, 255, row.delay, row.duration));
    }
}

void ThunderForPositionEffect::Initialize() {
    SpriteStepList& list = m_stepLists.emplace_back();
    const Input::Point anchor = LayerAnchor(GetPosition());
    // The pictures follow one another every 3 frames: the first has delay 0 and the twenty-first
    // delay 60, so the run is 63 frames long. Unlike the slashes, y comes from the anchor too.
    for (int i = 1; i <= 21 && !CannotShow(); ++i)
        Add(list, std::make_unique<SpriteStep>(PicturePath(kStrikeFolder, Numbered(kStrikePattern, i)),
                                               anchor.x - 256, anchor.y, 1.0f, 1.0f, 0.0f, 0.0f, 255, 255,
                                               3 * (i - 1), 3));
}

void DoubleAttackSlashEffect::Initialize() {
    // The strokes report under this effect's name; they are never placed in a layer of their own.
    for (AttackSlashEffect* slash : {&m_first, &m_second}) {
        slash->m_name = m_name;
        slash->m_position = GetPosition();
        slash->m_pOwnerScene = nullptr;
    }
    // The strokes read these as degrees in their own Initialize, so they must be set before it
    // runs.
    m_first.m_argument = "50";
    m_second.m_argument = "130";
    m_first.Initialize();
    // A first stroke that cannot show has said so; the second would only say it again.
    m_cannotShow = m_first.IsFinished() != 0;
    if (!m_cannotShow) m_second.Initialize();
    // Taken after the pictures are loaded, so loading time does not shorten the gap between the
    // strokes.
    m_startTime = Platform::Clock::Now();
}

bool DoubleAttackSlashEffect::SecondStarted() const {
    // The unsigned difference stays right when a 32-bit clock count wraps: a start of 4294967290
    // and a current count of 10 give 16.
    return static_cast<uint32_t>(Platform::Clock::Now() - m_startTime) >= kSecondDelay;
}

void DoubleAttackSlashEffect::Update() {
    if (m_cannotShow) return;
    m_first.Update();
    if (SecondStarted()) m_second.Update();
}

void DoubleAttackSlashEffect::Draw() {
    if (m_cannotShow) return;
    m_first.Draw();
    // If the delay runs out between Update and Draw, the second stroke's steps are still waiting
    // and nothing of it is drawn yet.
    if (SecondStarted()) m_second.Draw();
}

int DoubleAttackSlashEffect::IsFinished() {
    if (m_cannotShow) return 1;
    // The second stroke's steps stay waiting until it is started, so the effect cannot end in the
    // gap after the first one.
    return m_first.IsFinished() != 0 && m_second.IsFinished() != 0 ? 1 : 0;
}

void DoubleAttackSlashEffect::Finalize() {
    m_first.Finalize();
    m_second.Finalize();
}

int DoubleAttackSlashEffect::GetLayer() {
    return Objects::Layers::EffectUpper;
}

ThunderEffect::~ThunderEffect() {
    for (ThunderBoard& thunder : m_boards) DestroyBoard(thunder.board);
}

void ThunderEffect::Initialize() {
    int missing = 0;
    std::string firstMissing;
    for (int k = 0; k < 4; ++k) {
        ThunderBoard& thunder = m_boards[static_cast<size_t>(k)];
        const std::string path = Objects::TextureFolder() + Numbered(kThunderPattern, k + 1);
        if (Drawing::TextureBoardManager::instance != nullptr)
            thunder.board = Drawing::TextureBoardManager::instance->CreateBoardFromImage(path);
        // Negative phases stagger the boards: the second starts its first flash 180 updates in,
        // the third 360 and the fourth 540.
        thunder.phase = -180 * k;
        if (thunder.board == nullptr) {
            // Only the first missing path is kept, so that one log line covers them all.
            if (missing++ == 0) firstMissing = path;
            continue;
        }
        SetOpacity(thunder.board, 0);
        thunder.board->m_x = 256;
        thunder.board->m_y = 0;
    }
    // A missing picture leaves its board out; without any there is nothing to show.
    m_cannotShow = missing == 4;
    if (missing > 0)
        Debug::Log("<effect>%s: %d of 4 pictures not found%s: %s", m_name.c_str(), missing,
                   m_cannotShow ? ", nothing shown" : "", firstMissing.c_str());
}

int ThunderEffect::FlashAlpha(int32_t phaseInFlash) {
    // A half sine over 0 to 180: phase 3 gives 13, 30 gives 127 and 90 gives 255. The clamp
    // catches a value that rounding pushes just outside the range at either end.
    const float value = std::sin(static_cast<float>(180 - phaseInFlash) * 0.017453292f) * 255.0f;
    return static_cast<int>(std::clamp(value, 0.0f, 255.0f));
}

void ThunderEffect::Update() {
    for (ThunderBoard& thunder : m_boards) {
        thunder.phase += 1;
        // The remainder of a negative number is negative in C++ and would pass the second test, so
        // waiting boards need the first. In the second half of each 360 the opacity is left as it
        // was.
        if (thunder.phase < 0 || thunder.phase % 360 > 180 || thunder.board == nullptr) continue;
        int32_t b = thunder.phase % 180;
        // The flash rises three times as fast as it falls.
        if (b < 90) {
            // Together with the step above this makes 3 per update, so the first board reaches
            // full brightness at phase 90 on its 30th update and then falls by 1 per update.
            thunder.phase += 2;
            b = thunder.phase % 180;
        }
        SetOpacity(thunder.board, FlashAlpha(b));
    }
}

void ThunderEffect::Draw() {
    for (ThunderBoard& thunder : m_boards)
        if (thunder.board != nullptr) thunder.board->Draw(nullptr);
}

int ThunderEffect::IsFinished() {
    // With at least one picture loaded this stays 0, so the effect does not end by itself.
    return m_cannotShow ? 1 : 0;
}

void ThunderEffect::Finalize() {
    for (ThunderBoard& thunder : m_boards) DestroyBoard(thunder.board);
}

int ThunderEffect::GetLayer() {
    return Objects::Layers::EffectUpper;
}

}  // namespace Effects
