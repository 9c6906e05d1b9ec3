#pragma once

#include <map>
#include <string>

#include "engine/core/utility/Singleton.h"

namespace SQLite {
class Connection;
}

namespace GameData {

// The glossary entries of the game database, keyed by the system variable that records whether the
// player has seen the entry.
class TipsManager : public Utility::Singleton<TipsManager> {
public:
    struct Tip {
        int kanatype = 0;
        std::string variablename;
        std::string kana;
        std::string word;
        std::string explain;
    };

    ~TipsManager() override;

    // Adds every row of the game database's "tips"; a repeated variable name keeps the first entry.
    void Load(SQLite::Connection& gameDataBase);
    // Marks a known entry as seen (its system variable becomes 1 unless already above 0).
    void Unlock(const std::string& variableName);

    // The entry of a variable name, or null.
    const Tip* Find(const std::string& variableName) const;
    const std::map<std::string, Tip*>& Tips() const { return m_tips; }

private:
    std::map<std::string, Tip*> m_tips;  // owned
};

}  // namespace GameData
