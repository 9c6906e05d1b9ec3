/*
 * Holds the play variables in one map, fills it from the game database or from a save slot, and
 * writes it back under that slot's playdata_id. Both fills clear the map first and then declare
 * names through ReadRows; SetValue changes declared names only, so a fill has to come before it.
 * Some changes are passed on to the system variables as well.
 */
#include "engine/core/variable/VariableManager.h"

#include <string>

#include "engine/core/debug/Log.h"
#include "engine/core/sqlite/Connection.h"
#include "engine/core/sqlite/PreparedStatement.h"
#include "engine/core/utility/StringUtility.h"
#include "engine/core/variable/SystemVariableManager.h"

namespace Variable {

namespace {

// Callers clear the map beforehand: Register never replaces a value, so an old one would otherwise
// win over the row.
void ReadRows(SQLite::PreparedStatement& statement, VariableCollector<int>& variables) {
    while (statement.Step()) {
        std::string name;
        statement.GetColumnText(0, name);
        variables.Register(name, statement.GetColumnInt(1));
    }
}

}  // namespace

void VariableManager::Initialize(SQLite::Connection& gameDataBase) {
    m_variables.Clear();
    SQLite::StatementPtr statement = SQLite::Prepare("SELECT name, value FROM playvariable", gameDataBase);
    if (!statement) {
        Debug::Log("variable initialize error");
        return;
    }
    ReadRows(*statement, m_variables);
}

void VariableManager::SetValue(const std::string& name, int value) {
    // The result is not looked at, so the mirrored system variable is set even when the play
    // variable itself is undeclared.
    m_variables.Change(name, value);
    const std::string mirrored = Utility::GetPhotoSystemVariableName(name);
    if (!mirrored.empty() && SystemVariableManager::instance != nullptr)
        SystemVariableManager::instance->SetValue(mirrored, value);
}

bool VariableManager::SaveSlot(SQLite::Connection& connection, int slot) {
    // The old rows go only together with the new ones landing.
    return connection.InTransaction([&] {
        SQLite::StatementPtr remove =
            SQLite::Prepare("DELETE FROM playvariable WHERE playdata_id = ?", connection);
        if (!remove || !remove->BindInt(1, slot) || !remove->Execute()) return false;
        SQLite::StatementPtr insert = SQLite::Prepare(
            "INSERT INTO playvariable (playdata_id, name, value) VALUES (?, ?, ?)", connection);
        if (!insert) return false;
        for (const auto& [name, value] : m_variables.Values()) {
            // A stepped SQLite statement must be reset before it takes the next row's values.
            insert->Reset();
            if (!insert->BindInt(1, slot) || !insert->BindText(2, name) || !insert->BindInt(3, value) ||
                !insert->Execute())
                return false;
        }
        return true;
    });
}

// The old variables are gone before the query is prepared, so a false result leaves the map empty.
// A slot without rows also ends with an empty map, but returns true.
bool VariableManager::LoadSlot(int slot, SQLite::Connection& connection) {
    m_variables.Clear();
    SQLite::StatementPtr statement =
        SQLite::Prepare("SELECT name, value FROM playvariable WHERE playdata_id = ?", connection);
    if (!statement || !statement->BindInt(1, slot)) {
        Debug::Log("variable deserialize error(%d)", slot);
        return false;
    }
    ReadRows(*statement, m_variables);
    return true;
}

}  // namespace Variable
