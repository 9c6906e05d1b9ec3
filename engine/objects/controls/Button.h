#pragma once

#include <memory>
#include <string>

#include "engine/objects/Board.h"
#include "engine/objects/controls/Control.h"
#include "engine/objects/controls/PolygonRegion.h"

namespace Drawing {
class TextureBoard;
}

namespace Controls {

// The image button of every layout and screen: one picture in "UI\" with four cells (normal, hover,
// decided, disabled), an optional sound played on a click and an optional decide effect ("拡大": a copy
// of the button grows and fades out before the click is reported).
class Button : public Control {
public:
    enum State : int {
        Normal = 0,
        Hover = 1,
        DecidedState = 2,  // clicked; also every frame while selected
        EffectRunning = 3,
        DisabledState = 4,
    };
    // The one decide effect the program knows.
    static const char* const kZoomEffect;
    // Frames of the zoom: its scale grows by a thirtieth and its alpha falls by 17 each frame.
    static constexpr int kZoomAlphaStep = 17;

    Button() = default;
    ~Button() override;

    // The normal cell's size.
    int GetWidth() override { return m_normalCell.m_width; }
    int GetHeight() override { return m_normalCell.m_height; }
    // Makes the board (once) from the texture folder + "UI\" + image, showing the normal cell.
    void Initialize() override;
    // Gives both boards back and drops the region.
    void Finalize() override;
    void Update() override;
    void Draw(const Drawing::Matrix* parent) override;
    void Draw() override { Draw(nullptr); }
    // Nothing unless the alpha is 255; inside the region when there is one, else the rectangle.
    int HitTest(const Input::Point& point) override;

    void OnLeftButtonDown(const Input::Point& point) override;
    void OnLeftButtonUp(const Input::Point& point) override;
    void OnMouseMove(const Input::Point& point) override;

    // The hit area becomes this polygon (even-odd fill).
    void SetRegion(const Input::Point* points, int count);
    // Clears the selection; a selected button goes back to the normal state as well.
    void Unselect();
    // A click: the decide effect starts, or Decided is raised at once; then the decide sound plays.
    void Decide();
    // The cell drawn now: selected shows the decided cell, a disabled button its disabled cell,
    // otherwise the state's; the cell override replaces all of these.
    Objects::Board CurrentCell() const;

    std::unique_ptr<PolygonRegion> m_region;
    int m_enabled = 1;
    std::string m_image;        // in the "UI\" folder of the texture folder
    std::string m_decideSound;  // a sound effect; empty for none
    Objects::Board m_normalCell;
    Objects::Board m_hoverCell;
    Objects::Board m_decidedCell;
    Objects::Board m_disabledCell;
    int m_state = Normal;
    Drawing::TextureBoard* m_pBoard = nullptr;
    Drawing::TextureBoard* m_pZoomBoard = nullptr;
    int m_selected = 0;
    // Presses and releases are ignored and the hand cursor stays off; MouseEnter and MouseLeave still come.
    int m_clickLocked = 0;
    // The decide effect: "拡大" or empty.
    std::string m_decideEffect;
    // A second text of the object file that the button does not use.
    std::string m_spareText;
    // When U is not -1 the button shows the cell at (U, V) whatever its state.
    int m_cellOverrideU = -1;
    int m_cellOverrideV = -1;

    // Presses and releases are taken only outside the effect and the disabled state, while visible,
    // enabled, not click-locked and fully opaque; moves under the same conditions but the lock.
    bool TakesMouse(bool click) const;
};

// A button whose hit area is a polygon: the first region while in the normal state, the second (when
// there is one) once the button is hovered or decided. The owner makes both.
class RegionButton : public Button {
public:
    int HitTest(const Input::Point& point) override;

    PolygonRegion m_firstRegion;
    std::unique_ptr<PolygonRegion> m_secondRegion;
};

}  // namespace Controls
