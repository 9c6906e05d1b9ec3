/*
 * Implements four effects that lay one board over the scene and animate only its opacity. Each
 * creates its board in Initialize, sets the opacity in Update, and destroys the board in Finalize
 * or the destructor. The white and the coloured flash share FlashCurve and MakeScreenColorBoard.
 * The red blink loops through three phases, while the character glow follows an
 * IncrementCalculator curve and is cut to the figure's shape. A board may be null when its picture
 * or a manager is not available, so drawing checks for it.
 */
#include "engine/effects/flashes/FlashEffects.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "engine/core/debug/Log.h"
#include "engine/effects/EffectRegistrar.h"
#include "engine/effects/sprites/BoardOpacity.h"
#include "engine/effects/sprites/SpriteStepEffect.h"
#include "engine/media/drawing/DirectXGraphics.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/media/drawing/TextureBoardManager.h"
#include "engine/objects/Character.h"
#include "engine/objects/ObjectManager.h"
#include "engine/platform/GpuTexture.h"

namespace Effects {
namespace {

const EffectRegistration<WhiteFlashEffect> kWhiteFlash("画面フラッシュ白");
const EffectRegistration<ColorFlashEffect> kColorFlash("画面色フラッシュ");
const EffectRegistration<RedBlinkEffect> kRedBlink("赤く点滅");
const EffectRegistration<CharacterFlashEffect> kCharacterFlash("キャラ光る");

constexpr uint32_t kWhite = 0xFFFFFFFFu;

}  // namespace

void FlashCurve::Step() {
    if (m_phase == 0) {
        // The limit 176 is 255 - 80 + 1, so adding 80 never exceeds 255: 160 still goes to 240,
        // and 240 jumps to 255 and turns the phase.
        if (m_alpha < 176) {
            m_alpha += 80;
        } else {
            m_alpha = 255;
            m_phase = 1;
        }
    } else if (m_phase == 1) {
        // An alpha of exactly 80 or less drops straight to 0, so it cannot go negative: 95 gives
        // 15, and 15 gives 0 and ends the curve in the same step.
        if (m_alpha > 80) {
            m_alpha -= 80;
        } else {
            m_alpha = 0;
            m_phase = 2;
        }
    }
}

Drawing::TextureBoard* MakeScreenColorBoard(uint32_t argb, int alpha) {
    Drawing::TextureBoardManager* boards = Drawing::TextureBoardManager::instance;
    Drawing::DirectXGraphics* graphics = Drawing::DirectXGraphics::instance;
    if (boards == nullptr || graphics == nullptr) return nullptr;
    Drawing::TextureBoard* board = boards->CreateBoard(graphics->m_gameWidth, graphics->m_gameHeight, 0);
    if (board == nullptr) return nullptr;
    // The callers' colours carry a full alpha byte, so the opacity is applied after them;
    // otherwise the board would start out opaque.
    board->SetCornerColors(argb, argb, argb, argb, 0);
    SetOpacity(board, alpha);
    return board;
}

// --- 画面フラッシュ白 ---

WhiteFlashEffect::~WhiteFlashEffect() {
    DestroyBoard(m_pBoard);
}

void WhiteFlashEffect::Initialize() {
    // Starting from a fresh curve lets the effect run again after a second Initialize.
    m_curve = {};
    m_pBoard = MakeScreenColorBoard(kWhite, 0);
}

void WhiteFlashEffect::Update() {
    // Step comes before the opacity is set, so the first update already shows 80, and the eighth
    // sets 0 as the effect becomes finished.
    m_curve.Step();
    SetOpacity(m_pBoard, m_curve.m_alpha);
}

void WhiteFlashEffect::Draw() {
    if (m_pBoard != nullptr) m_pBoard->Draw(nullptr);
}

void WhiteFlashEffect::Finalize() {
    DestroyBoard(m_pBoard);
}

// --- 画面色フラッシュ ---

ColorFlashEffect::~ColorFlashEffect() {
    DestroyBoard(m_pFlashBoard);
}

uint32_t ColorFlashEffect::ParseColor(const std::string& argument) {
    if (argument.empty()) return kWhite;
    // The size is in bytes, and this test comes before the word lookup, so a word of six bytes is
    // read as a number and never reaches the map.
    if (argument.size() == 6) {
        // As "%x" reads it: leading blanks, an optional "0x", hexadecimal digits up to the first other
        // character; no digit at all leaves the colour black.
        const unsigned long value = std::strtoul(argument.c_str(), nullptr, 16);
        // The mask drops what a minus sign would leave in the top byte, and full alpha is put in
        // its place: "FF8000" gives 0xFFFF8000.
        return 0xFF000000u | (static_cast<uint32_t>(value) & 0x00FFFFFFu);
    }
    static const std::map<std::string, uint32_t> kNames = {
        {"赤", 0xFFFF0000u}, {"緑", 0xFF00FF00u}, {"青", 0xFF0000FFu}, {"黄", 0xFFFFFF00u},
        {"紫", 0xFFFF00FFu}, {"水", 0xFF00FFFFu}, {"黒", 0xFF000000u}, {"白", 0xFFFFFFFFu},
    };
    const auto found = kNames.find(argument);
    return found != kNames.end() ? found->second : kWhite;
}

void ColorFlashEffect::Initialize() {
    m_curve = {};
    m_pFlashBoard = MakeScreenColorBoard(ParseColor(m_argument), 0);
}

void ColorFlashEffect::Update() {
    m_curve.Step();
    SetOpacity(m_pFlashBoard, m_curve.m_alpha);
}

void ColorFlashEffect::Draw() {
    if (m_pFlashBoard != nullptr) m_pFlashBoard->Draw(nullptr);
}

void ColorFlashEffect::Finalize() {
    DestroyBoard(m_pFlashBoard);
}

// --- 赤く点滅 ---

RedBlinkEffect::~RedBlinkEffect() {
    DestroyBoard(m_pBoard);
}

void RedBlinkEffect::Initialize() {
    const std::string path = SpriteStepEffect::PicturePath("Effect\\赤く点滅\\", "effect_red.png");
    Drawing::TextureBoardManager* boards = Drawing::TextureBoardManager::instance;
    m_pBoard = boards != nullptr ? boards->CreateBoardWithImage(512, 288, path) : nullptr;
    if (m_pBoard == nullptr) {
        Debug::Log("<effect>%s: picture not found: %s", m_name.c_str(), path.c_str());
    } else {
        // The picture is created at 512 by 288 and doubled to 1024 by 576; the position is half
        // the undoubled size.
        m_pBoard->m_x = 256;
        m_pBoard->m_y = 144;
        m_pBoard->m_scale = 2.0f;
        SetOpacity(m_pBoard, 0);
    }
    m_phase = Brightening;
    m_pause = 0;
}

void RedBlinkEffect::Update() {
    // The board itself holds the current alpha; there is no separate field, so anything else that
    // changes the board's opacity would shift the blink.
    int alpha = OpacityOf(m_pBoard);
    if (m_phase == Brightening) {
        alpha += kStep;
        if (alpha >= kPeak) {
            alpha = kPeak;
            m_phase = Darkening;
        }
    } else if (m_phase == Darkening) {
        alpha -= kStep;
        if (alpha <= 0) {
            alpha = 0;
            // The pause is loaded once here and counted down from the next update on, with the
            // alpha staying 0. A full cycle takes 32 + 32 + 10 = 74 updates.
            m_pause = kPause;
            m_phase = Pausing;
        }
    } else {
        if (--m_pause <= 0) m_phase = Brightening;
    }
    SetOpacity(m_pBoard, alpha);
}

void RedBlinkEffect::Draw() {
    if (m_pBoard != nullptr) m_pBoard->Draw(nullptr);
}

void RedBlinkEffect::Finalize() {
    DestroyBoard(m_pBoard);
}

// --- キャラ光る ---

CharacterFlashEffect::~CharacterFlashEffect() {
    DestroyBoard(m_pBoard);
}

int CharacterFlashEffect::ParsePeak(const std::string& argument) {
    if (argument.empty()) return 255;
    // strtol sets errno on overflow but does not clear it on success, so an older error would
    // otherwise reject a valid number.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(argument.c_str(), &end, 10);
    // The whole text has to be a number: "128" gives 128, while "128px", "-1" and "300" all give
    // 255. Leading blanks are accepted because strtol skips them.
    if (errno != 0 || end == argument.c_str() || *end != '\0' || value < 0 || value > 255) return 255;
    return static_cast<int>(value);
}

void CharacterFlashEffect::Initialize() {
    m_finished = 0;
    m_counter = 0;
    m_phase = Brightening;
    m_peak = ParsePeak(m_argument);
    m_curve.Initialize(Utility::IncrementCalculator::EaseOut, static_cast<float>(m_peak), kRiseFrames);

    Objects::ObjectManager* objects = CurrentObjectManager();
    const int layer = Objects::ObjectManager::LayerIndexFromName(m_position);
    Objects::Character* character = nullptr;
    // An unknown layer name must not reach GetLayerObjects, so the index is checked against both
    // ends first.
    if (objects != nullptr && layer >= 0 && layer < Objects::kLayerCount) {
        std::vector<Objects::Object*> inLayer;
        objects->GetLayerObjects(layer, inLayer);
        // The first character found in the layer is the one that glows; others in the same layer
        // are ignored.
        for (Objects::Object* object : inLayer)
            if ((character = dynamic_cast<Objects::Character*>(object)) != nullptr) break;
    }
    if (character == nullptr) {
        Debug::Log("<effect>%s: no character in the layer \"%s\"", m_name.c_str(), m_position.c_str());
        // Leaving m_pBoard null is the signal to Update, which then marks the effect finished.
        return;
    }
    const std::string path = SpriteStepEffect::PicturePath("Effect\\キャラ光る\\", "white.png");
    Drawing::TextureBoardManager* boards = Drawing::TextureBoardManager::instance;
    const int width = character->GetWidth();
    const int height = character->GetHeight();
    m_pBoard = boards != nullptr && width > 0 && height > 0
                   ? boards->CreateBoardWithImage(width, height, path)
                   : nullptr;
    if (m_pBoard == nullptr) {
        Debug::Log("<effect>%s: picture not found: %s", m_name.c_str(), path.c_str());
        return;
    }
    m_pBoard->SetSourceRect(0, 0);
    // Position and offset lose their fractions separately: 10.6 and 0.6 give 10, not 11. The place
    // is taken once, so the glow does not follow a character that moves later.
    m_pBoard->m_x = static_cast<int>(character->m_x) + static_cast<int>(character->m_offsetX);
    m_pBoard->m_y = static_cast<int>(character->m_y) + static_cast<int>(character->m_offsetY);
    SetOpacity(m_pBoard, 0);
    MaskWith(character->m_pComposite);
}

// On an early return the glow stays unmasked and shows as the plain picture.
void CharacterFlashEffect::MaskWith(Drawing::TextureBoard* figure) {
    Drawing::TextureBoardManager* boards = Drawing::TextureBoardManager::instance;
    Platform::GpuTexture* figureTexture = figure != nullptr ? figure->GetD3DTexture() : nullptr;
    if (figureTexture == nullptr || boards == nullptr) return;
    // Every glow of the same picture shares its texture: mask a copy of our own.
    if (!boards->MakeTextureUnique(m_pBoard)) return;
    Platform::GpuTexture* glowTexture = m_pBoard->GetD3DTexture();
    if (glowTexture == nullptr) return;
    uint8_t* glow = glowTexture->Lock();
    const uint8_t* body = figureTexture->Lock();
    if (glow == nullptr || body == nullptr) return;
    // The smallest of the three sizes keeps the indices inside both textures. Glow pixels outside
    // this common area keep their alpha.
    const int rows = std::min({m_pBoard->GetHeight(), glowTexture->Height(), figureTexture->Height()});
    const int columns = std::min({m_pBoard->GetWidth(), glowTexture->Width(), figureTexture->Width()});
    const size_t glowPitch = static_cast<size_t>(glowTexture->Width()) * 4;
    const size_t bodyPitch = static_cast<size_t>(figureTexture->Width()) * 4;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x)
            if (body[y * bodyPitch + x * 4 + 3] == 0) glow[y * glowPitch + x * 4 + 3] = 0;
    glowTexture->Unlock();
}

void CharacterFlashEffect::Update() {
    if (m_finished != 0) return;
    // Nothing to show: end rather than wait for a removal that a script may never send.
    if (m_pBoard == nullptr) {
        m_finished = 1;
        return;
    }
    ++m_counter;
    // The counter is raised first, so each curve is read from 1 on, and the fraction is dropped
    // before the comparison with the peak.
    const int value = static_cast<int>(m_curve.GetValue(m_counter));
    if (m_phase == Brightening) {
        if (value >= m_peak) {
            m_curve.Initialize(Utility::IncrementCalculator::EaseIn, static_cast<float>(m_peak), kFadeFrames);
            // The new curve has its own time axis, so the counter has to restart with it; left at
            // its old value, the fade would begin far along or be over at once.
            m_counter = 0;
            m_phase = Fading;
            SetOpacity(m_pBoard, m_peak);
        } else {
            SetOpacity(m_pBoard, value);
        }
    } else {
        // The curve climbs from 0 to the peak in this phase too, and the fade is what remains of
        // it: with a peak of 200, a value of 150 gives opacity 50.
        const int left = m_peak - value;
        if (left <= 0) {
            SetOpacity(m_pBoard, 0);
            m_finished = 1;
        } else {
            SetOpacity(m_pBoard, left);
        }
    }
}

void CharacterFlashEffect::Draw() {
    if (m_pBoard != nullptr) m_pBoard->Draw(nullptr);
}

void CharacterFlashEffect::Finalize() {
    DestroyBoard(m_pBoard);
}

}  // namespace Effects
