/*
 * Rolls the ending pages up the screen at a speed set by the length of a song, then returns to the
 * parent scene. Initialize creates the boards and starts a wait; StartRoll, after the wait or on a
 * press, loads the song, derives the speed and restarts the clock. From then on Update computes
 * page positions from the elapsed time rather than adding a step per frame, so a slow frame does
 * not stretch the roll. Pages enter one after another: the front page activates the next and is
 * destroyed once it has left the top.
 */
#include "engine/screens/EndingScene.h"

#include <cstdio>

#include "engine/media/audio/SoundManager.h"
#include "engine/media/drawing/Matrix.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/media/drawing/TextureBoardManager.h"
#include "engine/objects/ImageResources.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DirectInputKeys.h"
#include "engine/scenes/SceneRegistrar.h"

namespace Scenes {
namespace {

const SceneRegistration<EndingScene> kRegistration("EndingScene");

void SetAlpha(Drawing::TextureBoard* board, int alpha) {
    if (board != nullptr && board->m_pVertex != nullptr)
        board->m_pVertex->m_alpha = static_cast<uint8_t>(alpha);
}

}  // namespace

EndingScene::~EndingScene() {
    DestroyPages();
}

void EndingScene::Initialize() {
    SetupCamera();
    for (int index = 0; index < kPageCount; ++index) AddPage(index);
    if (!m_pages.empty()) m_pages.front()->m_active = 1;
    if (Drawing::TextureBoardManager* boards = Drawing::TextureBoardManager::instance) {
        m_pEndBoard = boards->CreateBoardFromImage(Objects::TextureFolder() + "Ending\\end.png");
        if (m_pEndBoard != nullptr) {
            m_pEndBoard->m_x = 0;
            m_pEndBoard->m_y = 0;
            SetAlpha(m_pEndBoard, 255);
        }
    }
    m_phase = 0;
    m_startTime = Platform::Clock::Now();
}

void EndingScene::AddPage(int index) {
    Drawing::TextureBoardManager* boards = Drawing::TextureBoardManager::instance;
    if (index < 0 || index >= kPageCount || boards == nullptr) return;
    char name[32];
    std::snprintf(name, sizeof name, "Ending\\%02d.png", index + 1);
    Drawing::TextureBoard* board =
        boards->CreateBoardWithImage(kPageSize, kPageSize, Objects::TextureFolder() + name);
    if (board == nullptr) return;  // a missing page is left out (the factory has logged it)
    board->m_x = 0;
    board->m_y = kScreenHeight;
    SetAlpha(board, 255);
    auto* page = new Page();
    page->m_index = index;
    // The slot counts loaded pages, not indices, so a missing image leaves no gap: without index
    // 2, index 3 takes slot 2.
    page->m_slot = static_cast<int>(m_pages.size());
    page->m_pBoard = board;
    m_pages.push_back(page);
}

void EndingScene::StartRoll() {
    if (Audio::SoundManager* sounds = Audio::SoundManager::instance) {
        sounds->ReleaseAll();
        sounds->Load(kSongName, Audio::SoundKindBgm, true, true);
        const float length = sounds->GetLength(kSongName);
        if (length > 0.0f) m_speed = RollSpeed(length);
        sounds->ResumeCategory(Audio::SoundKindBgm, 1);
    }
    // Without a length there would be no finite period.
    if (m_speed <= 0.0f) m_speed = RollSpeed(kDefaultSongMs);
    m_startTime = Platform::Clock::Now();
    m_phase = 1;
}

void EndingScene::Update() {
    Scene::Update();
    const uint32_t now = Platform::Clock::Now();
    if (m_phase == 0) {
        // The unsigned subtraction still gives the right span when the counter has wrapped round
        // to 0.
        if (static_cast<uint32_t>(now - m_startTime) > kWaitMs) StartRoll();
        return;
    }
    if (m_pEndBoard != nullptr && m_pEndBoard->m_pVertex != nullptr && m_pEndBoard->m_pVertex->m_alpha > 0) {
        // Alpha is stored in a uint8_t, so a negative value has to be cut to 0 below: -3 would
        // become 253, nearly opaque.
        const int alpha = m_pEndBoard->m_pVertex->m_alpha - kFadeStep;
        SetAlpha(m_pEndBoard, alpha > 0 ? alpha : 0);
    }
    if (m_pages.empty()) return;
    if (m_rolling == 0) {
        if (static_cast<uint32_t>(now - m_endTime) > kAfterRollMs) ReturnToParent();
        return;
    }
    const uint32_t elapsed = now - m_startTime;
    // Pages not yet active stay parked at kScreenHeight. PageY would already move them up the
    // screen, as it does not hold a page back until its own period.
    for (Page* page : m_pages)
        if (page->m_active == 1) page->m_pBoard->m_y = PageY(m_speed, elapsed, page->m_slot);

    Page* front = m_pages.front();
    // The next page starts moving in the following Update, since the positions for this one are
    // set above. When no page is left to follow, the roll stops here and the closing wait begins.
    if (front->m_pBoard->m_y <= kStopY) {
        if (m_pages.size() > 1) {
            m_pages[1]->m_active = 1;
        } else {
            m_rolling = 0;
            m_endTime = now;
        }
    }
    if (front->m_pBoard->m_y <= -kPageSize) {
        m_pages.pop_front();
        if (Drawing::TextureBoardManager::instance != nullptr)
            Drawing::TextureBoardManager::instance->DestroyBoard(front->m_pBoard);
        delete front;
    }
}

void EndingScene::Draw(Platform::GraphicsDevice* device) {
    (void)device;  // the scene manager has applied the camera; the layout is not drawn
    const Drawing::Matrix parent = GetObjectTransform(nullptr);
    if (m_pEndBoard != nullptr) m_pEndBoard->Draw(&parent);
    for (Page* page : m_pages) page->m_pBoard->Draw(&parent);
}

void EndingScene::OnKeyDown(int keyCode) {
    if (keyCode == Platform::Dik::Return || keyCode == Platform::Dik::NumpadEnter) PressOrClick();
}

void EndingScene::OnLeftButtonDown(const Input::Point& point) {
    (void)point;
    PressOrClick();
}

void EndingScene::PressOrClick() {
    if (m_phase == 0)
        StartRoll();
    else
        ReturnToParent();
}

void EndingScene::Finalize() {
    DestroyPages();
    if (Drawing::TextureBoardManager::instance != nullptr && m_pEndBoard != nullptr)
        Drawing::TextureBoardManager::instance->DestroyBoard(m_pEndBoard);
    m_pEndBoard = nullptr;
    if (Audio::SoundManager::instance != nullptr)
        Audio::SoundManager::instance->UnloadCategory(Audio::SoundKindBgm);
    Scene::Finalize();
}

void EndingScene::DestroyPages() {
    for (Page* page : m_pages) {
        if (Drawing::TextureBoardManager::instance != nullptr)
            Drawing::TextureBoardManager::instance->DestroyBoard(page->m_pBoard);
        delete page;
    }
    // Clearing the list lets the destructor call this again after Finalize without deleting a page
    // twice.
    m_pages.clear();
}

float EndingScene::RollSpeed(float lengthMs) {
    // The product is a single-precision value before the division, as the roll's timing expects.
    const float scaled = static_cast<float>(lengthMs * 1.1);
    // Pixels per millisecond, chosen so that kRollPixels take 1.1 times the song: a length of
    // 100000 ms gives a divisor of 110000.
    return kRollPixels / scaled;
}

uint32_t EndingScene::Period(float speed) {
    // The time a page needs to travel its own height, cut to whole milliseconds. It is at least 1,
    // as PageY divides by it.
    const uint32_t period = speed > 0.0f ? static_cast<uint32_t>(static_cast<float>(kPageSize) / speed) : 0;
    return period > 0 ? period : 1;
}

int EndingScene::PageY(float speed, uint32_t elapsed, int slot) {
    const uint32_t period = Period(speed);
    const uint32_t n = elapsed / period;
    const uint32_t r = elapsed % period;
    int y = kScreenHeight - static_cast<int>(speed * static_cast<float>(r));
    // A page's path spans two periods. At elapsed = period + r, slot 0 is at kScreenHeight -
    // kPageSize - speed * r and slot 1 at kScreenHeight - speed * r, one page below. In later
    // periods the shift no longer applies and y would jump back down, so a page has to be stopped
    // or removed before that.
    if (n == static_cast<uint32_t>(slot + 1)) y -= kPageSize;
    return y;
}

}  // namespace Scenes
