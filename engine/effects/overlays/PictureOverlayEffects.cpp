/*
 * Plays four effects built from ready-made pictures: a low fire, a glowing sky, a splash of water
 * and a pillar of light. Initialize loads the pictures, Update advances opacity, position or
 * picture by one frame, and Draw paints the result. The fire burns until an "off" request in its
 * layer changes the running effect's state, the splash ends by itself, and the sky and the pillar
 * stay until removed. Each effect owns its boards and releases them in Finalize, which its
 * destructor calls as well.
 */
#include "engine/effects/overlays/PictureOverlayEffects.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/debug/Log.h"
#include "engine/core/utility/StringUtility.h"
#include "engine/effects/EffectRegistrar.h"
#include "engine/effects/overlays/PictureBoard.h"
#include "engine/effects/sprites/BoardOpacity.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/objects/Layer.h"
#include "engine/objects/ObjectManager.h"

namespace Effects {
namespace {

const EffectRegistration<FlameEffect> kFlameRegistration("下火");
const EffectRegistration<ShiningSkyEffect> kShiningSkyRegistration("空光る");
const EffectRegistration<SplashEffect> kSplashRegistration("水被る");
const EffectRegistration<LightPillarEffect> kLightPillarRegistration("光の柱");

}  // namespace

// ---- 下火 ----

FlameEffect::~FlameEffect() {
    // Releases the boards even if the effect is destroyed without a Finalize before.
    Finalize();
}

void FlameEffect::Initialize() {
    m_counter = 0;
    m_layerIndex = Objects::ObjectManager::LayerIndexFromName(m_position);
    // Returning here leaves m_state at kNotStarted, which IsFinished reports as finished.
    if (m_layerIndex < 0 || m_layerIndex >= Objects::kLayerCount) {
        Debug::Log("<effect>%s: no layer named \"%s\"", m_name.c_str(), m_position.c_str());
        return;
    }
    if (m_argument == "off") {
        Objects::ObjectManager* objects = CurrentObjectManager();
        if (objects == nullptr) return;
        if (auto* running = dynamic_cast<FlameEffect*>(objects->FindInLayer(m_layerIndex, m_name))) {
            // The fade-out counts from 0, while the burning fire may have counted far beyond 51;
            // without the reset the fade would end on its next update. The request itself stays
            // kNotStarted and ends at once.
            running->m_counter = 0;
            running->m_state = kFadingOut;
        }
        return;
    }
    const char* folder = "Effect/下火/";
    m_pFireBoard = LoadPictureBoard(m_name, folder, "sitabi.png");
    // The same picture again, on a board of its own, because its opacity swings while the fire's
    // stays constant. Both further pictures are tried only if the first loaded, so a missing first
    // one gives a single log line.
    m_pPulseBoard = m_pFireBoard != nullptr ? LoadPictureBoard(m_name, folder, "sitabi.png") : nullptr;
    m_pSparkBoard = m_pFireBoard != nullptr ? LoadPictureBoard(m_name, folder, "hinokosita.png") : nullptr;
    // A fire short of a picture could never be put out: it shows nothing and ends at once.
    if (m_pFireBoard == nullptr || m_pPulseBoard == nullptr || m_pSparkBoard == nullptr) {
        Finalize();
        return;
    }
    for (Drawing::TextureBoard* board : {m_pFireBoard, m_pPulseBoard, m_pSparkBoard})
        board->m_blendMode = Drawing::kBlendAdd;
    SetAlpha(0, true);
    m_state = kFadingIn;
}

// The pulse is left out while the fire fades in, so it stays at 0 until kBurning gives it its own
// opacity; the fade-out takes all three boards down together.
void FlameEffect::SetAlpha(int alpha, bool withPulse) {
    SetOpacity(m_pFireBoard, alpha);
    SetOpacity(m_pSparkBoard, alpha);
    if (withPulse) SetOpacity(m_pPulseBoard, alpha);
}

void FlameEffect::Update() {
    if (m_pFireBoard == nullptr || m_pPulseBoard == nullptr || m_pSparkBoard == nullptr) return;
    switch (m_state) {
        case kFadingIn: {
            const int32_t n = ++m_counter;
            int alpha = 255;
            // Update 50 gives 250; at update 51 the product is 255, so the fire is at full
            // strength and starts burning with the counter at 0.
            if (5 * n < 255) {
                alpha = 5 * n;
            } else {
                m_counter = 0;
                m_state = kBurning;
            }
            SetAlpha(alpha, false);
            break;
        }
        case kBurning: {
            const int32_t n = ++m_counter;
            // The fire moves one column a frame and starts over after 1040. The sparks move one
            // column every two frames and about 1.2 rows a frame: at n = 10 their source starts at
            // column -5, row 12.
            m_pFireBoard->SetSourceRect(n % kRepeatWidth, 0);
            // The remainders keep the dividend's sign: the sparks run leftwards from 0 to -1039.
            m_pSparkBoard->SetSourceRect((-(n / 2)) % kRepeatWidth,
                                         static_cast<int>(static_cast<float>(n) * 1.2f) % kSparkRepeatHeight);
            // Swings between 0 and 200 around 100, once in about 126 frames: n = 1 gives 104, n =
            // 31 gives 199 and n = 94 is close to 0.
            SetOpacity(m_pPulseBoard,
                       static_cast<int>(std::sin(static_cast<float>(n) / 20.0f) * 100.0f + 100.0f));
            break;
        }
        case kFadingOut: {
            const int32_t n = ++m_counter;
            // Starts at 250 whatever the boards showed and reaches 5 at n = 50. At n = 51 the
            // state changes, and the update after that sets m_done.
            const int alpha = (51 - n) * 5;
            if (alpha > 0) {
                SetAlpha(alpha, true);
            } else {
                m_counter = 0;
                m_state = kEnded;
            }
            break;
        }
        case kEnded:
            m_done = 1;
            break;
        default:
            break;
    }
}

void FlameEffect::Draw() {
    if (m_pFireBoard == nullptr || m_pPulseBoard == nullptr || m_pSparkBoard == nullptr) return;
    m_pFireBoard->Draw(nullptr);
    m_pPulseBoard->Draw(nullptr);
    m_pSparkBoard->Draw(nullptr);
}

int FlameEffect::IsFinished() {
    // kNotStarted after Initialize means an "off" request, an unknown layer or a missing picture,
    // none of which has anything to show.
    return m_state == kNotStarted ? 1 : m_done;
}

void FlameEffect::Finalize() {
    DestroyBoard(m_pFireBoard);
    DestroyBoard(m_pPulseBoard);
    DestroyBoard(m_pSparkBoard);
}

// ---- 空光る ----

ShiningSkyEffect::~ShiningSkyEffect() {
    Finalize();
}

void ShiningSkyEffect::Initialize() {
    // The array counts from 0 but the picture names from 1, hence the added 1 below.
    for (size_t i = 0; i < m_skyBoards.size(); ++i) {
        m_skyBoards[i] =
            LoadPictureBoard(m_name, "Effect\\空光る\\",
                             Utility::AppendTwoDigits("shining", static_cast<int>(i) + 1) + ".png");
        SetOpacity(m_skyBoards[i], 0);
        m_alphas[i] = 0;
    }
    m_rising = 1;
    m_index = 0;
}

void ShiningSkyEffect::Update() {
    // The steps below keep m_index within 0 to 2 by themselves; the clamp guards the array access
    // should the public field hold anything else.
    const size_t index = static_cast<size_t>(std::clamp<int32_t>(m_index, 0, 2));
    int& alpha = m_alphas[index];
    if (m_rising != 0) {
        // Only one picture changes at a time. From 0 it takes 51 updates to reach 255; then the
        // next one begins while this one stays lit, and after the third the direction turns.
        alpha = std::min(alpha + 5, 255);
        if (alpha == 255) {
            if (index == 2)
                m_rising = 0;
            else
                ++m_index;
        }
    } else if (index > 0) {
        // The way back runs in reverse order: the third picture goes dark first, then the second.
        alpha = std::max(alpha - 5, 0);
        if (alpha == 0) --m_index;
    } else {
        alpha = std::max(alpha - 5, 0);
        if (alpha >= 100) m_rising = 1;
    }
    SetOpacity(m_skyBoards[index], alpha);
}

void ShiningSkyEffect::Draw() {
    for (Drawing::TextureBoard* board : m_skyBoards) DrawBoard(board);
}

int ShiningSkyEffect::IsFinished() {
    // Stays until removed, unless it has no picture at all to show.
    return std::all_of(m_skyBoards.begin(), m_skyBoards.end(), [](auto* board) { return board == nullptr; })
               ? 1
               : 0;
}

void ShiningSkyEffect::Finalize() {
    for (Drawing::TextureBoard*& board : m_skyBoards) DestroyBoard(board);
}

int ShiningSkyEffect::GetLayer() {
    return Objects::Layers::EffectUpper;
}

// ---- 水被る ----

SplashEffect::~SplashEffect() {
    Finalize();
}

void SplashEffect::Initialize() {
    m_pSplashBoard = LoadPictureBoard(m_name, "Effect\\", "水被る\\splash.png");
    m_counter = 0;
    if (m_pSplashBoard == nullptr) {
        // Without a picture there is nothing to slide, and kEnded lets IsFinished remove the
        // effect at once.
        m_state = kEnded;
        return;
    }
    // Nothing shows until the first Update sets the opacity to 255.
    SetOpacity(m_pSplashBoard, 0);
    m_pSplashBoard->m_x = 0;
    m_pSplashBoard->m_y = kTop;
    m_state = kShown;
}

void SplashEffect::Update() {
    if (m_pSplashBoard == nullptr) return;
    switch (m_state) {
        case kShown:
            // The counter is not reset on this change: kHolding goes on from 21 to 61, so both
            // states together last 61 updates.
            if (++m_counter > 20) m_state = kHolding;
            SetOpacity(m_pSplashBoard, 255);
            break;
        case kHolding:
            if (++m_counter > 60) {
                m_state = kSliding;
                m_counter = 0;
                m_slide.Initialize(Utility::IncrementCalculator::EaseOut, 448.0f, 120);
            }
            break;
        case kSliding:
            ++m_counter;
            // The calculator gives the distance travelled, not the position, so kTop is added: a
            // full 448 brings the picture to 248.
            m_pSplashBoard->m_y = static_cast<int>(m_slide.GetValue(m_counter)) + kTop;
            if (m_counter > 120) m_state = kEnded;
            // The fade is shorter than the slide: from 255 the picture is clear after 51 of the
            // 121 updates.
            SetOpacity(m_pSplashBoard, std::max(OpacityOf(m_pSplashBoard) - 5, 0));
            break;
        default:
            break;
    }
}

void SplashEffect::Draw() {
    DrawBoard(m_pSplashBoard);
}

void SplashEffect::Finalize() {
    DestroyBoard(m_pSplashBoard);
}

int SplashEffect::GetLayer() {
    return Objects::Layers::EffectUpper;
}

// ---- 光の柱 ----

LightPillarEffect::~LightPillarEffect() {
    Finalize();
}

void LightPillarEffect::Initialize() {
    // Every picture is read here, so that no frame of the run waits for a picture to load.
    for (size_t i = 0; i < m_pending.size(); ++i)
        m_pending[i] = LoadPictureBoard(m_name, "Effect\\光の柱\\",
                                        Utility::AppendTwoDigits("light", static_cast<int>(i) + 1) + ".png");
    m_frameIndex = 0;
    // The first picture is up before any Update, so the 13th appears on the 12th update.
    ShowNextFrame();
}

void LightPillarEffect::ShowNextFrame() {
    // Once all 13 have had their turn, the last one shown stays on screen.
    if (m_frameIndex > kFrames - 1) return;
    Drawing::TextureBoard* next = m_pending[static_cast<size_t>(m_frameIndex)];
    // Ownership passes to m_pFrameBoard; a pointer left in both places would be destroyed twice.
    m_pending[static_cast<size_t>(m_frameIndex)] = nullptr;
    ++m_frameIndex;
    // A missing picture keeps the one before on screen.
    if (next == nullptr) return;
    // The old picture goes only now that its successor is at hand, so no frame in between is
    // empty.
    DestroyBoard(m_pFrameBoard);
    m_pFrameBoard = next;
    SetOpacity(m_pFrameBoard, 255);
}

void LightPillarEffect::Update() {
    ShowNextFrame();
}

void LightPillarEffect::Draw() {
    DrawBoard(m_pFrameBoard);
}

void LightPillarEffect::Finalize() {
    DestroyBoard(m_pFrameBoard);
    // Releases the pictures not yet shown when the effect is removed in the middle of its run.
    for (Drawing::TextureBoard*& board : m_pending) DestroyBoard(board);
}

int LightPillarEffect::GetLayer() {
    return Objects::Layers::EffectUpper;
}

}  // namespace Effects
