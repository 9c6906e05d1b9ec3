#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/utility/Singleton.h"

namespace SQLite {
class Connection;
}

namespace Scenario {

// The player's read marks: one flag per text line of every script seen, keyed by script name and
// 0-based line, kept in the save database's alreadyreaddata (outside every slot). A text line is a
// raw script line that begins with one of the prefixes. Main thread only.
class AlreadyReadTextManager : public Utility::Singleton<AlreadyReadTextManager> {
public:
    // "＠", "<monologue", "<mobilephone", then "<" + each item of the setting (split at commas and
    // blanks).
    void SetTextLinePrefixes(const std::string& delimiterSetting);
    const std::vector<std::string>& GetPrefixes() const { return m_prefixes; }

    // Reads a script's text lines, once: a script already known is left alone; one that cannot be
    // opened is not known afterwards either.
    void ScanScript(const std::string& scriptName);
    // 1 when the line is a known text line and read.
    int IsRead(const std::string& scriptName, unsigned int line) const;
    // Marks a known text line read; anything else is left alone.
    void SetRead(const std::string& scriptName, unsigned int line);
    // ScanScript, then the flag of a known text line.
    void SetFlag(const std::string& scriptName, unsigned int line, int value);
    void ClearAll();

    // Replaces every mark by the table's. Rows of a script that cannot be scanned now are kept as
    // they are and written back by Save, so a script missing for one run loses no marks.
    void Load(SQLite::Connection& connection);
    // Replaces the table's rows by every mark, all or nothing.
    void Save(SQLite::Connection& connection);
    // Inserts every mark (no transaction of its own). False at the first failure.
    bool InsertAll(SQLite::Connection& connection);
    bool DeleteAll(SQLite::Connection& connection);

    bool IsScanned(const std::string& scriptName) const { return m_flags.count(scriptName) != 0; }

private:
    using LineFlags = std::map<unsigned int, unsigned char>;
    std::map<std::string, LineFlags> m_flags;
    // Rows of scripts that could not be scanned at loading, kept to be written back unchanged.
    std::map<std::string, std::map<int64_t, int>> m_unscanned;
    std::vector<std::string> m_prefixes;
};

}  // namespace Scenario
