/*
 * Keeps the unlock numbers and text values in two name-value maps, fills them from SQLite tables
 * and writes them back whole. Registering never replaces a value, so the order of reads decides
 * what stands: Initialize reads the systemvariable rows first and declares the further names with
 * 0 afterwards. SetValue and SetString change known names only, so one of the two reads has to
 * come before them. Save writes exactly what the maps hold at that moment.
 */
#include "engine/core/variable/SystemVariableManager.h"

#include "engine/core/debug/Log.h"
#include "engine/core/sqlite/Connection.h"
#include "engine/core/sqlite/PreparedStatement.h"
#include "engine/platform/Cp932.h"

namespace Variable {

namespace {

// Unlock flags whose names hold one of these are never lowered once they reached 2; the first one
// the name holds decides.
const char* const kProtectedNames[] = {"シーン回想", "辞書", "サブシナリオ"};

}  // namespace

// False means that the statement could not be prepared; a table without rows still gives true.
// When a name occurs twice, the first row wins.
bool SystemVariableManager::ReadIntegers(SQLite::Connection& connection, const char* sql) {
    SQLite::StatementPtr statement = SQLite::Prepare(sql, connection);
    if (!statement) return false;
    while (statement->Step()) {
        std::string name;
        statement->GetColumnText(0, name);
        m_integers.Register(name, statement->GetColumnInt(1));
    }
    return true;
}

void SystemVariableManager::ReadStrings(SQLite::Connection& connection) {
    SQLite::StatementPtr statement = SQLite::Prepare("SELECT key, value from keyvalue", connection);
    if (!statement) return;
    while (statement->Step()) {
        std::string key;
        std::string value;
        // The first row whose key or value cannot be read ends the loop; the pairs registered
        // before it stay.
        if (!statement->GetColumnText(0, key) || !statement->GetColumnText(1, value)) break;
        m_strings.RegisterString(key, value);
    }
}

// Declares names without a value of their own. A name that already came from systemvariable with 2
// keeps the 2, because Register leaves known names alone.
bool SystemVariableManager::RegisterNames(SQLite::Connection& connection, const char* sql) {
    SQLite::StatementPtr statement = SQLite::Prepare(sql, connection);
    if (!statement) return false;
    while (statement->Step()) {
        std::string name;
        statement->GetColumnText(0, name);
        m_integers.Register(name, 0);
    }
    return true;
}

void SystemVariableManager::Initialize(SQLite::Connection& gameDataBase) {
    m_integers.Clear();
    // On failure the map is already empty, and neither the texts nor the additional names are
    // read.
    if (!ReadIntegers(gameDataBase, "SELECT name, value FROM systemvariable")) {
        Debug::Log("system_variable initialize error");
        return;
    }
    ReadStrings(gameDataBase);
    for (const char* sql : {"select variablename from tips", "select event_name from special_eventgraphic",
                            "SELECT flag_name FROM special_subscenario_item"}) {
        // A list that fails is logged and skipped; the remaining lists are still declared.
        if (!RegisterNames(gameDataBase, sql)) Debug::Log("system_variable initialize error");
    }
}

// The saved rows alone declare the numbers here. After a failed read no number is known, so
// SetValue has nothing to change until the next successful read.
void SystemVariableManager::Load(SQLite::Connection& saveDataBase) {
    m_integers.Clear();
    if (!ReadIntegers(saveDataBase, "SELECT name, value FROM systemvariable")) {
        Debug::Log("system_variable deserialize error");
        return;
    }
    ReadStrings(saveDataBase);
}

bool SystemVariableManager::Save(SQLite::Connection& saveDataBase) {
    // Deleting and inserting form one transaction: a failure anywhere keeps every unlock saved before.
    return saveDataBase.InTransaction([&] {
        SQLite::StatementPtr deleteIntegers = SQLite::Prepare("delete from systemvariable", saveDataBase);
        SQLite::StatementPtr deleteStrings = SQLite::Prepare("delete from keyvalue", saveDataBase);
        // Both deletes are prepared before either one runs, so a missing table is noticed while
        // the rows are still untouched.
        if (!deleteIntegers || !deleteStrings) return false;
        if (!deleteIntegers->Execute() || !deleteStrings->Execute()) return false;

        SQLite::StatementPtr insertInteger =
            SQLite::Prepare("INSERT INTO systemvariable (name, value) VALUES (?, ?)", saveDataBase);
        if (!insertInteger) return false;
        for (const auto& [name, value] : m_integers.Values()) {
            // SQLite takes no new bindings on a statement that has been stepped until it is reset,
            // hence the reset at the head of each pass.
            insertInteger->Reset();
            // SQLite counts parameters from 1, while the result columns read above count from 0.
            if (!insertInteger->BindText(1, name) || !insertInteger->BindInt(2, value) ||
                !insertInteger->Execute())
                return false;
        }
        SQLite::StatementPtr insertString =
            SQLite::Prepare("INSERT INTO keyvalue (key, value) VALUES (?, ?)", saveDataBase);
        if (!insertString) return false;
        for (const auto& [key, value] : m_strings.Values()) {
            insertString->Reset();
            if (!insertString->BindText(1, key) || !insertString->BindText(2, value) ||
                !insertString->Execute())
                return false;
        }
        return true;
    });
}

// An unknown name gives 0, the same as a stored 0; Exists tells the two apart.
int SystemVariableManager::GetValue(const std::string& name) const {
    int value = 0;
    m_integers.GetValue(name, value);
    return value;
}

void SystemVariableManager::SetValue(const std::string& name, int value) {
    for (const char* protectedName : kProtectedNames) {
        // In code page 932 the second byte of a character can look like the first byte of another,
        // so a plain byte search could match across two characters.
        if (Platform::Cp932::Find(name, protectedName) == std::string::npos) continue;
        // A protected flag at 1 may still be set to 2. From 2 on the call returns early, so the
        // value is frozen: setting 0 is ignored, and so is setting 3.
        if (GetValue(name) > 1) return;
        break;
    }
    m_integers.Change(name, value);
}

bool SystemVariableManager::TestName(const std::string&) const {
    return false;
}

// An unknown key gives an empty string.
std::string SystemVariableManager::GetString(const std::string& key) const {
    std::string value;
    m_strings.GetValue(key, value);
    return value;
}

// A key that was never read from a keyvalue table is ignored, and the caller is not told.
void SystemVariableManager::SetString(const std::string& key, const std::string& value) {
    m_strings.Change(key, value);
}

}  // namespace Variable
