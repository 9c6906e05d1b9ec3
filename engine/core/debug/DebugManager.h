#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/utility/Singleton.h"

namespace Debug {

class DebugDlg;

// Owns the debug window and offers the program's one logging operation.
class DebugManager : public Utility::Singleton<DebugManager> {
public:
    DebugManager();
    ~DebugManager() override;

    // Opens the debug window beside the main window when the DebugWindow setting is on; its log starts
    // with the lines written before this manager was made.
    void CreateDebugWindow();

    // Appends the line to the debug window's log when the setting is on and the window exists. Lines
    // from other threads wait for the main thread's next idle pass.
    void Output(const std::string& text);

    // The main thread's idle work for the window: queued lines, its timer, its buttons and drawing.
    // A window the player closed is destroyed here.
    void OnIdle(uint32_t now);

    DebugDlg* m_pDebugDlg = nullptr;

private:
    static bool DebugWindowSetting();

    std::thread::id m_mainThread;
    std::mutex m_queueLock;
    std::vector<std::string> m_queue;
    std::vector<std::string> m_earlyLines;
};

}  // namespace Debug
