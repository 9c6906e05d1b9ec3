#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/app/MainFrame.h"
#include "engine/platform/MessageBox.h"

namespace Bench {

// The built sample game lies beside the benchmarks: <build>/bench/ and <build>/game/Module/.
inline std::string SampleProgram() {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "game" / "Module" /
            "FennaFenna")
        .string();
}

// The sample game started in a window of its own, the player's folders in a fresh temporary folder.
class RunningGame {
public:
    RunningGame() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        std::string folder = (std::filesystem::temp_directory_path() / "quelmar-bench-XXXXXX").string();
        if (mkdtemp(folder.data()) != nullptr) {
            m_folder = folder;
            setenv("XDG_DATA_HOME", folder.c_str(), 1);
        }
        Platform::SetMessageBoxHandler(
            [](Platform::MessageBoxIcon, const std::string&, const std::string&) {});
        m_frame.m_wndView.m_executablePath = SampleProgram();
        m_ready = m_frame.Create("FENNA=FENNA");
    }
    ~RunningGame() {
        m_frame.DestroyWindow();
        Platform::SetMessageBoxHandler({});
        if (!m_folder.empty()) std::filesystem::remove_all(m_folder);
    }
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;

    bool Ready() const { return m_ready; }
    CChildView& View() { return m_frame.m_wndView; }

private:
    std::string m_folder;
    CMainFrame m_frame;
    bool m_ready = false;
};

}  // namespace Bench
