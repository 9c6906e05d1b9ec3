/*
 * Reads the glossary into memory and records which entries were seen. The table holds only the
 * texts; the seen state lives in the system variable named by each entry's key, so Unlock needs
 * both Load and the system variable manager to have come first.
 */
#include "engine/core/gamedata/TipsManager.h"

#include "engine/core/sqlite/PreparedStatement.h"
#include "engine/core/variable/SystemVariableManager.h"

namespace GameData {

TipsManager::~TipsManager() {
    for (auto& [name, tip] : m_tips) delete tip;
    m_tips.clear();
}

void TipsManager::Load(SQLite::Connection& gameDataBase) {
    SQLite::StatementPtr statement =
        SQLite::Prepare("SELECT kanatype, kana, word, explain, variablename FROM tips", gameDataBase);
    if (!statement) return;
    while (statement->Step()) {
        auto* tip = new Tip;
        // Column numbers follow the order of the SELECT list, so the two must change together.
        tip->kanatype = statement->GetColumnInt(0);
        statement->GetColumnText(1, tip->kana);
        statement->GetColumnText(2, tip->word);
        statement->GetColumnText(3, tip->explain);
        statement->GetColumnText(4, tip->variablename);
        // The first entry of a name stays; the repeat is freed rather than leaked.
        if (!m_tips.emplace(tip->variablename, tip).second) delete tip;
    }
}

// Names outside the table are ignored, so no variable is set for them. A value of 0 or below
// counts as unseen: -1 becomes 1, while 2 stays.
void TipsManager::Unlock(const std::string& variableName) {
    if (variableName.empty() || Find(variableName) == nullptr) return;
    Variable::SystemVariableManager* variables = Variable::SystemVariableManager::instance;
    if (variables == nullptr || variables->GetValue(variableName) > 0) return;
    variables->SetValue(variableName, 1);
}

// The entry stays owned by the manager and is valid until its destruction, as a later Load never
// replaces it.
const TipsManager::Tip* TipsManager::Find(const std::string& variableName) const {
    const auto found = m_tips.find(variableName);
    return found == m_tips.end() ? nullptr : found->second;
}

}  // namespace GameData
