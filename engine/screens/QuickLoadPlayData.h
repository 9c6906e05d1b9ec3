#pragma once

#include <cstdint>

#include "engine/objects/LayoutObject.h"
#include "engine/objects/controls/Control.h"
#include "engine/screens/SaveLoadUVData.h"

namespace Scenes {

// One slot box of the quick-load list (layout "ADV_qload_Box"): its place in the list, the date and
// time of the quick save and the "new" badge of the newest; a click raises Decided.
class QuickLoadPlayData : public Controls::Control {
public:
    QuickLoadPlayData() = default;
    ~QuickLoadPlayData() override;

    int GetWidth() override { return 0; }
    int GetHeight() override { return 0; }
    void Initialize() override;
    void Finalize() override;
    void Update() override;
    using Controls::Control::Draw;
    void Draw() override;
    // -1 shows the blank digit, 0-9 the cell of that row; anything else is ignored.
    virtual void SetNumberDigit(Objects::Object* part, int index);
    virtual void SetDateDigit(Objects::Object* part, int index);
    virtual void Refresh();

    void OnLeftButtonUp(const Input::Point& point) override;
    void OnMouseMove(const Input::Point& point) override;

    int m_hovered = 0;
    int m_index = 0;  // 0-99; the slot is 100 + index
    int64_t m_saveTime = 0;
    int m_isNew = 0;
    Objects::LayoutObject m_layout;
    SaveLoadUVData m_numberCells;
    SaveLoadUVData m_dateCells;
    SaveLoadUVData::Cell m_blankCell;

private:
    bool IsInside(const Input::Point& point);
};

}  // namespace Scenes
