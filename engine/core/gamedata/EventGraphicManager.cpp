/*
 * Turns a shown picture's file name into the system variable that records it, for stems in the
 * table; the table's entries are deleted with the manager.
 */
#include "engine/core/gamedata/EventGraphicManager.h"

#include "engine/core/variable/SystemVariableManager.h"

namespace GameData {

namespace {

const std::string kPngSuffix = ".png";

}  // namespace

EventGraphicManager::~EventGraphicManager() {
    for (auto& [stem, entries] : m_entries)
        for (Entry* entry : entries) delete entry;
    m_entries.clear();
}

void EventGraphicManager::MarkSeen(const std::string& imageFileName) {
    // A bare ".png" has no stem and is ignored. "ev01.png" gives "ev01"; "ev01.PNG" fails the
    // case-sensitive comparison below.
    if (imageFileName.size() <= kPngSuffix.size()) return;
    if (imageFileName.compare(imageFileName.size() - kPngSuffix.size(), kPngSuffix.size(), kPngSuffix) != 0)
        return;
    const std::string stem = imageFileName.substr(0, imageFileName.size() - kPngSuffix.size());
    if (m_entries.count(stem) == 0) return;
    Variable::SystemVariableManager* variables = Variable::SystemVariableManager::instance;
    if (variables == nullptr || variables->GetValue(stem) != 0) return;
    variables->SetValue(stem, 1);
}

}  // namespace GameData
