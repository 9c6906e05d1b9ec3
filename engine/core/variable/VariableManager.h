#pragma once

#include <string>

#include "engine/core/utility/Singleton.h"
#include "engine/core/variable/VariableCollector.h"

namespace SQLite {
class Connection;
}

namespace Variable {

// The running story's variables; every save slot keeps a copy in "playvariable".
class VariableManager : public Utility::Singleton<VariableManager> {
public:
    // Clears them and declares every play variable of the game database with its starting value.
    void Initialize(SQLite::Connection& gameDataBase);
    // Changes a declared variable; a name holding "フォト" also sets the matching system variable.
    void SetValue(const std::string& name, int value);
    // Rewrites the slot's rows; true when they all landed (the old rows stay otherwise).
    bool SaveSlot(SQLite::Connection& connection, int slot);
    // Replaces the variables with the slot's rows.
    bool LoadSlot(int slot, SQLite::Connection& connection);

    VariableCollector<int>& Variables() { return m_variables; }
    const VariableCollector<int>& Variables() const { return m_variables; }

private:
    VariableCollector<int> m_variables;
};

}  // namespace Variable
