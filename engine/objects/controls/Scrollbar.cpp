/*
 * Lets the user drag a knob along a track and expresses its place as a fraction from 0 to 1. The
 * knob coordinate on the bar's axis is the only stored value: SetPosition and OnMouseMove write
 * it, GetPosition reads it. A press records where the knob was grabbed, moves follow the mouse
 * within the limits, and a release ends the drag. Initialize has to run first, because it puts
 * reversed limits in order.
 */
#include "engine/objects/controls/Scrollbar.h"

#include <algorithm>
#include <utility>

#include "engine/media/drawing/Matrix.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/media/drawing/TextureBoardManager.h"
#include "engine/objects/ImageResources.h"
#include "engine/objects/MouseDecorater.h"

namespace Controls {

Scrollbar::~Scrollbar() {
    Finalize();
}

void Scrollbar::Initialize() {
    const std::string path = Objects::TextureFolder() + "UI\\" + m_image;
    if (Drawing::TextureBoardManager* boards = Drawing::TextureBoardManager::instance) {
        if (m_pTrackBoard == nullptr)
            m_pTrackBoard = boards->CreateBoardWithImage(m_trackCell.m_width, m_trackCell.m_height, path);
        if (m_pKnobBoard == nullptr)
            m_pKnobBoard = boards->CreateBoardWithImage(m_knobCell.m_width, m_knobCell.m_height, path);
    }
    if (m_pTrackBoard != nullptr) m_pTrackBoard->SetSourceRect(m_trackCell.m_u, m_trackCell.m_v);
    // Limits of 200 and 0 become 0 and 200 with m_reversed set, so knob coordinate 200 then means
    // fraction 0. A second call finds them in order and leaves the flag set.
    if (m_maximum < m_minimum) {
        std::swap(m_minimum, m_maximum);
        m_reversed = 1;
    }
    m_dragging = 0;
}

void Scrollbar::Finalize() {
    Objects::ReleaseBoard(m_pTrackBoard);
    Objects::ReleaseBoard(m_pKnobBoard);
}

double Scrollbar::GetPosition() const {
    // An empty range has no fraction and would divide by zero below.
    if (m_maximum == m_minimum) return 0.0;
    const double p = IsVertical() ? m_knobY : m_knobX;
    const double range = static_cast<double>(m_maximum) - m_minimum;
    return m_reversed != 0 ? (m_maximum - p) / range : (p - m_minimum) / range;
}

void Scrollbar::SetPosition(double fraction) {
    // An owner's arithmetic may overshoot a little; the knob never leaves its track.
    fraction = std::clamp(fraction, 0.0, 1.0);
    // Truncates to a whole pixel. With limits 0 and 200, a fraction of 0.25 puts the knob at 50,
    // or at 150 when reversed. No ValueChanged is raised from here.
    const int d = static_cast<int>((static_cast<double>(m_maximum) - m_minimum) * fraction);
    const int p = m_reversed != 0 ? m_maximum - d : m_minimum + d;
    (IsVertical() ? m_knobY : m_knobX) = p;
}

bool Scrollbar::InKnob(const Input::Point& point, int width, int height) const {
    const int left = static_cast<int>(m_x) + m_knobX;
    const int top = static_cast<int>(m_y) + m_knobY;
    return left <= point.x && point.x < left + width && top <= point.y && point.y < top + height;
}

void Scrollbar::OnLeftButtonDown(const Input::Point& point) {
    if (m_visible != 1 || m_dragging != 0) return;
    if (!InKnob(point, m_knobCell.m_width, m_knobCell.m_height)) return;
    m_dragging = 1;
    // Remembering the grab point keeps the knob from jumping to the mouse. With the bar at y = 100
    // and the knob at 50, a press at 155 stores 5, and a move to 175 puts the knob at 70.
    m_grabOffset = IsVertical() ? point.y - (static_cast<int>(m_y) + m_knobY)
                                : point.x - (static_cast<int>(m_x) + m_knobX);
}

void Scrollbar::OnLeftButtonUp(const Input::Point&) {
    if (m_visible == 1 && m_dragging != 0) m_dragging = 0;
}

void Scrollbar::OnMouseMove(const Input::Point& point) {
    if (m_visible != 1 || m_pKnobBoard == nullptr) return;
    if (m_dragging != 0) {
        int& knob = IsVertical() ? m_knobY : m_knobX;
        const int wanted = IsVertical() ? point.y - static_cast<int>(m_y) - m_grabOffset
                                        : point.x - static_cast<int>(m_x) - m_grabOffset;
        const int next = std::min(std::max(wanted, m_minimum), m_maximum);
        const int previous = knob;
        knob = next;
        // Raised after the knob is written, so a handler calling GetPosition gets the new value.
        // Moves beyond a limit change nothing and stay silent.
        if (next != previous) RaiseEvent(ValueChanged, this);
    }
    if (InKnob(point, m_pKnobBoard->GetWidth(), m_pKnobBoard->GetHeight()))
        Input::MouseDecorater::Ask(Input::MouseDecorater::Hand);
}

void Scrollbar::Update() {
    // Asked for every frame, because during a drag the mouse may be outside the knob.
    if (m_dragging != 0 && m_visible == 1) Input::MouseDecorater::Ask(Input::MouseDecorater::Hand);
}

void Scrollbar::Draw(const Drawing::Matrix* parent) {
    if (m_visible != 1 || m_pTrackBoard == nullptr) return;
    const Drawing::Matrix transform = GetObjectTransform(parent);
    m_pTrackBoard->Draw(&transform);
    if (m_knobVisible == 0 || m_pKnobBoard == nullptr) return;
    const Objects::Board& cell = m_dragging != 0 ? m_knobPressedCell : m_knobCell;
    m_pKnobBoard->SetSourceRect(cell.m_u, cell.m_v);
    // The knob's coordinates are relative to the track, so they are combined with the bar's
    // transform.
    const Drawing::Matrix knob = transform * Drawing::Matrix::Translation(static_cast<float>(m_knobX),
                                                                          static_cast<float>(m_knobY), 0.0f);
    m_pKnobBoard->Draw(&knob);
}

}  // namespace Controls
