/*
 * Keeps an owned, ordered list of parts loaded from a layout file and passes updates, drawing and
 * input on to them. The list order is also the drawing order, so later parts lie on top. Mouse and
 * key events go through ForEachListener to the parts that implement the listener interface, while
 * HandleFocusKey is a separate path that moves a hover state between buttons with the keys.
 * m_pFocused points into the list without owning anything, and Finalize deletes the parts.
 */
#include "engine/objects/LayoutObject.h"

#include <algorithm>

#include "engine/core/debug/Log.h"
#include "engine/core/io/FileManager.h"
#include "engine/core/setting/SettingManager.h"
#include "engine/media/drawing/Matrix.h"
#include "engine/objects/Animation.h"
#include "engine/objects/LayoutLoader.h"
#include "engine/objects/controls/Accessory.h"
#include "engine/objects/controls/Button.h"
#include "engine/platform/Cp932.h"
#include "engine/platform/DirectInputKeys.h"

namespace Objects {
namespace {

// A press goes to the children first to last; every other input last to first, so the part drawn
// on top hears it first. A handler may change the layout while it is told (a screen that closes or
// rebuilds its parts on a click): the children are walked from a copy, and one that has left the
// layout meanwhile is not told.
template <typename Listener, typename Call>
void ForEachListener(const std::vector<Object*>& children, bool lastFirst, Call call) {
    std::vector<Object*> snapshot = children;
    if (lastFirst) std::reverse(snapshot.begin(), snapshot.end());
    for (Object* child : snapshot) {
        // Here children is the layout's live list, so a part removed by an earlier handler is no
        // longer found. Only the address is compared, so a deleted part is never touched; the cast
        // below would need a living object.
        if (std::find(children.begin(), children.end(), child) == children.end()) continue;
        if (auto* listener = dynamic_cast<Listener*>(child)) call(listener);
    }
}

bool DebugWindowOn() {
    return Setting::SettingManager::instance != nullptr &&
           Setting::SettingManager::instance->System.DebugWindow != 0;
}

}  // namespace

LayoutObject::~LayoutObject() {
    Finalize();
}

void LayoutObject::Load(const std::string& name) {
    if (name.empty()) return;
    const std::string folder = IO::FileManager::instance != nullptr
                                   ? IO::FileManager::instance->GetPath(IO::FileManager::Layout)
                                   : "";
    const std::string path = folder + name + ".qmlay";
    LayoutLoader loader;
    // The loader appends to m_children, so replacing the parts needs Finalize first. Initialize
    // runs only once the whole file has been read.
    if (loader.Load(path, m_children) != 0) {
        for (Object* child : m_children) child->Initialize();
    } else if (DebugWindowOn()) {
        Debug::Log("layout object initialize error(%s)", path.c_str());
    }
}

Object* LayoutObject::FindPart(const std::string& name) const {
    // With equal names the first in the list wins.
    for (Object* child : m_children)
        if (child->m_name == name) return child;
    return nullptr;
}

Object* LayoutObject::FindPartByPartialName(const std::string& text) const {
    // In CP932 the second byte of a character can equal an ASCII letter, so a plain byte search
    // could match in the middle of one.
    for (Object* child : m_children)
        if (Platform::Cp932::Find(child->m_name, text) != std::string::npos) return child;
    return nullptr;
}

// The layout takes the object over and deletes it in Finalize. With parts a, b, c and afterName
// "a" the order becomes a, new, b, c, so the new part is drawn over a and under b. An empty or
// unknown afterName puts it at the end, on top.
void LayoutObject::AddPart(const std::string& name, Object* object, const std::string& afterName) {
    if (object == nullptr) return;
    object->m_name = name;
    auto at = m_children.end();
    if (!afterName.empty()) {
        auto after = std::find_if(m_children.begin(), m_children.end(),
                                  [&](const Object* child) { return child->m_name == afterName; });
        if (after != m_children.end()) at = after + 1;
    }
    m_children.insert(at, object);
}

void LayoutObject::ResetAccessories() {
    for (Object* child : m_children) {
        auto* accessory = dynamic_cast<Controls::Accessory*>(child);
        if (accessory == nullptr) continue;
        // Sets the accessory's animations back to looping from their first frame, which also
        // undoes the Once that Dialog::Answer sets.
        for (Object* part : accessory->m_parts) {
            auto* animation = dynamic_cast<Animation*>(part);
            if (animation == nullptr) continue;
            animation->m_frameIndex = 0;
            animation->m_frameCounter = 0;
            animation->m_visible = 1;
            animation->m_mode = Animation::Looping;
        }
    }
}

void LayoutObject::Finalize() {
    // Would otherwise point at a button that is deleted below.
    m_pFocused = nullptr;
    // Emptied before the children go, so a child that reaches back into its layout finds nothing.
    std::vector<Object*> children;
    children.swap(m_children);
    for (Object* child : children) {
        child->Finalize();
        delete child;
    }
}

void LayoutObject::Update() {
    // Walks the live list, so a child's Update must not add or remove parts of this layout.
    for (Object* child : m_children) child->Update();
}

void LayoutObject::Draw(const Drawing::Matrix* parent) {
    const Drawing::Matrix transform = GetObjectTransform(parent);
    for (Object* child : m_children) {
        // A hidden part still gets its Draw call, with alpha 0. A part with m_ownAlpha set keeps
        // its own value, but once it has been hidden that value is 0, and showing it again does
        // not bring the old one back here.
        if (child->m_visible == 0)
            child->m_alpha = 0;
        else if (child->m_ownAlpha == 0)
            child->m_alpha = m_alpha;
        child->Draw(&transform);
    }
}

void LayoutObject::OnLeftButtonDown(const Input::Point& point) {
    ForEachListener<Input::IMouseListener>(m_children, false, [&](auto* l) { l->OnLeftButtonDown(point); });
}
void LayoutObject::OnLeftButtonUp(const Input::Point& point) {
    ForEachListener<Input::IMouseListener>(m_children, true, [&](auto* l) { l->OnLeftButtonUp(point); });
}
void LayoutObject::OnRightButtonDown(const Input::Point& point) {
    ForEachListener<Input::IMouseListener>(m_children, true, [&](auto* l) { l->OnRightButtonDown(point); });
}
void LayoutObject::OnRightButtonUp(const Input::Point& point) {
    ForEachListener<Input::IMouseListener>(m_children, true, [&](auto* l) { l->OnRightButtonUp(point); });
}
void LayoutObject::OnWheel(int delta) {
    ForEachListener<Input::IMouseListener>(m_children, true, [&](auto* l) { l->OnWheel(delta); });
}
void LayoutObject::OnMouseMove(const Input::Point& point) {
    // The pointer takes over from the keys: each button shows again whether it is under it.
    m_pFocused = nullptr;
    ForEachListener<Input::IMouseListener>(m_children, true, [&](auto* l) { l->OnMouseMove(point); });
}
void LayoutObject::OnKeyDown(int keyCode) {
    ForEachListener<Input::IKeyboardListener>(m_children, true, [&](auto* l) { l->OnKeyDown(keyCode); });
}
void LayoutObject::OnKeyUp(int keyCode) {
    ForEachListener<Input::IKeyboardListener>(m_children, true, [&](auto* l) { l->OnKeyUp(keyCode); });
}

Controls::Button* LayoutObject::FocusedButton() const {
    if (m_pFocused == nullptr) return nullptr;
    // A part can leave the list without m_pFocused being cleared, so the pointer is looked up by
    // address before anyone uses it.
    const bool present = std::find(m_children.begin(), m_children.end(), m_pFocused) != m_children.end();
    return present ? m_pFocused : nullptr;
}

// Tells whether the key was used. Enter decides the focused button and gives false when there is
// none or it does not take the mouse; an arrow gives true even when no button can be reached.
bool LayoutObject::HandleFocusKey(int keyCode) {
    Controls::Button* focused = FocusedButton();
    if (keyCode == Platform::Dik::Return || keyCode == Platform::Dik::NumpadEnter) {
        if (focused == nullptr || !focused->TakesMouse(true)) return false;
        focused->Decide();
        return true;
    }
    int step = 0;
    if (keyCode == Platform::Dik::Down || keyCode == Platform::Dik::Right)
        step = 1;
    else if (keyCode == Platform::Dik::Up || keyCode == Platform::Dik::Left)
        step = -1;
    else
        return false;

    // The arrows follow the list order, not the place on the screen, and pass over buttons that do
    // not take the mouse.
    std::vector<Controls::Button*> buttons;
    for (Object* child : m_children)
        if (auto* button = dynamic_cast<Controls::Button*>(child);
            button != nullptr && button->TakesMouse(true))
            buttons.push_back(button);
    if (buttons.empty()) return true;
    const auto at = std::find(buttons.begin(), buttons.end(), focused);
    const int count = static_cast<int>(buttons.size());
    // Without a usable focus, a forward step starts at the first button and a backward step at the
    // last. With 3 buttons, Up from index 0 gives (0 - 1 + 3) % 3 = 2; adding count keeps the
    // remainder from going negative.
    int next = step > 0 ? 0 : count - 1;
    if (at != buttons.end()) next = (static_cast<int>(at - buttons.begin()) + step + count) % count;
    Controls::Button* target = buttons[static_cast<size_t>(next)];
    // The old button goes back to normal and is told so before the new one lights up. This also
    // covers a focused button that has stopped taking the mouse and is no longer among the
    // candidates.
    if (focused != nullptr && focused != target && focused->m_state == Controls::Button::Hover) {
        focused->m_state = Controls::Button::Normal;
        focused->RaiseEvent(Controls::MouseLeave, focused);
    }
    // A button already in Hover, for example under the pointer, gets the focus without a second
    // MouseEnter.
    if (target->m_state != Controls::Button::Hover) {
        target->m_state = Controls::Button::Hover;
        target->RaiseEvent(Controls::MouseEnter, target);
    }
    m_pFocused = target;
    return true;
}

}  // namespace Objects
