#pragma once

#include <string>

#include "engine/core/utility/Singleton.h"
#include "engine/core/variable/VariableCollector.h"

namespace SQLite {
class Connection;
}

namespace Variable {

// What the player has unlocked or seen in any play-through, plus a few text values (the last names
// entered). Kept in the save database's tables "systemvariable" and "keyvalue".
class SystemVariableManager : public Utility::Singleton<SystemVariableManager> {
public:
    // Declarations and first values from the game database; the text values are not cleared.
    void Initialize(SQLite::Connection& gameDataBase);
    void Load(SQLite::Connection& saveDataBase);
    // Rewrites both tables whole, all or nothing: a failed save keeps the rows saved before. True
    // when the new rows landed.
    bool Save(SQLite::Connection& saveDataBase);

    int GetValue(const std::string& name) const;
    // Unlock flags of memories, glossary words and sub-scenarios that reached 2 are never lowered.
    void SetValue(const std::string& name, int value);
    bool Exists(const std::string& name) const { return m_integers.Exists(name); }
    // Always false: callers take that as the signal to test the name with Exists.
    bool TestName(const std::string& name) const;

    std::string GetString(const std::string& key) const;
    void SetString(const std::string& key, const std::string& value);

    const VariableCollector<int>& Integers() const { return m_integers; }
    const VariableCollector<std::string>& Strings() const { return m_strings; }

private:
    bool ReadIntegers(SQLite::Connection& connection, const char* sql);
    void ReadStrings(SQLite::Connection& connection);
    bool RegisterNames(SQLite::Connection& connection, const char* sql);

    VariableCollector<int> m_integers;
    VariableCollector<std::string> m_strings;
};

}  // namespace Variable
