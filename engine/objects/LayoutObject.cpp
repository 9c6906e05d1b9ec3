#include "engine/objects/LayoutObject.h"

namespace Objects {
namespace {

template <typename Listener, typename Call>
void ForEachListener(const std::vector<Object*>& children, Call call) {
    for (Object* child : children)
        if (auto* listener = dynamic_cast<Listener*>(child)) call(listener);
}

}  // namespace

LayoutObject::~LayoutObject() {
    Finalize();
}

Object* LayoutObject::FindPart(const std::string& name) const {
    for (Object* child : m_children)
        if (child->m_name == name) return child;
    return nullptr;
}

void LayoutObject::Finalize() {
    for (Object* child : m_children) {
        child->Finalize();
        delete child;
    }
    m_children.clear();
}

void LayoutObject::Update() {
    for (Object* child : m_children) child->Update();
}

void LayoutObject::Draw() {
    for (Object* child : m_children) child->Draw();
}

void LayoutObject::OnLeftButtonDown(const Input::Point& point) {
    ForEachListener<Input::IMouseListener>(m_children, [&](auto* l) { l->OnLeftButtonDown(point); });
}
void LayoutObject::OnLeftButtonUp(const Input::Point& point) {
    ForEachListener<Input::IMouseListener>(m_children, [&](auto* l) { l->OnLeftButtonUp(point); });
}
void LayoutObject::OnRightButtonDown(const Input::Point& point) {
    ForEachListener<Input::IMouseListener>(m_children, [&](auto* l) { l->OnRightButtonDown(point); });
}
void LayoutObject::OnRightButtonUp(const Input::Point& point) {
    ForEachListener<Input::IMouseListener>(m_children, [&](auto* l) { l->OnRightButtonUp(point); });
}
void LayoutObject::OnWheel(int delta) {
    ForEachListener<Input::IMouseListener>(m_children, [&](auto* l) { l->OnWheel(delta); });
}
void LayoutObject::OnMouseMove(const Input::Point& point) {
    ForEachListener<Input::IMouseListener>(m_children, [&](auto* l) { l->OnMouseMove(point); });
}
void LayoutObject::OnKeyDown(int keyCode) {
    ForEachListener<Input::IKeyboardListener>(m_children, [&](auto* l) { l->OnKeyDown(keyCode); });
}
void LayoutObject::OnKeyUp(int keyCode) {
    ForEachListener<Input::IKeyboardListener>(m_children, [&](auto* l) { l->OnKeyUp(keyCode); });
}

}  // namespace Objects
