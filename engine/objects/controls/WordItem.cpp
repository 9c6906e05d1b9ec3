/*
 * Shows a word's title with a cursor and a badge and answers the pointer. Initialize takes both
 * parts and the title's place from the layout; box is updated but not drawn whole, since Draw
 * draws cursor, title and badge one by one. wordKey has to be set before SetTitle, which looks up
 * the word's state by it. Both mouse handlers test OverTitle, and a release over the title raises
 * Decided.
 */
#include "engine/objects/controls/WordItem.h"

#include "engine/core/setting/SettingManager.h"
#include "engine/core/variable/SystemVariableManager.h"
#include "engine/media/drawing/Matrix.h"
#include "engine/objects/BoardObject.h"
#include "engine/objects/MouseDecorater.h"

namespace Controls {
namespace {

constexpr const char* kLockedTitle = WordItem::kLockedTitle;

}  // namespace

void WordItem::Initialize() {
    box.Load(kLayoutName);
    box.m_visible = 1;
    box.m_alpha = 255;
    cursorPart = dynamic_cast<Objects::BoardObject*>(box.FindPart(kCursorPart));
    if (cursorPart != nullptr) {
        cursorPart->m_visible = 0;
        cursorPart->m_alpha = 255;
    }
    newBadge = dynamic_cast<Objects::BoardObject*>(box.FindPart(kNewPart));
    if (newBadge != nullptr) {
        newBadge->m_visible = 0;
        newBadge->m_alpha = 0;
    }
    if (const Objects::Object* anchor = box.FindPart(kTitlePart)) {
        title.m_x = anchor->m_x;
        title.m_y = anchor->m_y;
    }
}

void WordItem::Finalize() {
    // Both point into box, so they are cleared before it is finalized.
    cursorPart = nullptr;
    newBadge = nullptr;
    title.Finalize();
    box.Finalize();
}

void WordItem::SetTitle(const std::string& text) {
    const Setting::SettingManager* settings = Setting::SettingManager::instance;
    const std::string fontSpec =
        settings != nullptr ? Objects::Text::FontSpecOf(settings->System.DefaultFont) : "";
    title.Clear();
    if (text.empty()) return;
    const Variable::SystemVariableManager* variables = Variable::SystemVariableManager::instance;
    // Without a variable manager the state is 0, so the word counts as locked.
    const int state = variables != nullptr ? variables->GetValue(wordKey) : 0;
    title.SetText(state < 1 ? kLockedTitle : text, fontSpec, kTitleColor, 1, 1, 0xFFFFFFFFu, 0x40C8C8C8u,
                  0xC0808080u);
}

void WordItem::Update() {
    box.Update();
    title.Update();
}

void WordItem::Draw() {
    if (m_visible != 1) return;
    const Drawing::Matrix transform = Drawing::Matrix::Translation(m_x + m_offsetX, m_y + m_offsetY, 0.0f);
    // The cursor is drawn only on a selected row, and is made visible here even if OnMouseMove has
    // hidden it.
    if (selected != 0 && cursorPart != nullptr) {
        cursorPart->m_visible = 1;
        cursorPart->m_alpha = 255;
        cursorPart->Draw(&transform);
    }
    title.Draw(&transform);
    if (newBadge != nullptr && newBadge->m_visible == 1) newBadge->Draw(&transform);
}

bool WordItem::OverTitle(const Input::Point& point) {
    const int left = static_cast<int>(m_x) + static_cast<int>(title.m_x);
    const int top = static_cast<int>(m_y) + static_cast<int>(title.m_y);
    const int right = left + title.GetWidth();
    // With m_y 100, title.m_y 4 and a title height of 40, y from 104 to 123 hits; fractions of
    // both positions are cut off before they are added.
    const int bottom = top + title.GetHeight() / 2;
    return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
}

void WordItem::OnLeftButtonUp(const Input::Point& point) {
    // A layout without the cursor part turns the mouse handling off altogether, Decided included.
    if (cursorPart == nullptr || m_visible != 1) return;
    if (OverTitle(point)) {
        RaiseEvent(Decided, this);
        cursorPart->m_visible = 1;
        cursorPart->m_alpha = 255;
    } else {
        cursorPart->m_visible = 0;
    }
}

void WordItem::OnMouseMove(const Input::Point& point) {
    if (cursorPart == nullptr || m_visible != 1) return;
    if (OverTitle(point)) {
        if (const Setting::SettingManager* settings = Setting::SettingManager::instance)
            title.SetColor(settings->Special.TipsSelectColor);
        Input::MouseDecorater::Ask(Input::MouseDecorater::Hand);
        cursorPart->m_visible = 1;
        cursorPart->m_alpha = 255;
    } else {
        cursorPart->m_visible = 0;
        // Takes back the hover colour once the pointer has left the title.
        title.SetColor(kTitleColor);
    }
}

}  // namespace Controls
