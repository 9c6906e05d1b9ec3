#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/EventLoop.h"

struct SDL_Window;

namespace Platform {

class Window;

// The debug window: a second, small window beside the game with the log, the script position and six
// variable pickers (three system variables, three play variables). Drawn with Dear ImGui on SDL's
// software renderer, so it never touches the game's GL context. Every text handed in is engine text
// (CP932). Created and used on the main thread only.
class DebugWindow : public EventSink {
public:
    static constexpr int kPickers = 6;  // 0-2 the system variables, 3-5 the play variables

    struct Texts {
        std::string caption;
        std::string fileLabel;
        std::string lineLabel;
        std::string logLabel;
        std::string clearButton;
        std::string globalGroup;
        std::string localGroup;
    };

    DebugWindow();
    ~DebugWindow() override;
    DebugWindow(const DebugWindow&) = delete;
    DebugWindow& operator=(const DebugWindow&) = delete;

    // Opens the window beside the owner as PlaceBeside says, on the owner's display (where the window
    // system lets a program place its windows). False when it cannot be made.
    bool Open(const Texts& texts, const Window* owner);

    struct Rect {
        int x = 0, y = 0, width = 0, height = 0;
    };
    // The sizes of a window's frame around its client area.
    struct Borders {
        int top = 0, left = 0, bottom = 0, right = 0;
    };
    // Where a client area of `width` x `height` goes beside the owner's client area: its left frame
    // against the owner's right frame, tops level (both frames are of one kind); then moved left and
    // up as far as needed to keep the whole frame inside `usable` (the display without its panels),
    // yet never past the usable area's left or top edge.
    static void PlaceBeside(const Rect& owner, const Borders& borders, const Rect& usable, int width,
                            int height, int* x, int* y);
    void Close();
    bool IsOpen() const { return m_window != nullptr; }
    // True once after the player closed the window (its close box or Escape); the window is gone then.
    bool TakeClosedByPlayer();
    // True once for each press of the clear button.
    bool TakeClearRequest();

    void AppendLog(const std::string& text);
    void ClearLog();
    void SetScriptPosition(const std::string& file, const std::string& line);
    // The names offered by pickers 0-2 (`local` false) or 3-5 (`local` true), in the order given.
    void SetPickerNames(bool local, const std::vector<std::string>& names);
    // The chosen name of a picker, empty when none is chosen.
    std::string PickerSelection(int picker) const;
    void SelectPicker(int picker, const std::string& name);
    void SetPickerValue(int picker, const std::string& value);

    // Draws the window when something changed since the last drawing.
    void Render();

    bool HandleEvent(const SDL_Event& event) override;

    // The window's position on the desktop and its id (tests).
    void GetPosition(int* x, int* y) const;
    uint32_t Id() const;

private:
    struct Gui;
    void DrawContents();

    SDL_Window* m_window = nullptr;
    std::unique_ptr<Gui> m_gui;
    bool m_dirty = true;
    bool m_closedByPlayer = false;
    bool m_clearRequested = false;
    bool m_scrollToEnd = false;

    // UTF-8 copies for drawing, converted once when they change.
    Texts m_texts;
    std::string m_logUtf8;
    std::string m_fileUtf8;
    std::string m_lineUtf8;
    std::array<std::vector<std::string>, 2> m_namesUtf8;
    std::array<std::vector<std::string>, 2> m_namesCp932;
    std::array<int, kPickers> m_selected{-1, -1, -1, -1, -1, -1};
    std::array<std::string, kPickers> m_valuesUtf8;
};

}  // namespace Platform
