#pragma once

#include <cstdint>
#include <string>

#include "engine/objects/LayoutObject.h"
#include "engine/objects/controls/Control.h"
#include "engine/screens/SaveLoadUVData.h"

namespace Scenes {

// One slot box of the save and load screen (layout "Save_Box"): the slot number, the date and time of
// the save, the "new" badge of the last manual save, the slot's thumbnail and its route plate. The
// screen fills the fields from the slot's row and asks for a Refresh; a click raises Decided.
class PlayDataParts : public Controls::Control {
public:
    PlayDataParts() = default;
    ~PlayDataParts() override;

    int GetWidth() override { return 0; }
    int GetHeight() override { return 0; }
    void Initialize() override;
    void Finalize() override;
    void Update() override;
    using Controls::Control::Draw;
    void Draw() override;
    virtual void Refresh();

    void OnLeftButtonUp(const Input::Point& point) override;
    void OnMouseMove(const Input::Point& point) override;

    // -1 shows the blank digit; 0-9 the date cell of that row.
    void SetDateDigit(Objects::Object* part, int index);

    int m_loadMode = 0;
    int m_slotNumber = 0;
    int64_t m_saveTime = 0;  // 0: the slot is empty
    int m_isNew = 0;
    std::string m_thumbnailPath;
    int m_route = 0;
    Objects::LayoutObject m_layout;
    SaveLoadUVData m_numberCells;
    SaveLoadUVData m_dateCells;
    SaveLoadUVData m_routeCells;
    SaveLoadUVData::Cell m_blankCell;

private:
    bool IsInside(const Input::Point& point);
};

}  // namespace Scenes
