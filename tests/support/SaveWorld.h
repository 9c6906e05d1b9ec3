#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/io/DataBaseManager.h"
#include "engine/core/io/FileManager.h"
#include "engine/core/io/SaveManager.h"
#include "engine/core/setting/SettingManager.h"
#include "engine/core/variable/PlayData.h"
#include "engine/core/variable/Preference.h"
#include "engine/core/variable/SystemVariableManager.h"
#include "engine/core/variable/VariableManager.h"
#include "engine/objects/Object.h"
#include "tests/support/TempDir.h"

namespace TestSupport {

// A story scene as the save road sees it: objects in layers, each with its kind, a few waiting
// commands and sounds. Its row writers and readers stand in for those of the sound manager and the
// scenario engine, writing rows of the same tables the same way (each table its own transaction).
struct FakeStory {
    struct Placed {
        std::unique_ptr<Objects::Object> object;
        IO::SavedObjectKind kind;
    };
    std::vector<Placed> layers[25];
    std::vector<std::string> waitingCommands;
    std::vector<std::string> sounds;

    // What the load road handed back, in order.
    std::vector<std::string> loadedObjects;
    std::vector<std::string> loadedCommands;
    std::vector<std::string> loadedSounds;
    std::vector<std::string> steps;

    // The screen's picture a save takes as its thumbnail; none without it.
    std::function<std::vector<unsigned char>()> thumbnail;

    Objects::Object* Place(int layer, const std::string& name, IO::SavedObjectKind kind);
    // Its rows for a save manager, which reads and writes this story.
    std::unique_ptr<IO::ISlotRows> Rows();
};

// A whole save set-up in a temporary folder: the executable folder with the save template made from
// the shipped schema, the save folder under a private application-data folder, the three databases
// opened by the database manager and every manager the save road uses.
class SaveWorld {
public:
    // `playVariables` declared play variables; `scrambledTemplate` ships "sd.dat" instead.
    explicit SaveWorld(int playVariables = 4, bool scrambledTemplate = false, bool openDataBases = true);
    ~SaveWorld();

    const TempDir& Dir() const { return m_dir; }
    std::string ModuleFolder() const;
    std::string SaveFolder() const;

    std::unique_ptr<Setting::SettingManager> settings;  // the save folder's names
    std::unique_ptr<IO::FileManager> files;
    std::unique_ptr<IO::DataBaseManager> databases;
    std::unique_ptr<Variable::Preference> preference;
    std::unique_ptr<Variable::PlayData> playData;
    std::unique_ptr<Variable::SystemVariableManager> systemVariables;
    std::unique_ptr<Variable::VariableManager> variables;
    std::unique_ptr<IO::SaveManager> saves;
    FakeStory story;

private:
    TempDir m_dir;
};

// Writes a database file from the named shipped schema and rows scripts (UTF-8 SQL).
void BuildDataBaseFile(const std::string& nativePath, const std::vector<std::string>& scripts);

// Every row of the eight per-slot tables for one slot, as text: equal dumps mean equal slots.
std::string DumpSlot(SQLite::Connection& connection, int slot);

}  // namespace TestSupport
