/*
 * Places a picture with its child parts on the screen, fades it, moves it and reports clicks on
 * it. Initialize records the start position, ComputeScreenCrossing derives an entry and an exit
 * point from that start and the velocity, and Update steps the position and returns it to the
 * entry once the exit is passed. Fades run through m_alpha in Update, and Draw copies that alpha
 * and the corner colours to the visible parts. The mouse handlers act only while m_jumpBlock is
 * set.
 */
#include "engine/objects/controls/Accessory.h"

#include <vector>

#include "engine/media/drawing/DirectXGraphics.h"
#include "engine/media/drawing/Matrix.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/media/drawing/TextureBoardManager.h"
#include "engine/objects/Animation.h"
#include "engine/objects/ImageResources.h"
#include "engine/objects/MouseDecorater.h"

namespace Controls {
namespace {

// A point where the line of motion meets an edge; t is its distance from the start in frames,
// negative when it lies behind the start.
struct Crossing {
    float x;
    float y;
    float t;
};

}  // namespace

Accessory::~Accessory() {
    // Inside a destructor this resolves to Accessory's own Finalize, even for an object of a
    // derived class.
    Finalize();
}

void Accessory::Initialize() {
    const std::string path = Objects::TextureFolder() + "Accessory\\" + m_image;
    if (m_pBoard == nullptr && Drawing::TextureBoardManager::instance != nullptr)
        m_pBoard = Drawing::TextureBoardManager::instance->CreateBoardWithImage(m_cell.m_width,
                                                                                m_cell.m_height, path);
    if (m_pBoard != nullptr) m_pBoard->SetSourceRect(m_cell.m_u, m_cell.m_v);
    for (Objects::Object* part : m_parts) {
        // Set before the part's Initialize, so the picture name is already in place when that
        // runs.
        if (auto* animation = dynamic_cast<Objects::Animation*>(part)) animation->m_imageName = path;
        part->Initialize();
        // A part stays out of Update and Draw until its m_visible is set to 1 from outside.
        part->m_visible = 0;
    }
    m_fadeState = NoFade;
    m_fadeStep = 0;
    // The position must be set before this point: later changes to m_x and m_y do not move the
    // start that ComputeScreenCrossing works from.
    m_startX = m_x;
    m_startY = m_y;
}

void Accessory::Finalize() {
    Objects::ReleaseBoard(m_pBoard);
    for (Objects::Object* part : m_parts) {
        part->Finalize();
        delete part;
    }
    m_parts.clear();
}

Objects::Object* Accessory::GetPart(int index) const {
    if (index < 0 || index >= static_cast<int>(m_parts.size())) return nullptr;
    return m_parts[index];
}

Objects::Object* Accessory::FindPart(const std::string& name) const {
    for (Objects::Object* part : m_parts)
        if (part->m_name == name) return part;
    return nullptr;
}

// Visibility is not looked at, so a hidden part in one of these two modes counts as well.
bool Accessory::IsAnimating() const {
    for (Objects::Object* part : m_parts)
        if (const auto* animation = dynamic_cast<const Objects::Animation*>(part))
            if (animation->m_mode == Objects::Animation::Looping ||
                animation->m_mode == Objects::Animation::Once)
                return true;
    return false;
}

void Accessory::ComputeScreenCrossing() {
    const float vx = m_moveX;
    const float vy = m_moveY;
    // Without a velocity there is no line to cross the edges, and Update does not move the
    // accessory either.
    if (vx == 0.0f && vy == 0.0f) return;
    float screenWidth = 0.0f;
    float screenHeight = 0.0f;
    if (const Drawing::DirectXGraphics* graphics = Drawing::DirectXGraphics::instance) {
        screenWidth = static_cast<float>(graphics->m_gameWidth);
        screenHeight = static_cast<float>(graphics->m_gameHeight);
    }
    // The position is the top left corner, so the picture has left the screen only when it is a
    // full width or height beyond zero. With a width of 100 and a start at x = -50, left becomes
    // -150.
    const float left = (m_startX < 0.0f ? m_startX : 0.0f) - static_cast<float>(GetWidth());
    const float top = (m_startY < 0.0f ? m_startY : 0.0f) - static_cast<float>(GetHeight());
    const float right = screenWidth + (m_startX > screenWidth ? m_startX : 0.0f);
    const float bottom = screenHeight + (m_startY > screenHeight ? m_startY : 0.0f);
    // The line through the start and the start plus 1000 steps, against the four edges' lines.
    const float dx = 1000.0f * vx;
    const float dy = 1000.0f * vy;
    // Measured along x unless the motion is purely vertical, which avoids dividing by zero.
    auto along = [&](float px, float py) { return vx != 0.0f ? (px - m_startX) / vx : (py - m_startY) / vy; };
    // The bounds are inclusive, so a line through a corner is found on both edges that meet there
    // and the count goes above two.
    auto inside = [&](float px, float py) { return px >= left && px <= right && py >= top && py <= bottom; };
    std::vector<Crossing> found;
    if (dx != 0.0f) {
        for (const float edge : {left, right}) {
            const float py = m_startY + dy * (edge - m_startX) / dx;
            if (inside(edge, py)) found.push_back({edge, py, along(edge, py)});
        }
    }
    if (dy != 0.0f) {
        for (const float edge : {top, bottom}) {
            const float px = m_startX + dx * (edge - m_startY) / dy;
            if (inside(px, edge)) found.push_back({px, edge, along(px, edge)});
        }
    }
    if (found.size() != 2) {
        // Through a corner, say: without an entry and an exit there is nothing to come back to, and the
        // accessory goes on along its line rather than jumping to a stale point every frame.
        m_wraps = 0;
        return;
    }
    // The smaller t comes first in the direction of motion. On an 800 by 600 screen, a 100 by 50
    // picture starting at (200, 100) with velocity (-2, 0) meets x = -100 at t = 150 and x = 800
    // at t = -300, so it enters at 800 and exits at -100.
    const Crossing& entry = found[0].t <= found[1].t ? found[0] : found[1];
    const Crossing& exit = found[0].t <= found[1].t ? found[1] : found[0];
    m_entryX = entry.x;
    m_entryY = entry.y;
    m_exitX = exit.x;
    m_exitY = exit.y;
    m_wraps = 1;
}

void Accessory::Update() {
    for (Objects::Object* part : m_parts)
        if (part->m_visible == 1) part->Update();
    if (m_fadeState == FadingIn) {
        // A step of 0 stands for the whole range and ends the fade in this frame. A step of 100
        // from alpha 0 gives 100, 200 and then 255 after the cap.
        m_alpha += m_fadeStep == 0 ? 255 : m_fadeStep;
        if (m_alpha >= 255) {
            m_alpha = 255;
            m_fadeState = NoFade;
            m_fadeStep = 0;
        }
    } else if (m_fadeState == FadingOut) {
        m_alpha -= m_fadeStep == 0 ? 255 : m_fadeStep;
        if (m_alpha <= 0) {
            m_alpha = 0;
            m_fadeState = NoFade;
            // The movement below still runs after this call, so the object has to stay valid until
            // Update returns.
            QueueSelfDelete();
        }
    }
    if (m_moveX != 0.0f || m_moveY != 0.0f) {
        float nextX = m_x + m_moveX;
        float nextY = m_y + m_moveY;
        // The dot product turns negative once the exit lies behind the next position. With the
        // exit at x = -100 and a velocity of -2, x = -100 gives 0 and is kept, while -102 gives -4
        // and jumps to the entry.
        if (m_wraps != 0 && m_moveX * (m_exitX - nextX) + m_moveY * (m_exitY - nextY) < 0.0f) {
            nextX = m_entryX;
            nextY = m_entryY;
        }
        m_x = nextX;
        m_y = nextY;
    }
}

void Accessory::Draw(const Drawing::Matrix* parent) {
    if (m_alpha == 0) return;
    const Drawing::Matrix transform = GetObjectTransform(parent);
    if (m_pBoard != nullptr) {
        PaintBoard(m_pBoard);
        m_pBoard->Draw(&transform);
    }
    for (Objects::Object* part : m_parts) {
        if (part->m_visible != 1) continue;
        // Copied on every draw, so colours or alpha set directly on a visible part are
        // overwritten. The accessory's transform is the part's parent, which makes part positions
        // relative to it.
        part->m_colorLeftTop = m_colorLeftTop;
        part->m_colorLeftBottom = m_colorLeftBottom;
        part->m_colorRightTop = m_colorRightTop;
        part->m_colorRightBottom = m_colorRightBottom;
        part->m_alpha = m_alpha;
        part->Draw(&transform);
    }
}

bool Accessory::IsClickedAt(const Input::Point& point) {
    if (m_jumpBlock.empty()) return false;
    const int left = static_cast<int>(m_x);
    const int top = static_cast<int>(m_y);
    // The sum is truncated as a whole: x = 10.7 with a width of 50 covers pixels 10 to 59.
    const int right = static_cast<int>(m_x + static_cast<float>(GetWidth()));
    const int bottom = static_cast<int>(m_y + static_cast<float>(GetHeight()));
    return left <= point.x && point.x < right && top <= point.y && point.y < bottom;
}

void Accessory::OnLeftButtonDown(const Input::Point& point) {
    if (!IsClickedAt(point)) return;
    Input::MouseDecorater::Ask(Input::MouseDecorater::Hand);
    // Raised on the press; a Button waits for the release.
    RaiseEvent(Decided, this);
}

void Accessory::OnMouseMove(const Input::Point& point) {
    if (IsClickedAt(point)) Input::MouseDecorater::Ask(Input::MouseDecorater::Hand);
}

}  // namespace Controls
