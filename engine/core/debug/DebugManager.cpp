/*
 * Routes log lines to the debug window, whose dialog is touched by the main thread alone. Output
 * appends at once on that thread and queues lines from others; OnIdle empties the queue, then lets
 * the dialog work and destroys it once closed.
 */
#include "engine/core/debug/DebugManager.h"

#include "engine/core/debug/DebugDlg.h"
#include "engine/core/debug/Log.h"
#include "engine/core/setting/SettingManager.h"
#include "engine/core/shell/MainWindow.h"

namespace Debug {

// The constructing thread counts as the main thread from here on, so the manager must be made on
// the thread that runs OnIdle.
DebugManager::DebugManager() : m_mainThread(std::this_thread::get_id()), m_earlyLines(TakeEarlyLines()) {}

DebugManager::~DebugManager() {
    delete m_pDebugDlg;
    m_pDebugDlg = nullptr;
}

bool DebugManager::DebugWindowSetting() {
    return Setting::SettingManager::instance != nullptr &&
           Setting::SettingManager::instance->System.DebugWindow != 0;
}

void DebugManager::CreateDebugWindow() {
    // The lines of start-up before this manager existed open the log, or go with the setting off.
    std::vector<std::string> early;
    early.swap(m_earlyLines);
    if (!DebugWindowSetting() || m_pDebugDlg != nullptr) return;
    auto* dialog = new DebugDlg();
    const Platform::Window* owner =
        Shell::IMainWindow::current != nullptr ? &Shell::IMainWindow::current->GetWindow() : nullptr;
    if (!dialog->Create(owner)) {
        delete dialog;
        return;
    }
    // Set only after Create succeeded, so a non-null pointer means a dialog whose window was
    // opened.
    m_pDebugDlg = dialog;
    for (const std::string& line : early) m_pDebugDlg->AppendLog(line);
}

void DebugManager::Output(const std::string& text) {
    if (!DebugWindowSetting()) return;
    if (std::this_thread::get_id() != m_mainThread) {
        std::lock_guard lock(m_queueLock);
        m_queue.push_back(text);
        return;
    }
    if (m_pDebugDlg != nullptr) m_pDebugDlg->AppendLog(text);
}

void DebugManager::OnIdle(uint32_t now) {
    std::vector<std::string> queued;
    {
        // The lock covers just the swap, so logging threads never wait for the window. The queue
        // is emptied even without a window and cannot pile up.
        std::lock_guard lock(m_queueLock);
        queued.swap(m_queue);
    }
    if (m_pDebugDlg == nullptr) return;
    for (const std::string& line : queued) m_pDebugDlg->AppendLog(line);
    if (!m_pDebugDlg->OnIdle(now)) {
        // Closed by the player: from now on every line is dropped.
        delete m_pDebugDlg;
        m_pDebugDlg = nullptr;
    }
}

}  // namespace Debug
