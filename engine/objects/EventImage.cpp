/*
 * Shows one picture over the whole game area and fades it by changing the alpha of its texture
 * board, one step per Update. SetImage only prepares the picture at alpha 0; the fade starts when
 * m_state is set from outside, and a finished fade out queues the object's deletion. Apart from
 * that, two static methods look a picture file up in a fixed table and flag its gallery group in
 * the system variables.
 */
#include "engine/objects/EventImage.h"

#include <algorithm>

#include "engine/core/variable/SystemVariableManager.h"
#include "engine/media/drawing/DirectXGraphics.h"
#include "engine/media/drawing/Matrix.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/media/drawing/TextureBoardManager.h"
#include "engine/objects/ImageResources.h"

namespace Objects {
namespace {

constexpr int kFadeStep = 16;

struct SeenEntry {
    const char* picture;
    const char* group;
};

// Event pictures and the gallery group each one unlocks.
constexpr SeenEntry kSeenTable[] = {
    {"pro02_1.png", "イベグラ１"}, {"pro02_2.png", "イベグラ１"}, {"pro03.png", "イベグラ２"},
    {"pro04_1.png", "イベグラ３"}, {"pro04_2.png", "イベグラ３"}, {"pro04_3.png", "イベグラ３"},
    {"pro05_1.png", "イベグラ４"}, {"pro05_2.png", "イベグラ４"}, {"pro06_1.png", "イベグラ５"},
    {"pro06_2.png", "イベグラ５"}, {"pro06_3.png", "イベグラ５"}, {"pro07_1.png", "イベグラ６"},
    {"pro07_2.png", "イベグラ６"}, {"pro08_1.png", "イベグラ７"}, {"pro08_2.png", "イベグラ７"},
    {"pro09_1.png", "イベグラ８"}, {"pro09_2.png", "イベグラ８"}, {"pro10_1.png", "イベグラ９"},
    {"pro10_2.png", "イベグラ９"}, {"pro11.png", "イベグラ１０"},
};

// The game picture's size, 1024x576 before the graphics object exists.
void GameSize(int* width, int* height) {
    // Width and height fall back separately, also when the graphics object reports 0 or less.
    const Drawing::DirectXGraphics* graphics = Drawing::DirectXGraphics::instance;
    *width = graphics != nullptr && graphics->m_gameWidth > 0 ? graphics->m_gameWidth : 1024;
    *height = graphics != nullptr && graphics->m_gameHeight > 0 ? graphics->m_gameHeight : 576;
}

}  // namespace

EventImage::~EventImage() {
    ReleaseBoard(m_pBoard);
}

void EventImage::SetImage(const std::string& path) {
    // Tested before Finalize, so an empty path leaves the current picture in place.
    if (path.empty()) return;
    Finalize();
    if (Drawing::TextureBoardManager::instance == nullptr) return;
    m_pBoard = Drawing::TextureBoardManager::instance->CreateBoardWithImage(0, 0, path);
    if (m_pBoard == nullptr) return;
    GameSize(&m_pBoard->m_pVertex->m_width, &m_pBoard->m_pVertex->m_height);
    m_pBoard->SetSourceRect(0, 0);
    m_pBoard->m_pVertex->m_alpha = 0;
    m_fadeStep = kFadeStep;
}

const char* EventImage::SeenGroupOf(const std::string& pictureFile) {
    // The whole name has to match, case included: "pro04_2.png" finds its group, "PRO04_2.png"
    // gives null.
    for (const SeenEntry& entry : kSeenTable)
        if (pictureFile == entry.picture) return entry.group;
    return nullptr;
}

void EventImage::MarkSeen(const std::string& pictureFile) {
    const char* group = SeenGroupOf(pictureFile);
    // Pictures can share a group, so seeing one of them marks the group for the others too.
    if (group != nullptr && Variable::SystemVariableManager::instance != nullptr)
        Variable::SystemVariableManager::instance->SetValue(group, 1);
}

void EventImage::Finalize() {
    ReleaseBoard(m_pBoard);
}

void EventImage::Update() {
    if (m_pBoard == nullptr || m_pBoard->m_pVertex == nullptr) return;
    uint8_t& alpha = m_pBoard->m_pVertex->m_alpha;
    // A step of 0 or below would never end the fade.
    const int step = std::max(1, m_fadeStep);
    if (m_state == FadingIn) {
        // Added as int, so 240 + 16 is 256 and gets capped at 255; in a uint8_t it would wrap to
        // 0. From 0 in steps of 16 the fade in ends at the 16th update.
        const int sum = alpha + step;
        alpha = static_cast<uint8_t>(sum > 254 ? 255 : sum);
        if (alpha == 255) m_state = Still;
    } else if (m_state == FadingOut) {
        alpha = static_cast<uint8_t>(std::max(0, alpha - step));
        if (alpha == 0) {
            // Back to Still first, so a further Update before the deletion does not queue it
            // twice.
            m_state = Still;
            QueueSelfDelete();
        }
    }
}

void EventImage::Draw(const Drawing::Matrix*) {
    if (m_pBoard == nullptr) return;
    const Drawing::Matrix own = GetObjectTransform(nullptr);
    m_pBoard->Draw(&own);
}

}  // namespace Objects
