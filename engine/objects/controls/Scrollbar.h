#pragma once

#include <string>

#include "engine/objects/Board.h"
#include "engine/objects/controls/Control.h"

namespace Drawing {
class TextureBoard;
}

namespace Controls {

// A track with a knob dragged along one axis between two pixel limits (relative to the bar). The owner
// reads and sets the knob's place as a fraction; a drag that moves the knob raises ValueChanged.
class Scrollbar : public Control {
public:
    Scrollbar() = default;
    ~Scrollbar() override;

    // The track cell's size.
    int GetWidth() override { return m_trackCell.m_width; }
    int GetHeight() override { return m_trackCell.m_height; }
    // Both boards (once) from the texture folder + "UI\" + image. Limits given in descending order are
    // swapped and mark the bar reversed.
    void Initialize() override;
    void Finalize() override;
    void Update() override;
    void Draw(const Drawing::Matrix* parent) override;
    void Draw() override { Draw(nullptr); }

    void OnLeftButtonDown(const Input::Point& point) override;
    void OnLeftButtonUp(const Input::Point& point) override;
    void OnMouseMove(const Input::Point& point) override;

    // 0 at the minimum and 1 at the maximum (the other way round when reversed); 0 for equal limits.
    double GetPosition() const;
    // Places the knob at that fraction (held to 0-1), without an event.
    void SetPosition(double fraction);

    std::string m_image;
    int m_vertical = 0;  // 1 vertical, any other value horizontal
    int m_reversed = 0;
    int m_minimum = 0;
    int m_maximum = 0;
    int m_grabOffset = 0;
    Objects::Board m_trackCell;
    Objects::Board m_knobCell;
    Objects::Board m_knobPressedCell;
    int m_knobX = 0;
    int m_knobY = 0;
    int m_dragging = 0;
    Drawing::TextureBoard* m_pTrackBoard = nullptr;
    Drawing::TextureBoard* m_pKnobBoard = nullptr;
    int m_knobVisible = 1;

private:
    bool IsVertical() const { return m_vertical == 1; }
    bool InKnob(const Input::Point& point, int width, int height) const;
};

}  // namespace Controls
