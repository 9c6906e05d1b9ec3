/*
 * Runs a queue of banners of which only the front one is updated and drawn; the others wait
 * unchanged. Achievement::Update takes a banner through its phases and returns true at the end,
 * whereupon the manager pops it and its destructor releases the board.
 */
#include "engine/objects/AchievementManager.h"

#include "engine/media/drawing/DirectXGraphics.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/media/drawing/TextureBoardManager.h"
#include "engine/objects/ImageResources.h"

namespace GameData {

int AchievementManager::GameWidth() {
    // Without a graphics object, the width this game has always had.
    return Drawing::DirectXGraphics::instance != nullptr &&
                   Drawing::DirectXGraphics::instance->m_gameWidth > 0
               ? Drawing::DirectXGraphics::instance->m_gameWidth
               : 1024;
}

// The picture is requested when the banner is queued, not when its turn comes. The board starts
// with its left side on the game's right edge, just out of view, and the slide distance is its own
// width.
AchievementManager::Achievement::Achievement(const std::string& name) {
    if (Drawing::TextureBoardManager::instance != nullptr)
        m_pBoard = Drawing::TextureBoardManager::instance->CreateBoardFromImage(Objects::TextureFolder() +
                                                                                "Adv\\" + name + ".png");
    if (m_pBoard == nullptr) return;
    m_pBoard->m_x = GameWidth();
    m_pBoard->m_y = kTop;
    if (m_pBoard->m_pVertex != nullptr) m_pBoard->m_pVertex->m_alpha = 255;
    m_pBoard->SetSourceRect(0, 0);
    m_slide.Initialize(Utility::IncrementCalculator::EaseOut, static_cast<float>(m_pBoard->GetWidth()),
                       kSlideFrames);
}

AchievementManager::Achievement::~Achievement() {
    Objects::ReleaseBoard(m_pBoard);
}

bool AchievementManager::Achievement::Update() {
    // A banner without a picture is dropped on its first update, so it cannot block the queue.
    if (m_pBoard == nullptr) return true;
    switch (m_phase) {
        case kSlidingIn:
            // In a game 1024 wide, a slide value of 200 puts the left side at 824.
            m_pBoard->m_x = GameWidth() - static_cast<int>(m_slide.GetValue(m_counter));
            m_pBoard->m_y = kTop;
            // Tested after the position is set, so the slide is evaluated for counters 0 to 31.
            // The increment below also runs on the change of phase, so holding begins at 1 and
            // lasts 61 updates.
            if (m_counter > kSlideFrames) {
                m_phase = kHolding;
                m_counter = 0;
            }
            ++m_counter;
            return false;
        case kHolding:
            if (m_counter > kHoldFrames) {
                m_phase = kFadingOut;
                m_counter = 1;
            } else {
                ++m_counter;
            }
            return false;
        default: {
            if (m_pBoard->m_pVertex == nullptr) return true;
            const int alpha = m_pBoard->m_pVertex->m_alpha;
            // Clamped at 0, since a uint8_t would wrap. From 255 it falls by 20 to 15 in twelve
            // updates; the thirteenth sets 0 and returns true.
            m_pBoard->m_pVertex->m_alpha =
                static_cast<uint8_t>(alpha < kFadeStep + 1 ? 0 : alpha - kFadeStep);
            ++m_counter;
            return alpha <= kFadeStep;
        }
    }
}

AchievementManager::~AchievementManager() {
    Clear();
}

void AchievementManager::Push(const std::string& name) {
    m_banners.push_back(std::make_unique<Achievement>(name));
}

void AchievementManager::Update() {
    if (m_banners.empty()) return;
    // The next banner gets its first update on the next call, not in this one.
    if (m_banners.front()->Update()) m_banners.pop_front();
}

void AchievementManager::Draw() {
    if (m_banners.empty() || m_banners.front()->m_pBoard == nullptr) return;
    m_banners.front()->m_pBoard->Draw();
}

void AchievementManager::Clear() {
    m_banners.clear();
}

}  // namespace GameData
