/*
 * Draws one save slot from plain fields and reports clicks on it. Initialize loads the layout and
 * the cell tables, then Refresh turns the fields into digits, badge, picture and plate. Changed
 * fields show only after another Refresh, whereas the position is passed to the layout at each
 * Draw. Clicks and mouse moves share one hit test, IsInside.
 */
#include "engine/screens/PlayDataParts.h"

#include <cstdio>

#include "engine/core/setting/SettingManager.h"
#include "engine/media/audio/SoundManager.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/media/drawing/TextureBoardManager.h"
#include "engine/objects/BoardObject.h"
#include "engine/objects/MouseDecorater.h"

namespace Scenes {
namespace {

// The date parts in the order of the twelve digits, year to minute.
const char* const kDateParts[12] = {"save_box01_y1000", "save_box01_year100", "save_box01_year10",
                                    "save_box01_year1", "save_box01_month10", "save_box01_month1",
                                    "save_box01_day10", "save_box01_day1",    "save_box01_hour10",
                                    "save_box01_hour1", "save_box01_min10",   "save_box01_min1"};
const char* const kNumberParts[3] = {"save_box01_no100", "save_box01_no10", "save_box01_no1"};
const char* const kNewBadge = "save_box01_new";
const char* const kThumbnail = "save_box01_thumb02";
const char* const kRoutePlate = "save_box01_root";
const char* const kClickArea = "save_box01";

}  // namespace

PlayDataParts::~PlayDataParts() {
    m_layout.Finalize();
}

void PlayDataParts::Initialize() {
    m_layout.Load("Save_Box");
    m_layout.m_alpha = 255;
    m_layout.m_visible = 1;
    m_numberCells.Load(0, 0);
    m_dateCells.Load(0, 1);
    m_routeCells.Load(0, 3);
    SaveLoadUVData blank;
    blank.Load(0, 2);
    // Only the first cell of this table is kept, as the picture of an empty digit place; the table
    // itself is local and goes at the end of Initialize.
    if (!blank.m_cells.empty()) m_blankCell = blank.m_cells.front();
    // Comes last because it needs the loaded layout and all the cell tables.
    Refresh();
}

void PlayDataParts::Finalize() {
    m_layout.Finalize();
}

void PlayDataParts::Update() {
    m_layout.Update();
}

void PlayDataParts::Draw() {
    m_layout.m_x = m_x;
    m_layout.m_y = m_y;
    m_layout.Draw();
}

void PlayDataParts::SetDateDigit(Objects::Object* part, int index) {
    m_dateCells.ShowDigit(part, index, m_blankCell);
}

void PlayDataParts::Refresh() {
    const std::string digits = m_saveTime != 0 ? SaveLoadUVData::DateDigits(m_saveTime) : std::string();
    // An empty slot has no digits, so all twelve places get -1, the blank cell. For a save at
    // 09:05 the last four places get 0, 9, 0 and 5.
    for (size_t k = 0; k < 12; ++k)
        SetDateDigit(m_layout.FindPart(kDateParts[k]), k < digits.size() ? digits[k] - '0' : -1);

    char number[16];
    // Slots count from 0 but show from 1: 0 gives "001", 41 gives "042". Three places suffice up
    // to slot index 998.
    std::snprintf(number, sizeof number, "%03d", m_slotNumber + 1);
    for (int k = 0; k < 3; ++k) {
        Objects::Object* part = m_layout.FindPart(kNumberParts[k]);
        // A negative number puts a minus sign in the first place: index -5 gives "-04". That
        // character lies below '0' and is passed over, so no negative row is asked for.
        if (part != nullptr && number[k] >= '0') m_numberCells.ShowRow(part, number[k] - '0');
    }

    if (Objects::Object* badge = m_layout.FindPart(kNewBadge)) {
        badge->m_alpha = m_isNew != 0 ? 255 : 0;
        badge->m_visible = m_isNew != 0 ? 1 : 0;
    }

    if (auto* thumbnail = dynamic_cast<Objects::BoardObject*>(m_layout.FindPart(kThumbnail))) {
        if (m_thumbnailPath.empty()) {
            thumbnail->m_visible = 0;
        } else if (Drawing::TextureBoardManager* boards = Drawing::TextureBoardManager::instance) {
            // The old board goes first: boards of one file are shared, and a slot saved again must
            // show its new picture.
            const int width = thumbnail->GetWidth();
            // The size is read while the old board is still in place, and the new board is made to
            // the same size.
            const int height = thumbnail->GetHeight();
            boards->DestroyBoard(thumbnail->m_pBoard);
            thumbnail->m_pBoard = boards->CreateBoardWithDiskImage(width, height, m_thumbnailPath);
            thumbnail->m_visible = 1;
        }
    }

    if (Objects::Object* plate = m_layout.FindPart(kRoutePlate);
        plate != nullptr && !m_routeCells.m_cells.empty()) {
        const int last = static_cast<int>(m_routeCells.m_cells.size()) - 1;
        const int row = m_route - 1;
        // The last row serves as the plate for an empty slot or a route out of range. With four
        // rows, route 1 shows row 0 and route 3 row 2, while routes 0 and 5 show row 3.
        m_routeCells.ShowRow(plate, m_saveTime == 0 || row < 0 || row > last ? last : row);
    }
}

// From the box's own position, whatever the place of the click area in the layout.
bool PlayDataParts::IsInside(const Input::Point& point) {
    Objects::Object* area = m_layout.FindPart(kClickArea);
    if (area == nullptr) return false;
    const int left = static_cast<int>(m_x);
    const int top = static_cast<int>(m_y);
    // The size comes from the click area, as this control's own GetWidth and GetHeight return 0.
    // The right and bottom edges are excluded: at x 100 and width 200, 299 is inside and 300 is
    // not, so boxes that touch never both take a click.
    return point.x >= left && point.x < left + area->GetWidth() && point.y >= top &&
           point.y < top + area->GetHeight();
}

void PlayDataParts::OnLeftButtonUp(const Input::Point& point) {
    if (!IsInside(point)) return;
    Audio::SoundManager* sound = Audio::SoundManager::instance;
    const Setting::SettingManager* settings = Setting::SettingManager::instance;
    // An empty slot on the load screen stays silent, while on the save screen it sounds like a
    // filled one.
    if ((m_saveTime != 0 || m_loadMode != 1) && sound != nullptr && settings != nullptr &&
        !settings->System.SaveLoadSe.empty()) {
        const std::string& name = settings->System.SaveLoadSe;
        if (sound->Load(name, Audio::SoundKindSe, false, true)) sound->Play(name, 0);
    }
    // Also for an empty slot on the load screen: the screen's handler checks the slot.
    RaiseEvent(Controls::Decided, this);
}

void PlayDataParts::OnMouseMove(const Input::Point& point) {
    // On the load screen a slot without a picture does not ask for the mouse decoration; here the
    // thumbnail path decides, not m_saveTime.
    if (m_thumbnailPath.empty() && m_loadMode == 1) return;
    if (IsInside(point)) Input::MouseDecorater::Ask(1);
}

}  // namespace Scenes
