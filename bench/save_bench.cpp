// One full save slot written and loaded, and one history snapshot at a page end, on the sample game's
// own database files (<build>/game/Module) with a fresh save folder. The slot holds 100 play variables
// and the rows of a typical scene for every table the save road writes.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/io/DataBaseManager.h"
#include "engine/core/io/FileManager.h"
#include "engine/core/io/SaveManager.h"
#include "engine/core/setting/SettingManager.h"
#include "engine/core/sqlite/Connection.h"
#include "engine/core/sqlite/PreparedStatement.h"
#include "engine/core/variable/PlayData.h"
#include "engine/core/variable/Preference.h"
#include "engine/core/variable/SystemVariableManager.h"
#include "engine/core/variable/VariableManager.h"
#include "engine/platform/FileSystem.h"

namespace {

// Rows of one table written the way the row writers write them: one transaction per table.
void WriteRows(SQLite::Connection& connection, const char* sql, int slot, int rows) {
    SQLite::StatementPtr insert = SQLite::Prepare(sql, connection);
    if (!insert) return;
    connection.InTransaction([&] {
        for (int row = 0; row < rows; ++row) {
            insert->Reset();
            if (!insert->BindInt(1, slot) || !insert->BindText(2, "name" + std::to_string(row)) ||
                !insert->BindInt(3, row) || !insert->Execute())
                return false;
        }
        return true;
    });
}

void ReadRows(SQLite::Connection& connection, const char* sql, int slot) {
    SQLite::StatementPtr select = SQLite::Prepare(sql, connection);
    if (!select || !select->BindInt(1, slot)) return;
    std::string text;
    while (select->Step()) select->GetColumnText(0, text);
}

// A scene of a background, four characters and five accessories with their animations and two saved
// effects, and its waiting commands and sounds, as rows of the same tables the game writes.
class BenchRows : public IO::ISlotRows {
public:
    void SaveWaitingCommands(Scenario::IStory*, SQLite::Connection& c, int slot) override {
        WriteRows(c, "INSERT INTO waitingcommand (playdata_id, name, commandorder) VALUES (?, ?, ?)", slot,
                  3);
    }
    void SaveSoundData(SQLite::Connection& c, int slot) override {
        WriteRows(c, "INSERT INTO sounddata (playdata_id, filename, type) VALUES (?, ?, ?)", slot, 2);
    }
    std::vector<Objects::Object*> LayerObjects(Scenario::IStory*, int layer) override {
        return std::vector<Objects::Object*>(layer == 0 ? 1 : 0);
    }
    IO::SavedObjectKind ObjectKind(Objects::Object*) override { return IO::SavedObjectKind::Background; }
    void SaveObjectRows(Objects::Object*, IO::SavedObjectKind, SQLite::Connection& c, int slot,
                        int) override {
        for (int i = 0; i < 10; ++i)
            WriteRows(c, "INSERT INTO objectdata (playdata_id, name, layer) VALUES (?, ?, ?)", slot, 1);
        WriteRows(c, "INSERT INTO animationdata (playdata_id, name, animindex) VALUES (?, ?, ?)", slot, 8);
        WriteRows(c, "INSERT INTO accessorydata (playdata_id, jumpfile, objectdata_id) VALUES (?, ?, ?)",
                  slot, 5);
        WriteRows(c, "INSERT INTO effectdata (playdata_id, classname, position) VALUES (?, ?, ?)", slot, 2);
    }
    void LoadWaitingCommands(SQLite::Connection& c, Scenario::IStory*, int slot) override {
        ReadRows(c, "SELECT name FROM waitingcommand WHERE playdata_id = ? ORDER BY commandorder", slot);
    }
    void LoadSoundData(int slot, SQLite::Connection& c) override {
        ReadRows(c, "SELECT filename FROM sounddata WHERE playdata_id = ?", slot);
    }
    void LoadObjectRows(SQLite::Connection& c, int slot, std::vector<IO::ObjectDataRecord*>&) override {
        ReadRows(c, "SELECT name FROM objectdata WHERE playdata_id = ?", slot);
        ReadRows(c, "SELECT name FROM animationdata WHERE playdata_id = ?", slot);
        ReadRows(c, "SELECT jumpfile FROM accessorydata WHERE playdata_id = ?", slot);
    }
    void LoadEffectRows(SQLite::Connection& c, int slot, Scenario::IStory*) override {
        ReadRows(c, "SELECT classname FROM effectdata WHERE playdata_id = ?", slot);
    }
};

class SaveSetUp {
public:
    SaveSetUp() {
        const std::filesystem::path build =
            std::filesystem::path(Platform::FileSystem::ExecutablePath()).parent_path().parent_path();
        // The temporary folder the user chose (TMPDIR), not always /tmp.
        std::string pattern = (std::filesystem::temp_directory_path() / "quelmar-save-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder: " + pattern);
        m_folder = pattern;
        setenv("XDG_DATA_HOME", m_folder.c_str(), 1);
        settings.System.CompanyName = "Torvane";
        settings.System.ProductName = "FennaFenna";
        files = std::make_unique<IO::FileManager>((build / "game" / "Module" / "FennaFenna").string());
        databases.OpenGameDataBase();
        databases.OpenSaveDataBase();
        databases.OpenHistoryDataBase();
        variables.Initialize(databases.gameDataBase);
        for (int i = variables.Variables().Values().size(); i < 100; ++i)
            variables.Variables().Register("変数" + std::to_string(i), i);
        playData.scriptFile = "chapter01";
        playData.givenName = "フェンナ";

        saves.serializer.SetRows(std::make_unique<BenchRows>());
    }
    ~SaveSetUp() {
        databases.CloseAll();
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    Setting::SettingManager settings;
    std::unique_ptr<IO::FileManager> files;
    IO::DataBaseManager databases;
    Variable::Preference preference;
    Variable::PlayData playData;
    Variable::SystemVariableManager systemVariables;
    Variable::VariableManager variables;
    IO::SaveManager saves;

private:
    std::string m_folder;
};

void BM_SaveSlot(benchmark::State& state) {
    SaveSetUp setUp;
    for (auto _ : state) benchmark::DoNotOptimize(setUp.saves.Save(12, nullptr));
    if (setUp.saves.Save(12, nullptr) != 1) state.SkipWithError("the slot was not saved");
}
BENCHMARK(BM_SaveSlot)->Unit(benchmark::kMillisecond);

void BM_LoadSlot(benchmark::State& state) {
    SaveSetUp setUp;
    if (setUp.saves.Save(12, nullptr) != 1) state.SkipWithError("the slot was not saved");
    for (auto _ : state) benchmark::DoNotOptimize(setUp.saves.Load(12, nullptr));
}
BENCHMARK(BM_LoadSlot)->Unit(benchmark::kMillisecond);

// A page end: one more snapshot into the in-memory history database, which keeps every earlier one
// of the session until the next load.
void BM_HistorySnapshot(benchmark::State& state) {
    SaveSetUp setUp;
    for (auto _ : state) {
        benchmark::DoNotOptimize(setUp.saves.SaveHistory(nullptr));
        if (setUp.saves.nextHistoryId >= 2500) {
            state.PauseTiming();
            setUp.saves.serializer.DeleteHistorySlots(setUp.databases.historyDataBase);
            setUp.saves.nextHistoryId = IO::PlayDataSerializer::kFirstHistorySlot;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_HistorySnapshot)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
