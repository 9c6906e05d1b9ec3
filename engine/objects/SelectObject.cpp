/*
 * Runs the choice menu: Open builds the boxes, Update steps the fade-in, open, fade-out and closed
 * states, and Draw shares the menu's alpha with the layout and boxes. The mouse and key handlers
 * act only in the open state. Focus and decisions refer to a box by its position in m_boxes, and
 * its button's name carries that position plus one. A decision just raises m_decided, which the
 * next Update turns into a call to Close.
 */
#include "engine/objects/SelectObject.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/debug/Log.h"
#include "engine/core/io/FileLoader.h"
#include "engine/core/io/FileManager.h"
#include "engine/core/setting/SettingManager.h"
#include "engine/media/input/InputManager.h"
#include "engine/objects/SoundEffect.h"
#include "engine/objects/Text.h"
#include "engine/objects/controls/Button.h"
#include "engine/platform/DirectInputKeys.h"

namespace Objects {
namespace {

constexpr const char* kButtonPrefix = "adv_select";

// The number that follows "adv_select" in a button's name, or -1.
int ButtonNumber(const std::string& name) {
    // "adv_select3" gives 3, while "adv_select_textbox" gives -1 because no digits follow the
    // prefix.
    const size_t prefix = std::strlen(kButtonPrefix);
    if (name.compare(0, prefix, kButtonPrefix) != 0) return -1;
    int number = -1;
    if (std::sscanf(name.c_str() + prefix, "%d", &number) != 1) return -1;
    return number;
}

// The layout file exists, as a loose file or as an entry of the layout archive.
bool LayoutExists(const std::string& name) {
    if (IO::FileManager::instance == nullptr) return false;
    IO::FileLoader loader;
    return loader.Open(IO::FileManager::instance->GetPath(IO::FileManager::Layout) + name + ".qmlay") == 1;
}

}  // namespace

SelectObject::SelectObject() {
    m_alpha = 0;
    m_visible = 0;
    m_focus = 0;
    m_decided = 0;
}

SelectObject::~SelectObject() {
    m_boxes.clear();
}

// Returns 1 on the step that reaches full alpha, which is clamped to 255.
int SelectObject::FadeInStep() {
    const int next = m_alpha + kFadeStep;
    m_alpha = std::min(next, 255);
    return next >= 255 ? 1 : 0;
}

// Once alpha is no more than one step, the menu hides itself and destroys its boxes, so pointers
// to them or their buttons must not be kept past this call.
int SelectObject::FadeOutStep() {
    if (m_alpha >= kFadeStep + 1) {
        m_alpha -= kFadeStep;
        return kFadingOut;
    }
    m_visible = 0;
    Finalize();
    m_alpha = 0;
    return kClosed;
}

void SelectObject::SetTextGrey(Text& text) {
    text.SetColor(kGrey);
}

void SelectObject::GreyColours(Object& object) {
    object.m_colorLeftTop = object.m_colorLeftBottom = object.m_colorRightTop = object.m_colorRightBottom =
        kGrey;
}

void SelectObject::SetTextWhite(Text& text) {
    text.SetColor(kWhite);
}

void SelectObject::WhiteColours(Object& object) {
    object.m_colorLeftTop = object.m_colorLeftBottom = object.m_colorRightTop = object.m_colorRightBottom =
        kWhite;
}

// m_boxItems is kept, so ItemIndexOf still answers after the menu has closed; Open is what clears
// it.
void SelectObject::Finalize() {
    m_boxes.clear();
    m_layout.Finalize();
}

void SelectObject::Open(const std::vector<std::string>& items, const std::vector<int>& enabled) {
    m_visible = 1;
    m_alpha = 0;
    m_state = kFadingIn;
    m_decided = 0;
    m_focus = 0;
    Finalize();
    m_boxItems.clear();

    char layoutName[32];
    std::snprintf(layoutName, sizeof layoutName, "ADV_select%d", static_cast<int>(items.size()));
    if (LayoutExists(layoutName)) {
        m_layout.Load(layoutName);
        m_layout.m_alpha = 0;
    } else {
        Debug::Log("選択肢のレイアウトがありません。(%s)", layoutName);
    }

    if (enabled.size() < items.size())
        Debug::Log("選択肢の有効フラグが足りません。(%d/%d) 足りない分は有効とします。",
                   static_cast<int>(enabled.size()), static_cast<int>(items.size()));
    int firstEnabled = -1;
    int n = 1;
    for (size_t i = 0; i < items.size(); ++i) {
        char childName[32];
        std::snprintf(childName, sizeof childName, "adv_select_box%02d", n);
        const Object* child = m_layout.FindPart(childName);
        // The number n advances only when a box is placed, so box numbers have no gaps. With two
        // placeholders and three items, the third item looks for "adv_select_box03", finds nothing
        // and gets no box.
        if (child == nullptr) continue;
        auto box = std::make_unique<SelectBoxParts>(static_cast<int>(i));
        box->m_text = items[i];
        box->m_enabled = i < enabled.size() ? enabled[i] : 1;
        box->Initialize();
        // The placeholder only supplies the position. The move comes after Initialize, which has
        // just loaded the parts at their layout coordinates.
        box->MoveBy(static_cast<int>(child->m_x), static_cast<int>(child->m_y));
        // Focus, keys and the decision all count boxes, so the first enabled one is counted so too.
        if (firstEnabled == -1 && box->m_enabled != 0) firstEnabled = static_cast<int>(m_boxes.size());
        if (Controls::Button* button = box->GetButton()) {
            char buttonName[32];
            std::snprintf(buttonName, sizeof buttonName, "adv_select%d", n);
            // The new name lets Decide and OnMouseMove get back to the box: "adv_select1" is
            // position 0.
            button->m_name = buttonName;
            button->AddHandler(Controls::DecideEffectStarted,
                               new Utility::Delegate<SelectObject, Controls::Control>(
                                   this, &SelectObject::OnBoxDecideEffectStarted));
        }
        // Pushed together with the box, so both lists share the same positions.
        m_boxItems.push_back(static_cast<int>(i));
        m_boxes.push_back(std::move(box));
        ++n;
    }
    // Stays -1 when no box is enabled; IsEnabledBox rejects that value, so Return then does
    // nothing.
    m_focus = firstEnabled;
    if (Setting::SettingManager::instance != nullptr)
        PlaySoundEffect(Setting::SettingManager::instance->System.SelectBoxSe);
    // Takes the first fade step and sets the highlight before anything is drawn.
    Update();
}

void SelectObject::OnBoxDecideEffectStarted(Controls::Control* sender) {
    Decide(sender);
}

// Returns the decided position, or -1 for a null sender or a name whose number is outside 1 to the
// box count. The boxes stay alive here, since the sender belongs to one of them.
int SelectObject::Decide(Controls::Control* sender) {
    const int number = sender != nullptr ? ButtonNumber(sender->m_name) : -1;
    // Only the menu's own boxes decide: the chosen index is always one of their positions.
    if (number < 1 || number > static_cast<int>(m_boxes.size())) return -1;
    m_focus = number - 1;
    m_decided = 1;
    if (Input::InputManager::instance != nullptr) Input::InputManager::instance->m_bAcceptInput = 0;
    return m_focus;
}

int SelectObject::ItemIndexOf(int position) const {
    return position >= 0 && position < static_cast<int>(m_boxItems.size()) ? m_boxItems[position] : -1;
}

bool SelectObject::IsEnabledBox(int position) const {
    return position >= 0 && position < static_cast<int>(m_boxes.size()) && m_boxes[position]->m_enabled != 0;
}

void SelectObject::Update() {
    if (m_visible != 1) return;
    if (m_decided == 1) {
        Close();
        m_decided = 0;
    }
    // Read after Close, so a state set there counts in this same frame. The local copy is written
    // back at the end and replaces anything stored in m_state in between.
    int state = m_state;
    if (state == kFadingIn) {
        if (FadeInStep() == 1) state = kOpen;
    } else if (state == kFadingOut) {
        state = FadeOutStep();
    }
    m_layout.Update();
    for (const auto& box : m_boxes) box->Update();
    RefreshHighlight();
    m_state = state;
}

void SelectObject::RefreshHighlight() {
    // A decision raised while the boxes were updating leaves the buttons and captions as they are
    // for this frame.
    if (m_decided == 1) return;
    for (size_t i = 0; i < m_boxes.size(); ++i) {
        const bool focused = static_cast<int>(i) == m_focus;
        if (Controls::Button* button = m_boxes[i]->GetButton()) {
            // Only a button that is losing the selection is reset; the others keep their state,
            // such as a press in progress.
            if (button->m_selected != 0 && !focused) button->m_state = Controls::Button::Normal;
            button->m_selected = focused ? 1 : 0;
        }
        if (focused)
            SetTextWhite(m_boxes[i]->m_caption);
        else
            SetTextGrey(m_boxes[i]->m_caption);
    }
}

void SelectObject::Draw(const Drawing::Matrix* parent) {
    if (m_visible != 1) return;
    m_layout.m_alpha = m_alpha;
    m_layout.Draw(parent);
    for (const auto& box : m_boxes) {
        box->m_alpha = m_alpha;
        // The overload without a matrix is needed, because the box's Draw(parent) does nothing.
        box->Draw();
    }
}

void SelectObject::OnLeftButtonDown(const Input::Point& point) {
    if (m_state != kOpen) return;
    for (const auto& box : m_boxes) box->OnLeftButtonDown(point);
}

void SelectObject::OnLeftButtonUp(const Input::Point& point) {
    if (m_state != kOpen) return;
    for (const auto& box : m_boxes) box->OnLeftButtonUp(point);
}

void SelectObject::OnMouseMove(const Input::Point& point) {
    if (m_state != kOpen) return;
    for (const auto& box : m_boxes) box->OnMouseMove(point);
    for (const auto& box : m_boxes) {
        Controls::Button* button = box->GetButton();
        // Focus follows the pointer onto enabled boxes and stays on the last one when the pointer
        // leaves. If regions overlap, the later box wins.
        if (button == nullptr || button->HitTest(point) == 0) continue;
        const int position = ButtonNumber(button->m_name) - 1;
        if (position >= 0 && box->m_enabled != 0) m_focus = position;
    }
}

void SelectObject::OnKeyDown(int keyCode) {
    if (m_state != kOpen || m_boxes.empty()) return;
    const int count = static_cast<int>(m_boxes.size());
    if (keyCode == Platform::Dik::Return || keyCode == Platform::Dik::NumpadEnter) {
        if (!IsEnabledBox(m_focus)) return;
        // Goes through the button's own Decide; m_decided is set only when its handler calls back.
        if (Controls::Button* button = m_boxes[m_focus]->GetButton()) button->Decide();
        return;
    }
    int candidate = 0;
    if (keyCode == Platform::Dik::Up || keyCode == Platform::Dik::Left) {
        // Focus wraps at both ends: with three boxes, Up from position 0 proposes 2 and Down from
        // 2 proposes 0.
        candidate = m_focus - 1 < 0 ? count - 1 : m_focus - 1;
    } else if (keyCode == Platform::Dik::Right || keyCode == Platform::Dik::Down) {
        candidate = m_focus + 1 >= count ? 0 : m_focus + 1;
    } else {
        return;
    }
    // Only the direct neighbour is tried, so focus stays put when that box is disabled.
    if (IsEnabledBox(candidate)) m_focus = candidate;
}

}  // namespace Objects
