// The order of the house, lowest first. A source may include its own folder and the folders below
// it, never one above: the platform wraps the libraries, core holds the services, media draws and
// sounds, the display objects build on both, the scene framework runs screens, effects act on a
// scene's objects, the scenario layer plays scripts, the engine's screens use all of these, the
// application shell starts and stops them, and the game sits on the whole engine.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Folders by rank; a file belongs to the longest folder its path starts with.
const std::vector<std::string> kOrder = {
    "engine/platform/", "engine/core/",     "engine/media/",   "engine/objects/", "engine/scenes/",
    "engine/effects/",  "engine/scenario/", "engine/screens/", "engine/app/",     "game/objects/",
    "game/scenario/",   "game/scenes/",     "game/",
};

// Includes allowed against the order, each with its reason. Keep it short; a stale entry fails.
struct Exception {
    const char* file;
    const char* header;
    const char* reason;
};
const std::vector<Exception> kExceptions = {
    // The scene manager runs the frame: after a frame's update it drops the finished effects.
    {"engine/scenes/SceneManager.cpp", "engine/effects/EffectManager.h",
     "the frame's update drops the finished effects"},
    // The scene manager's start-up and shut-down steps build and release the story's managers.
    {"engine/scenes/SceneManager.cpp", "engine/scenario/HistoryManager.h", "start-up and shut-down steps"},
    {"engine/scenes/SceneManager.cpp", "engine/scenario/ScenarioExecutor.h", "start-up and shut-down steps"},
    {"engine/scenes/SceneManager.cpp", "engine/scenario/commands/CommandManager.h",
     "start-up and shut-down steps"},
    {"engine/scenes/SceneManager.cpp", "engine/scenario/saving/AlreadyReadTextManager.h",
     "start-up and shut-down steps"},
    {"engine/scenes/SceneManager.cpp", "engine/scenario/saving/StorySlotRows.h", "the save road's rows"},
    {"engine/scenes/SceneManager.cpp", "engine/screens/ScenarioScene.h", "the current text box's name"},
};

int RankOf(const std::string& path) {
    int best = -1;
    size_t bestLength = 0;
    for (size_t rank = 0; rank < kOrder.size(); ++rank) {
        const std::string& folder = kOrder[rank];
        if (path.rfind(folder, 0) == 0 && folder.size() > bestLength) {
            best = static_cast<int>(rank);
            bestLength = folder.size();
        }
    }
    return best;
}

// Every project include of every engine and game source: (file, included header).
std::vector<std::pair<std::string, std::string>> ProjectIncludes(std::set<std::string>& unplaced) {
    std::vector<std::pair<std::string, std::string>> includes;
    const fs::path root(QUELMAR_SOURCE_DIR);
    for (const char* top : {"engine", "game"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
            const std::string file = fs::relative(entry.path(), root).generic_string();
            if (RankOf(file) < 0) unplaced.insert(file);
            std::ifstream in(entry.path());
            std::string line;
            while (std::getline(in, line)) {
                if (line.rfind("#include \"", 0) != 0) continue;
                const size_t end = line.find('"', 10);
                if (end == std::string::npos) continue;
                const std::string header = line.substr(10, end - 10);
                if (header.rfind("engine/", 0) == 0 || header.rfind("game/", 0) == 0)
                    includes.emplace_back(file, header);
            }
        }
    }
    return includes;
}

TEST(LayerOrder, EveryIncludeRunsDownOrWithinItsFolder) {
    std::set<std::string> unplaced;
    const auto includes = ProjectIncludes(unplaced);
    EXPECT_TRUE(unplaced.empty()) << "a source outside the stated order: " << *unplaced.begin();
    ASSERT_GT(includes.size(), 1000u);  // the sources were found

    std::map<std::pair<std::string, std::string>, bool> used;
    for (const Exception& exception : kExceptions) used[{exception.file, exception.header}] = false;
    for (const auto& [file, header] : includes) {
        const int from = RankOf(file);
        const int to = RankOf(header);
        if (from < 0) continue;
        EXPECT_GE(to, 0) << file << " includes " << header << ", which is outside the stated order";
        if (to <= from) continue;
        const auto found = used.find({file, header});
        if (found != used.end()) {
            found->second = true;
            continue;
        }
        ADD_FAILURE() << file << " includes " << header << ": " << kOrder[static_cast<size_t>(to)]
                      << " lies above " << kOrder[static_cast<size_t>(from)];
    }
    for (const auto& [include, wasUsed] : used)
        EXPECT_TRUE(wasUsed) << "the exception " << include.first << " -> " << include.second
                             << " is no longer needed: remove it";
}

}  // namespace
