/*
 * Fills one box of the quick-load list from its index, save time and new flag, and turns a click
 * inside it into Decided. Initialize loads the layout and the digit cells, then calls Refresh,
 * which pushes the fields into the layout parts. The fields are plain data, so code that changes
 * them later has to call Refresh itself before the box shows the new values.
 */
#include "engine/screens/QuickLoadPlayData.h"

#include <cstdio>
#include <string>

#include "engine/objects/BoardObject.h"
#include "engine/objects/MouseDecorater.h"

namespace Scenes {
namespace {

const char* const kDateParts[12] = {"qload_box_year1000", "qload_box_year100", "qload_box_year10",
                                    "qload_box_year1",    "qload_box_mon10",   "qload_box_mon1",
                                    "qload_box_day10",    "qload_box_day1",    "qload_box_hour10",
                                    "qload_box_hour1",    "qload_box_min10",   "qload_box_min1"};
const char* const kNumberParts[3] = {"qload_box_no100", "qload_box_no10", "qload_box_no1"};
const char* const kNewBadge = "save_box01_new";
const char* const kClickArea = "collision_dammy";

}  // namespace

QuickLoadPlayData::~QuickLoadPlayData() {
    m_layout.Finalize();
}

void QuickLoadPlayData::Initialize() {
    m_layout.Load("ADV_qload_Box");
    m_layout.m_alpha = 255;
    m_layout.m_visible = 1;
    m_numberCells.Load(1, 0);
    m_dateCells.Load(1, 1);
    SaveLoadUVData blank;
    blank.Load(1, 2);
    // The first row of type 2 is the picture of an empty digit. Without such a row m_blankCell
    // keeps what it held, by default (0, 0).
    if (!blank.m_cells.empty()) m_blankCell = blank.m_cells.front();
    Refresh();
}

void QuickLoadPlayData::Finalize() {
    m_layout.Finalize();
}

void QuickLoadPlayData::Update() {
    m_layout.Update();
}

void QuickLoadPlayData::Draw() {
    // The layout receives the box's position just before it is drawn. IsInside adds the area's
    // offset to m_x and m_y itself, so a hit test does not depend on an earlier Draw.
    m_layout.m_x = m_x;
    m_layout.m_y = m_y;
    m_layout.Draw();
}

void QuickLoadPlayData::SetNumberDigit(Objects::Object* part, int index) {
    m_numberCells.ShowDigit(part, index, m_blankCell);
}

void QuickLoadPlayData::SetDateDigit(Objects::Object* part, int index) {
    m_dateCells.ShowDigit(part, index, m_blankCell);
}

void QuickLoadPlayData::Refresh() {
    const std::string digits = m_saveTime != 0 ? SaveLoadUVData::DateDigits(m_saveTime) : std::string();
    // A position past the end of the string gets -1, the blank digit. A save time of 0, or one
    // that DateDigits cannot convert, gives an empty string and so blanks all twelve positions.
    for (size_t k = 0; k < 12; ++k)
        SetDateDigit(m_layout.FindPart(kDateParts[k]), k < digits.size() ? digits[k] - '0' : -1);
    // The place in the list, from 000.
    char number[16];
    // Index 7 becomes "007", so the three parts receive 0, 0 and 7.
    std::snprintf(number, sizeof number, "%03d", m_index);
    for (int k = 0; k < 3; ++k) SetNumberDigit(m_layout.FindPart(kNumberParts[k]), number[k] - '0');
    if (Objects::Object* badge = m_layout.FindPart(kNewBadge)) {
        badge->m_alpha = m_isNew != 0 ? 255 : 0;
        badge->m_visible = m_isNew != 0 ? 1 : 0;
    }
}

// The click area's own place inside the box counts.
bool QuickLoadPlayData::IsInside(const Input::Point& point) {
    Objects::Object* area = m_layout.FindPart(kClickArea);
    if (area == nullptr) return false;
    const int left = static_cast<int>(m_x + area->m_x);
    const int top = static_cast<int>(m_y + area->m_y);
    // The right and bottom edges are outside: with left 10 and width 50, x hits from 10 to 59.
    return point.x >= left && point.x < left + area->GetWidth() && point.y >= top &&
           point.y < top + area->GetHeight();
}

void QuickLoadPlayData::OnLeftButtonUp(const Input::Point& point) {
    if (m_layout.FindPart(kClickArea) != nullptr && IsInside(point)) RaiseEvent(Controls::Decided, this);
}

void QuickLoadPlayData::OnMouseMove(const Input::Point& point) {
    if (m_layout.FindPart(kClickArea) == nullptr) return;
    const int hovered = IsInside(point) ? 1 : 0;
    // A box without a save still tracks hovering but does not ask for the mouse change.
    if (hovered == 1 && m_saveTime != 0) Input::MouseDecorater::Ask(1);
    const bool changed = hovered != m_hovered;
    m_hovered = hovered;
    if (changed) Refresh();
}

}  // namespace Scenes
