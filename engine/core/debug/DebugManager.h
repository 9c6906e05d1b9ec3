#pragma once

#include <string>

#include "engine/core/utility/Singleton.h"

namespace Debug {

class DebugDlg;

// Owns the debug window and offers the program's one logging operation.
class DebugManager : public Utility::Singleton<DebugManager> {
public:
    DebugManager();
    ~DebugManager() override;

    // Opens the debug window beside the main window when the DebugWindow setting is on.
    void CreateDebugWindow();

    // Appends the line to the debug window's log when the setting is on and the window exists.
    void Output(const std::string& text);

    DebugDlg* m_pDebugDlg = nullptr;
};

}  // namespace Debug
