#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/DebugWindow.h"

namespace Platform {
class Window;
}

namespace Debug {

// The debug window's content: the log, the script position being executed, and three system and
// three play variables chosen by name, refreshed every 300 ms.
class DebugDlg {
public:
    static constexpr uint32_t kRefreshTimer = 7787;
    static constexpr uint32_t kRefreshPeriod = 300;

    DebugDlg();
    ~DebugDlg();
    DebugDlg(const DebugDlg&) = delete;
    DebugDlg& operator=(const DebugDlg&) = delete;

    // Opens the window beside the owner with an empty log and initialises it. False when no window
    // could be made.
    bool Create(const Platform::Window* owner);
    // Fills the pickers with the variable names (byte-wise name order) and starts the refresh timer.
    void OnInitDialog();

    // The log becomes log + text + "\r\n" and shows its last line.
    void AppendLog(const std::string& text);
    void SetScriptPosition(const std::string& fileName, int line);
    void OnClearLog();
    // The chosen variables' values, "%d"; 0 for a name that is not there or no choice.
    void RefreshVariables();

    // Idle work on the main thread: the clear button, the timer and drawing. False once the player has
    // closed the window.
    bool OnIdle(uint32_t now);

    // The value a picker shows, as text.
    const std::string& PickerValue(int picker) const { return m_values[static_cast<size_t>(picker)]; }
    Platform::DebugWindow& Window() { return m_window; }

    std::string m_log;
    std::string m_scriptFile;
    std::string m_scriptLine;

private:
    Platform::DebugWindow m_window;
    std::array<std::string, Platform::DebugWindow::kPickers> m_values;
    uint32_t m_timerStart = 0;
};

}  // namespace Debug
