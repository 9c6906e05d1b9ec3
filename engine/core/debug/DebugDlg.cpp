/*
 * Keeps the text of the debug window (log, script position, picked variable values) and copies
 * each change to the platform window that draws it. Create has to succeed before the rest is of
 * use: it opens the window and fills the pickers. After that OnIdle drives everything from the
 * main loop, and its false result makes DebugManager delete the dialog.
 */
#include "engine/core/debug/DebugDlg.h"

#include "engine/core/variable/SystemVariableManager.h"
#include "engine/core/variable/VariableManager.h"
#include "engine/platform/Clock.h"

namespace Debug {
namespace {

std::vector<std::string> NamesOf(const Variable::VariableCollector<int>& variables) {
    std::vector<std::string> names;
    for (const auto& entry : variables.Values()) names.push_back(entry.first);
    return names;
}

// Starts from 0, so a missing manager or a picker without a choice reads as 0.
int ValueOf(const Variable::VariableCollector<int>* variables, const std::string& name) {
    int value = 0;
    if (variables != nullptr && !name.empty()) variables->GetValue(name, value);
    return value;
}

}  // namespace

DebugDlg::DebugDlg() = default;

DebugDlg::~DebugDlg() {
    m_window.Close();
}

bool DebugDlg::Create(const Platform::Window* owner) {
    const Platform::DebugWindow::Texts texts = {
        "デバッグウィンドウ", "実行ファイル名：", "実行行数：", "ログ：",
        "ログクリア",         "グローバル",       "ローカル"};
    m_log.clear();
    if (!m_window.Open(texts, owner)) return false;
    OnInitDialog();
    return true;
}

// The names are copied once, when the window opens; a variable added later does not appear in the
// pickers. A manager that does not exist yet gives an empty list.
void DebugDlg::OnInitDialog() {
    std::vector<std::string> global;
    std::vector<std::string> local;
    if (Variable::SystemVariableManager::instance != nullptr)
        global = NamesOf(Variable::SystemVariableManager::instance->Integers());
    if (Variable::VariableManager::instance != nullptr)
        local = NamesOf(Variable::VariableManager::instance->Variables());
    m_window.SetPickerNames(false, global);
    m_window.SetPickerNames(true, local);
    m_timerStart = Platform::Clock::Now();
}

// m_log holds the whole text, while the window is sent just the new line.
void DebugDlg::AppendLog(const std::string& text) {
    m_log += text;
    m_log += "\r\n";
    m_window.AppendLog(text + "\r\n");
}

void DebugDlg::SetScriptPosition(const std::string& fileName, int line) {
    m_scriptFile = fileName;
    m_scriptLine = std::to_string(line);
    m_window.SetScriptPosition(m_scriptFile, m_scriptLine);
}

void DebugDlg::OnClearLog() {
    m_log.clear();
    m_window.ClearLog();
}

// Without the system variables nothing is refreshed, not even the play variables, and the old
// texts stay.
void DebugDlg::RefreshVariables() {
    if (Variable::SystemVariableManager::instance == nullptr) return;
    const Variable::VariableCollector<int>* global = &Variable::SystemVariableManager::instance->Integers();
    const Variable::VariableCollector<int>* local = Variable::VariableManager::instance != nullptr
                                                        ? &Variable::VariableManager::instance->Variables()
                                                        : nullptr;
    for (int i = 0; i < Platform::DebugWindow::kPickers; ++i) {
        // Pickers 0 to 2 read system variables, the later ones play variables.
        const int value = ValueOf(i < 3 ? global : local, m_window.PickerSelection(i));
        m_values[static_cast<size_t>(i)] = std::to_string(value);
        m_window.SetPickerValue(i, m_values[static_cast<size_t>(i)]);
    }
}

bool DebugDlg::OnIdle(uint32_t now) {
    // Checked first, so that a closed window is neither refreshed nor drawn.
    if (m_window.TakeClosedByPlayer() || !m_window.IsOpen()) return false;
    if (m_window.TakeClearRequest()) OnClearLog();
    // The unsigned difference survives the clock's wrap: from 4294967200 to 204 it is 300, and the
    // refresh is due.
    if (now - m_timerStart >= kRefreshPeriod) {
        m_timerStart = now;
        RefreshVariables();
    }
    m_window.Render();
    return true;
}

}  // namespace Debug
