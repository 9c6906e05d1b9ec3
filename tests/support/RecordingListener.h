#pragma once

#include <string>
#include <vector>

#include "engine/media/input/IKeyboardListener.h"
#include "engine/media/input/IMouseListener.h"

namespace TestSupport {

// Writes every event it receives as a short line ("keydown 28", "leftdown 10,20", "wheel 120"),
// prefixed with its tag when it has one, into a log that several listeners may share.
class RecordingListener : public Input::IMouseListener, public Input::IKeyboardListener {
public:
    explicit RecordingListener(std::vector<std::string>* log, std::string tag = "")
        : m_log(log), m_tag(tag) {}

    void OnKeyDown(int code) override { Write("keydown " + std::to_string(code)); }
    void OnKeyUp(int code) override { Write("keyup " + std::to_string(code)); }
    void OnLeftButtonDown(const Input::Point& p) override { Write("leftdown " + At(p)); }
    void OnLeftButtonUp(const Input::Point& p) override { Write("leftup " + At(p)); }
    void OnRightButtonDown(const Input::Point& p) override { Write("rightdown " + At(p)); }
    void OnRightButtonUp(const Input::Point& p) override { Write("rightup " + At(p)); }
    void OnWheel(int delta) override { Write("wheel " + std::to_string(delta)); }
    void OnMouseMove(const Input::Point& p) override { Write("move " + At(p)); }

private:
    static std::string At(const Input::Point& p) { return std::to_string(p.x) + "," + std::to_string(p.y); }
    void Write(const std::string& line) { m_log->push_back(m_tag.empty() ? line : m_tag + ":" + line); }

    std::vector<std::string>* m_log;
    std::string m_tag;
};

}  // namespace TestSupport
