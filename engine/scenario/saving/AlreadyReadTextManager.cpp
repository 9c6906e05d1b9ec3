/*
 * Keeps read flags for the text lines of scanned scripts and moves them to and from the
 * alreadyreaddata table. The prefixes decide at scan time which lines get a flag, so they must be
 * set before the first scan or Load: a script scanned without them has no text lines, is not
 * scanned again, and its rows find nothing to mark. Rows whose script cannot be opened wait in a
 * second map until a later scan takes them over, and Save writes both maps.
 */
#include "engine/scenario/saving/AlreadyReadTextManager.h"

#include "engine/core/io/StdioFileMediator.h"
#include "engine/core/sqlite/Connection.h"
#include "engine/core/sqlite/PreparedStatement.h"
#include "engine/core/utility/StringUtility.h"
#include "engine/scenario/reader/ScenarioParser.h"

namespace Scenario {

void AlreadyReadTextManager::SetTextLinePrefixes(const std::string& delimiterSetting) {
    m_prefixes = {"＠", "<monologue", "<mobilephone"};
    std::vector<std::string> items;
    Utility::Tokenize(items, delimiterSetting, ", ");
    for (const std::string& item : items)
        if (!item.empty()) m_prefixes.push_back("<" + item);
}

void AlreadyReadTextManager::ScanScript(const std::string& scriptName) {
    if (IsScanned(scriptName)) return;
    IO::StdioFileMediator source;
    if (!ScenarioParser::OpenScript(source, scriptName)) return;
    LineFlags lines;
    std::string line;
    // The number counts non-matching lines too, so the key is the line's index in the raw file.
    for (unsigned int number = 0; source.GetFile()->ReadString(line); ++number) {
        for (const std::string& prefix : m_prefixes) {
            // A line shorter than the prefix compares unequal, so no length check is needed.
            if (line.compare(0, prefix.size(), prefix) == 0) {
                lines.emplace(number, 0);
                break;
            }
        }
    }
    // Marks kept from a start-up that could not read the script come back now it can be read.
    const auto kept = m_unscanned.find(scriptName);
    if (kept != m_unscanned.end()) {
        for (const auto& [number, value] : kept->second) {
            const auto found = number >= 0 && number <= UINT32_MAX
                                   ? lines.find(static_cast<unsigned int>(number))
                                   : lines.end();
            if (found != lines.end()) found->second = static_cast<unsigned char>(value);
        }
        // The script is about to enter m_flags; if it stayed here as well, Save would insert its
        // lines twice. Kept rows that match no text line are dropped with it.
        m_unscanned.erase(kept);
    }
    // A script without text lines is entered too, so that it counts as scanned and is not read
    // again.
    m_flags.emplace(scriptName, std::move(lines));
}

int AlreadyReadTextManager::IsRead(const std::string& scriptName, unsigned int line) const {
    const auto script = m_flags.find(scriptName);
    if (script == m_flags.end()) return 0;
    const auto found = script->second.find(line);
    // Exactly 1 counts as read; another value loaded from the table is kept but reports 0.
    return found != script->second.end() && found->second == 1 ? 1 : 0;
}

void AlreadyReadTextManager::SetRead(const std::string& scriptName, unsigned int line) {
    const auto script = m_flags.find(scriptName);
    if (script == m_flags.end()) return;
    const auto found = script->second.find(line);
    if (found != script->second.end()) found->second = 1;
}

void AlreadyReadTextManager::SetFlag(const std::string& scriptName, unsigned int line, int value) {
    ScanScript(scriptName);
    const auto script = m_flags.find(scriptName);
    if (script == m_flags.end()) return;
    const auto found = script->second.find(line);
    if (found != script->second.end()) found->second = static_cast<unsigned char>(value);
}

void AlreadyReadTextManager::ClearAll() {
    m_flags.clear();
    m_unscanned.clear();
}

void AlreadyReadTextManager::Load(SQLite::Connection& connection) {
    ClearAll();
    SQLite::StatementPtr select =
        SQLite::Prepare("select scriptfile, scriptline, value from alreadyreaddata", connection);
    if (!select) return;
    while (select->Step()) {
        std::string script;
        select->GetColumnText(0, script);
        const int64_t line = select->GetColumnInt64(1);
        const int value = select->GetColumnInt(2);
        // Once one row of a script is set aside, its further rows go straight to m_unscanned,
        // without trying to open the file again for each.
        if (m_unscanned.count(script) == 0 && line >= 0 && line <= UINT32_MAX)
            SetFlag(script, static_cast<unsigned int>(line), value);
        if (!IsScanned(script)) m_unscanned[script][line] = value;
    }
}

void AlreadyReadTextManager::Save(SQLite::Connection& connection) {
    // The delete runs first, and a false result from either step fails the whole transaction.
    connection.InTransaction([&] { return DeleteAll(connection) && InsertAll(connection); });
}

bool AlreadyReadTextManager::InsertAll(SQLite::Connection& connection) {
    SQLite::StatementPtr insert = SQLite::Prepare(
        "insert into alreadyreaddata (scriptfile, scriptline, value) values (?,?,?)", connection);
    if (!insert) return false;
    const auto write = [&insert](const std::string& script, int64_t line, int value) {
        // SQLite refuses new bindings on a statement that has been stepped until it is reset.
        insert->Reset();
        return insert->BindText(1, script) == 1 && insert->BindInt64(2, line) == 1 &&
               insert->BindInt(3, value) == 1 && insert->Execute();
    };
    for (const auto& [script, lines] : m_flags)
        for (const auto& [line, flag] : lines)
            if (!write(script, line, flag)) return false;
    for (const auto& [script, lines] : m_unscanned)
        for (const auto& [line, value] : lines)
            if (!write(script, line, value)) return false;
    return true;
}

bool AlreadyReadTextManager::DeleteAll(SQLite::Connection& connection) {
    SQLite::StatementPtr remove = SQLite::Prepare("delete from alreadyreaddata", connection);
    return remove && remove->Execute();
}

}  // namespace Scenario
