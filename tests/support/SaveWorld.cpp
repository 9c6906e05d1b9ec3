/*
 * Builds a temporary game folder with databases made from the sample SQL scripts and connects a
 * save manager to an in-memory story. On a save the row adapter turns the story's objects,
 * commands and sounds into table rows; on a load it reads rows back into the story's loaded lists
 * and logs the calls in its steps. The adapter holds only a reference, so the story has to outlive
 * the save manager. The constructor makes folders, environment and settings before the managers,
 * and the destructor undoes this in reverse.
 */
#include "tests/support/SaveWorld.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>

#include "engine/core/io/ScrambleBuffer.h"
#include "engine/core/sqlite/PreparedStatement.h"
#include "tests/support/SchemaDataBase.h"

namespace TestSupport {

namespace {

// Takes the whole base name, so schema and row scripts are both reachable: "savedata_rows" reads
// sample/database/savedata_rows.sql below the source folder.
std::string DatabaseScript(const std::string& name) {
    return ReadFile(std::string(QUELMAR_SOURCE_DIR) + "/sample/database/" + name + ".sql");
}

// Writes one row in a transaction of its own. The SQL needs three placeholders in the order slot,
// text, number. A statement that does not prepare gives false before any transaction begins.
bool InsertRow(SQLite::Connection& connection, const char* sql, int slot, const std::string& text,
               int number) {
    SQLite::StatementPtr insert = SQLite::Prepare(sql, connection);
    if (!insert) return false;
    return connection.InTransaction([&] {
        // The chain stops at the first bind that fails, so a row with an unbound parameter is not
        // executed.
        return insert->BindInt(1, slot) && insert->BindText(2, text) && insert->BindInt(3, number) &&
               insert->Execute();
    });
}

}  // namespace

// The scripts run in the order given, so a schema has to come before the rows that fill its
// tables. A failed open ends only this function, not its caller, because ASSERT_EQ merely returns.
void BuildDataBaseFile(const std::string& nativePath, const std::vector<std::string>& scripts) {
    // An old file would still hold its tables when the schema runs again. Removing a path that
    // does not exist is no error.
    std::filesystem::remove(nativePath);
    SQLite::Connection connection;
    ASSERT_EQ(connection.Open(nativePath.c_str()), 1);
    for (const std::string& script : scripts) ExecuteScript(connection, DatabaseScript(script));
}

// Each table adds its name and a colon, then one line per row with a bar after each value: a row
// of 3 and NULL in playdata gives "playdata:3|NULL|". A table without rows for the slot leaves
// just its name and colon, which differs from the marker for a table that cannot be queried.
std::string DumpSlot(SQLite::Connection& connection, int slot) {
    std::string dump;
    for (const char* table : {"playdata", "playvariable", "objectdata", "accessorydata", "animationdata",
                              "sounddata", "effectdata", "waitingcommand"}) {
        // In playdata the slot number is the row's own id; the other seven tables refer to it
        // through playdata_id.
        const std::string key = std::string(table) == "playdata" ? "id" : "playdata_id";
        // SQLite cannot bind a table or column name, so these are joined into the text; they come
        // from the fixed list above. The slot is a value and is bound.
        const std::string sql = std::string("SELECT * FROM ") + table + " WHERE " + key + " = ?";
        sqlite3_stmt* statement = nullptr;
        // A failed prepare leaves the statement null, so going on to the next table without
        // finalizing leaks nothing.
        if (sqlite3_prepare_v2(connection.Handle(), sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            dump += std::string("<no ") + table + ">";
            continue;
        }
        sqlite3_bind_int(statement, 1, slot);
        dump += std::string(table) + ":";
        while (sqlite3_step(statement) == SQLITE_ROW) {
            // The column count comes from the statement, so a column added to the schema enters
            // the dump without a change here.
            for (int column = 0; column < sqlite3_column_count(statement); ++column) {
                // SQLite owns this text and may drop it at the next step, so it is copied into the
                // dump at once. A null pointer stands for an SQL NULL and must not be appended as
                // a string.
                const unsigned char* text = sqlite3_column_text(statement, column);
                dump += text != nullptr ? reinterpret_cast<const char*>(text) : "NULL";
                dump += "|";
            }
            dump += "\n";
        }
        sqlite3_finalize(statement);
    }
    return dump;
}

// The story owns the object and the caller gets a borrowed pointer. It stays valid as the layer's
// vector grows, because only the owning pointers move, not the objects. The layer indexes an array
// of 25 directly, so it has to be 0 to 24.
Objects::Object* FakeStory::Place(int layer, const std::string& name, IO::SavedObjectKind kind) {
    auto object = std::make_unique<Objects::Object>();
    object->m_name = name;
    object->m_layer = layer;
    // Taken before the move below, which leaves the unique_ptr empty.
    Objects::Object* raw = object.get();
    layers[layer].push_back({std::move(object), kind});
    return raw;
}

namespace {

// The fake story's rows, written and read as the game's are; what it reads back is kept in the story.
class FakeSlotRows : public IO::ISlotRows {
public:
    // Refers to the story rather than copying it, so objects placed after the adapter was made are
    // saved too.
    explicit FakeSlotRows(FakeStory& story) : m_story(story) {}
    using Placed = FakeStory::Placed;

    // The position in the list gives both the order and the time: the third command is stored with
    // commandorder 2 and time 200. The argument is the same fixed text for every command.
    void SaveWaitingCommands(Scenario::IStory*, SQLite::Connection& connection, int slot) override {
        SQLite::StatementPtr insert = SQLite::Prepare(
            "INSERT INTO waitingcommand (playdata_id, commandorder, time, name, argument) VALUES (?,?,?,?,?)",
            connection);
        if (!insert) return;
        connection.InTransaction([&] {
            int order = 0;
            for (const std::string& command : m_story.waitingCommands) {
                // One prepared statement serves every row; SQLite refuses new bindings on a
                // statement that was stepped and not reset.
                insert->Reset();
                if (!insert->BindInt(1, slot) || !insert->BindInt(2, order) ||
                    !insert->BindInt(3, 100 * order) || !insert->BindText(4, command) ||
                    !insert->BindText(5, "[wait=1],") || !insert->Execute())
                    return false;
                // Counted up only after a row is written, so the orders run from 0 without gaps.
                ++order;
            }
            return true;
        });
    }
    // Only the slot and file name vary: type and is_pause are fixed at 0 in the SQL, and loop is
    // bound as 1.
    void SaveSoundData(SQLite::Connection& connection, int slot) override {
        SQLite::StatementPtr insert = SQLite::Prepare(
            "INSERT INTO sounddata (playdata_id, filename, type, loop, is_pause) VALUES (?, ?, 0, ?, 0)",
            connection);
        if (!insert) return;
        connection.InTransaction([&] {
            for (const std::string& sound : m_story.sounds) {
                insert->Reset();
                if (!insert->BindInt(1, slot) || !insert->BindText(2, sound) || !insert->BindInt(3, 1) ||
                    !insert->Execute())
                    return false;
            }
            return true;
        });
    }
    // Returns borrowed pointers in the order of placement; the story keeps ownership. An empty
    // layer gives an empty list.
    std::vector<Objects::Object*> LayerObjects(Scenario::IStory*, int layer) override {
        std::vector<Objects::Object*> objects;
        for (const Placed& placed : m_story.layers[layer]) objects.push_back(placed.object.get());
        return objects;
    }
    // Finds the object by address, not by name, so two objects with the same name keep their own
    // kinds. One that was not placed in this story counts as Other.
    IO::SavedObjectKind ObjectKind(Objects::Object* object) override {
        for (const auto& layer : m_story.layers)
            for (const Placed& placed : layer)
                if (placed.object.get() == object) return placed.kind;
        return IO::SavedObjectKind::Other;
    }
    // An effect goes to effectdata alone, with its layer in the position column. The other kinds
    // get an objectdata row, and a character also gets an animationdata row.
    void SaveObjectRows(Objects::Object* object, IO::SavedObjectKind kind, SQLite::Connection& connection,
                        int slot, int layer) override {
        if (kind == IO::SavedObjectKind::Effect) {
            InsertRow(connection,
                      "INSERT INTO effectdata (playdata_id, classname, position) VALUES (?, ?, ?)", slot,
                      object->m_name, layer);
            return;
        }
        // Kinds not named in this chain, Other among them, are stored with the background type.
        const char* type = kind == IO::SavedObjectKind::Character    ? IO::kObjectTypeCharacter
                           : kind == IO::SavedObjectKind::Accessory  ? IO::kObjectTypeAccessory
                           : kind == IO::SavedObjectKind::EventImage ? IO::kObjectTypeEventImage
                                                                     : IO::kObjectTypeBackground;
        // Alpha is fixed at 255, and no id is given here although LoadObjectRows sorts by it.
        SQLite::StatementPtr insert = SQLite::Prepare(
            "INSERT INTO objectdata (playdata_id, layer, type, name, alpha) VALUES (?, ?, ?, ?, 255)",
            connection);
        if (!insert) return;
        const bool written = connection.InTransaction([&] {
            return insert->BindInt(1, slot) && insert->BindInt(2, layer) && insert->BindText(3, type) &&
                   insert->BindText(4, object->m_name) && insert->Execute();
        });
        // InsertRow begins its own transaction, and SQLite does not nest them, so it is called
        // after the first one has ended and only if that succeeded. A character "a" gets the
        // animation "a.blink" with index 0.
        if (written && kind == IO::SavedObjectKind::Character)
            InsertRow(connection, "INSERT INTO animationdata (playdata_id, name, animindex) VALUES (?, ?, ?)",
                      slot, object->m_name + ".blink", 0);
    }

    // Only logs the call: the placed objects stay, so a test can still compare them with what was
    // loaded.
    void ResetForLoad(Scenario::IStory*) override { m_story.steps.push_back("reset"); }
    void DeleteAllObjects(Scenario::IStory*) override { m_story.steps.push_back("delete objects"); }
    void LoadWaitingCommands(SQLite::Connection& connection, Scenario::IStory*, int slot) override {
        // Logged before the query, so the step shows even when the slot has no commands or the
        // statement fails.
        m_story.steps.push_back("commands");
        SQLite::StatementPtr select = SQLite::Prepare(
            "SELECT time, name, argument FROM waitingcommand WHERE playdata_id = ? ORDER BY commandorder",
            connection);
        if (!select || !select->BindInt(1, slot)) return;
        while (select->Step()) {
            std::string name;
            // Columns count from 0 while bound parameters count from 1, so 1 is the name here.
            // Time and argument are selected but not kept.
            select->GetColumnText(1, name);
            m_story.loadedCommands.push_back(name);
        }
    }
    void UnloadSoundCategories() override { m_story.steps.push_back("unload sounds"); }
    void LoadSoundData(int slot, SQLite::Connection& connection) override {
        m_story.steps.push_back("sounds");
        SQLite::StatementPtr select =
            SQLite::Prepare("SELECT filename FROM sounddata WHERE playdata_id = ?", connection);
        if (!select || !select->BindInt(1, slot)) return;
        while (select->Step()) {
            std::string name;
            select->GetColumnText(0, name);
            m_story.loadedSounds.push_back(name);
        }
    }
    // Appends one record per row to the caller's list, sorted by id. An empty slot leaves the list
    // as it was.
    void LoadObjectRows(SQLite::Connection& connection, int slot,
                        std::vector<IO::ObjectDataRecord*>& records) override {
        m_story.steps.push_back("objects");
        SQLite::StatementPtr select = SQLite::Prepare(
            "SELECT layer, type, name, alpha, id FROM objectdata WHERE playdata_id = ? ORDER BY id",
            connection);
        if (!select || !select->BindInt(1, slot)) return;
        while (select->Step()) {
            // Handed over as a raw pointer in the list; this class keeps no hold on it and does
            // not delete it.
            auto* record = new IO::ObjectDataRecord;
            record->slot = slot;
            record->layer = select->GetColumnInt(0);
            select->GetColumnText(1, record->type);
            select->GetColumnText(2, record->name);
            record->alpha = select->GetColumnInt(3);
            record->id = select->GetColumnInt64(4);
            records.push_back(record);
        }
    }
    // This loader and the three after it turn a record into a kind and a name, such as "character
    // a", so one list shows both what was loaded and in which order. They need no query, as the
    // record already has the name.
    void LoadCharacterRows(const IO::ObjectDataRecord& record, Scenario::IStory*, SQLite::Connection&,
                           int) override {
        m_story.loadedObjects.push_back("character " + record.name);
    }
    void LoadAccessoryRows(SQLite::Connection&, int, Scenario::IStory*,
                           const IO::ObjectDataRecord& record) override {
        m_story.loadedObjects.push_back("accessory " + record.name);
    }
    void LoadBackgroundRow(const IO::ObjectDataRecord& record, Scenario::IStory*) override {
        m_story.loadedObjects.push_back("background " + record.name);
    }
    void LoadEventImageRow(Scenario::IStory*, const IO::ObjectDataRecord& record) override {
        m_story.loadedObjects.push_back("eventimage " + record.name);
    }
    // Logs the call without reading effectdata back; a test checks those rows in the database
    // itself.
    void LoadEffectRows(SQLite::Connection&, int, Scenario::IStory*) override {
        m_story.steps.push_back("effects");
    }
    void ResumeFromPlayData(Scenario::IStory*) override { m_story.steps.push_back("resume"); }
    void ReleaseAllSounds() override { m_story.steps.push_back("release sounds"); }
    void ClearBacklog() override { m_story.steps.push_back("clear backlog"); }
    std::vector<unsigned char> CaptureThumbnail() override {
        // Calling an empty std::function throws, so a story without a picture gives an empty byte
        // list instead.
        return m_story.thumbnail ? m_story.thumbnail() : std::vector<unsigned char>();
    }

private:
    FakeStory& m_story;
};

}  // namespace

std::unique_ptr<IO::ISlotRows> FakeStory::Rows() {
    return std::make_unique<FakeSlotRows>(*this);
}

// Does its work in the body, when the temporary folder and the story already exist as members.
SaveWorld::SaveWorld(int playVariables, bool scrambledTemplate, bool openDataBases) {
    const std::string data = (m_dir.Path() / "data").string();
    std::filesystem::create_directories(data);
    // Moves the XDG data folder into the temporary one, replacing any value already set. This is
    // done before the file manager is made.
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    std::filesystem::create_directories(m_dir.Path() / "game" / "Module");
    settings = std::make_unique<Setting::SettingManager>();
    settings->System.CompanyName = "Torvane";
    settings->System.ProductName = "FennaFenna";
    // Only game/Module was created above; the last part of this path is not made on disk here.
    files = std::make_unique<IO::FileManager>((m_dir.Path() / "game" / "Module" / "FennaFenna").string());

    const std::string plainTemplate = ModuleFolder() + "savedata.qmed";
    BuildDataBaseFile(plainTemplate, {"savedata_schema", "savedata_rows"});
    // The scrambled template is made from the finished plain database, so both forms hold the same
    // content. The plain file is then removed, leaving sd.dat as the only template in the folder.
    if (scrambledTemplate) {
        std::string bytes = ReadFile(plainTemplate);
        // Scrambles the bytes in place over the file's whole length, so the string can be written
        // out directly.
        IO::ScrambleBuffer(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size());
        m_dir.Write("game/Module/sd.dat", bytes);
        std::filesystem::remove(plainTemplate);
    }
    const std::string game = ModuleFolder() + "gamedata.qmed";
    BuildDataBaseFile(game, {"gamedata_schema"});
    {
        // The inner scope ends the writer before the database manager opens the same file. The
        // statement is declared after the connection and so is destroyed first.
        SQLite::Connection writer;
        EXPECT_EQ(writer.Open(game.c_str()), 1);
        SQLite::StatementPtr insert =
            SQLite::Prepare("INSERT INTO playvariable (name, value) VALUES (?, ?)", writer);
        // With the default of 4 this declares 変数0 to 変数3 with the values 0 to 3; with 0 the table
        // stays empty.
        for (int i = 0; i < playVariables; ++i) {
            insert->Reset();
            insert->BindText(1, "変数" + std::to_string(i));
            insert->BindInt(2, i);
            EXPECT_TRUE(insert->Execute());
        }
    }

    databases = std::make_unique<IO::DataBaseManager>();
    preference = std::make_unique<Variable::Preference>();
    playData = std::make_unique<Variable::PlayData>();
    systemVariables = std::make_unique<Variable::SystemVariableManager>();
    variables = std::make_unique<Variable::VariableManager>();
    saves = std::make_unique<IO::SaveManager>();
    saves->serializer.SetRows(story.Rows());
    // Without opening, a test still gets the files and all managers, but the variables are not
    // initialized, since that needs the open game database.
    if (!openDataBases) return;
    databases->OpenGameDataBase();
    databases->OpenSaveDataBase();
    databases->OpenHistoryDataBase();
    variables->Initialize(databases->gameDataBase);
}

// The order is spelled out because members would otherwise go in reverse order of declaration: the
// temporary folder first, then the story, then the managers that still use both.
SaveWorld::~SaveWorld() {
    saves.reset();
    variables.reset();
    systemVariables.reset();
    playData.reset();
    preference.reset();
    databases.reset();
    files.reset();
    settings.reset();
    unsetenv("XDG_DATA_HOME");
}

// Ends in a slash, so callers append a file name directly.
std::string SaveWorld::ModuleFolder() const {
    return (m_dir.Path() / "game" / "Module").string() + "/";
}

std::string SaveWorld::SaveFolder() const {
    return files->GetPath(IO::FileManager::Save);
}

}  // namespace TestSupport
