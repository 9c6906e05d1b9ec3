/*
 * Shows a place name on a plate that fades in, holds and fades out. Show sets the caption and
 * starts the cycle; Update then moves it from kFadingIn through kHolding and kFadingOut to kIdle,
 * giving plate and caption the same alpha, and Draw paints the caption over the plate. The fades
 * advance by a step per Update call, while the hold is measured by the clock.
 */
#include "game/objects/Place.h"

#include "engine/core/setting/SettingManager.h"
#include "engine/core/utility/StringUtility.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/media/drawing/TextureBoardManager.h"
#include "engine/objects/ImageResources.h"
#include "engine/platform/Clock.h"

namespace Objects {
namespace {

constexpr int kPlateWidth = 328;
constexpr int kPlateHeight = 60;
constexpr int kPlateCellU = 244;
constexpr int kPlateCellV = 172;

}  // namespace

Place::~Place() {
    ReleaseBoard(m_pPlateBoard);
}

void Place::Initialize() {
    m_shownTime = 0;
    m_name = kObjectName;
    // Releasing first keeps a repeated Initialize from losing hold of the earlier plate.
    ReleaseBoard(m_pPlateBoard);
    if (Drawing::TextureBoardManager::instance != nullptr)
        m_pPlateBoard = Drawing::TextureBoardManager::instance->CreateBoardWithImage(
            kPlateWidth, kPlateHeight, TextureFolder() + "UI\\adv_00.png");
    if (m_pPlateBoard == nullptr) return;
    m_pPlateBoard->SetSourceRect(kPlateCellU, kPlateCellV);
    m_pPlateBoard->m_x = 0;
    m_pPlateBoard->m_y = 0;
}

void Place::Finalize() {
    m_caption.Clear();
    ReleaseBoard(m_pPlateBoard);
}

void Place::Show(const std::string& placeName) {
    // An empty name leaves a caption that is already showing, and its fade, as they are.
    if (placeName.empty()) return;
    m_state = kFadingIn;
    m_alphaCounter = 0;
    if (Setting::SettingManager::instance != nullptr) {
        const Setting::PlaceSetting& place = Setting::SettingManager::instance->Place;
        const Setting::SettingFont& font = place.Font;
        m_caption.SetText(placeName, Utility::FormatNameNumber(font.Name, font.Size), font.ForeColor,
                          font.WithShadow, font.WithLine, font.ForeColor, font.ShadowColor, font.LineColor);
        m_caption.m_x = static_cast<float>(place.TextPosition.X);
        m_caption.m_y = static_cast<float>(place.TextPosition.Y);
    }
    // The new letters stay hidden until the first Update gives them the plate's alpha.
    SetCaptionAlpha(0);
    // The caption follows the plate's fade, not one of its own.
    m_caption.m_fadeStep = 0;
    m_shownTime = Platform::Clock::Now();
}

void Place::SetCaptionAlpha(int alpha) {
    m_caption.SetLettersAlpha(alpha);
}

void Place::Update() {
    int value = 0;
    int step = 0;
    switch (m_state) {
        case kFadingIn:
            step = kFadeStep;
            value = m_alphaCounter + kFadeStep;
            // The cap matters for the byte cast below: 260 would wrap to 4 and make the plate
            // blink out at the end of the fade.
            if (value >= 255) {
                m_state = kHolding;
                // The hold counts from the end of the fade-in, so this replaces the time taken in
                // Show.
                m_shownTime = Platform::Clock::Now();
                value = 255;
            }
            break;
        case kHolding:
            if (Platform::Clock::Now() - m_shownTime > kHoldMs) {
                // The last fade-in step adds the whole step to the counter and can carry it past
                // 255, so the fade-out is given an exact start.
                m_alphaCounter = 255;
                m_state = kFadingOut;
            }
            // Returning here leaves both alphas at the 255 set by the last fade-in step.
            return;
        case kFadingOut:
            step = -kFadeStep;
            value = m_alphaCounter - kFadeStep;
            if (m_alphaCounter < kFadeStep + 1 || value <= 0) {
                m_state = kIdle;
                value = 0;
            }
            break;
        default:
            return;
    }
    if (m_pPlateBoard != nullptr && m_pPlateBoard->m_pVertex != nullptr)
        m_pPlateBoard->m_pVertex->m_alpha = static_cast<uint8_t>(value);
    SetCaptionAlpha(value);
    m_alphaCounter += step;
}

void Place::Draw(const Drawing::Matrix* parent) {
    (void)parent;
    // The state is not checked: after a fade-out the plate and caption are still drawn, and the
    // alpha of 0 is what hides them.
    if (m_pPlateBoard != nullptr) m_pPlateBoard->Draw();
    m_caption.Draw();
}

}  // namespace Objects
