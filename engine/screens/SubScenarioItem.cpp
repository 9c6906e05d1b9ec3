/*
 * Shows one entry of a replay list as a numbered title with two status boards, and turns pointer
 * input over the title into events. Setup copies the row and derives text, position and boards
 * from State, so it has to follow Initialize, which loads the layout whose parts it looks up. The
 * pointer handlers read State afresh, while text and boards keep what the last Setup gave them. An
 * owner learns of the pointer through MouseEnter, MouseLeave and Decided.
 */
#include "engine/screens/SubScenarioItem.h"

#include <cstdio>

#include "engine/core/setting/SettingManager.h"
#include "engine/core/variable/SystemVariableManager.h"
#include "engine/media/drawing/Matrix.h"
#include "engine/objects/MouseDecorater.h"
#include "engine/scenes/ScreenNames.h"

namespace Scenes {
namespace {

namespace N = ScreenNames;

constexpr const char* kTitlePart = N::kMemoryItemParts[0];
constexpr const char* kCheckPart = N::kMemoryItemParts[1];
constexpr const char* kNewPart = N::kMemoryItemParts[2];
constexpr uint32_t kTitleColor = 0xFF000000u;

}  // namespace

void SubScenarioItem::Initialize() {
    m_layout.Load(N::kMemoryItemLayout);
    m_layout.m_visible = 1;
    m_layout.m_alpha = 255;
    SetStatusBoards(0, 0);
}

void SubScenarioItem::Finalize() {
    m_title.Finalize();
    m_layout.Finalize();
}

int SubScenarioItem::State() const {
    // Without the variable manager the row counts as 0: it shows as locked and takes no pointer.
    return Variable::SystemVariableManager::instance != nullptr
               ? Variable::SystemVariableManager::instance->GetValue(m_row.replayName)
               : 0;
}

void SubScenarioItem::Setup(int number, const SubScenarioRow& row) {
    m_row = row;
    m_title.Clear();
    m_hovered = 0;
    const int state = State();
    char text[512];
    // The number is padded to two digits, so 7 gives "07". snprintf keeps at most 511 bytes and
    // the terminator.
    std::snprintf(text, sizeof text, "%02d　%s", number, state >= 1 ? row.title.c_str() : N::kLockedWord);
    if (const Setting::SettingManager* settings = Setting::SettingManager::instance)
        m_title.SetText(text, settings->Special.MemoryNameFont);
    m_title.SetColor(kTitleColor);
    if (const Objects::Object* anchor = m_layout.FindPart(kTitlePart)) {
        m_title.m_x = anchor->m_x;
        m_title.m_y = anchor->m_y;
    }
    m_title.SetLettersAlpha(255);
    m_title.m_visible = 1;
    // State 2 shows the check board, state 1 the new board; 0 hides both.
    SetStatusBoards(state == 2 ? 1 : 0, state == 1 ? 1 : 0);
}

void SubScenarioItem::ShowBoard(const char* name, int visible) {
    if (Objects::Object* board = m_layout.FindPart(name)) {
        board->m_visible = visible;
        board->m_alpha = visible != 0 ? 255 : 0;
    }
}

void SubScenarioItem::SetStatusBoards(int seen, int fresh) {
    ShowBoard(kCheckPart, seen);
    ShowBoard(kNewPart, fresh);
}

void SubScenarioItem::Update() {
    if (m_visible != 1) return;
    m_layout.Update();
    m_title.Update();
}

void SubScenarioItem::Draw() {
    if (m_visible != 1) return;
    const Drawing::Matrix transform = Drawing::Matrix::Translation(m_x + m_offsetX, m_y + m_offsetY, 0.0f);
    m_layout.Draw(&transform);
    m_title.Draw(&transform);
}

bool SubScenarioItem::OverTitle(const Input::Point& point) {
    const int left = static_cast<int>(m_x + m_title.m_x);
    const int top = static_cast<int>(m_y + m_title.m_y);
    // Half the text's height counts, and the right and bottom edges are outside: with top 100 and
    // height 40, y from 100 to 119 hits.
    return point.x >= left && point.x < left + m_title.GetWidth() && point.y >= top &&
           point.y < top + m_title.GetHeight() / 2;
}

void SubScenarioItem::OnMouseMove(const Input::Point& point) {
    if (m_visible != 1 || State() < 1) return;
    if (OverTitle(point)) {
        if (const Setting::SettingManager* settings = Setting::SettingManager::instance)
            m_title.SetColor(settings->Special.MemorySelectColor);
        Input::MouseDecorater::Ask(Input::MouseDecorater::Hand);
        // m_hovered changes after the event, so moves within the title raise nothing more.
        if (m_hovered == 0) RaiseEvent(Controls::MouseEnter, this);
        m_hovered = 1;
    } else {
        m_title.SetColor(kTitleColor);
        if (m_hovered != 0) RaiseEvent(Controls::MouseLeave, this);
        m_hovered = 0;
    }
}

void SubScenarioItem::OnLeftButtonUp(const Input::Point& point) {
    if (m_visible != 1 || State() < 1) return;
    if (OverTitle(point)) RaiseEvent(Controls::Decided, this);
}

}  // namespace Scenes
