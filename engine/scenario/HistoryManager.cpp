/*
 * Collects the finished pages of the story for the backlog and hands out copies of them by page.
 * Records are only appended or all dropped together, so an index stays matched to its snapshot
 * number.
 */
#include "engine/scenario/HistoryManager.h"

#include "engine/core/io/DataBaseManager.h"
#include "engine/core/io/PlayDataSerializer.h"
#include "engine/core/io/SaveManager.h"
#include "engine/platform/Cp932.h"

namespace Scenario {

const char* const HistoryManager::kHeroine = "__heroine__";

void HistoryManager::AddRecord(const std::string& text, const std::string& voice, const std::string& speaker,
                               const std::string& scriptName, int line) {
    HistoryRecord record;
    record.voice = voice;
    record.speaker = speaker == "%name%" ? kHeroine : speaker;
    record.scriptName = scriptName;
    record.line = line;
    // Three line feeds in a row become two: the first pair shrinks to one and the third is left.
    record.text = Platform::Cp932::ReplaceAll(text, "\n\n", "\n");
    m_records.push_back(std::move(record));
}

// With 10 records, first 6 gives four; first 8 sets n to 10, and 10 < 18 gives none. With 3
// records, first 0 gives three.
int HistoryManager::GetRecords(int first, std::vector<HistoryRecord*>& list) const {
    const int count = GetCount();
    int n = kRecordsPerPage;
    if (count < first + kRecordsPerPage) n = count;
    if (first < 0 || count < first + n) return 0;
    // Each entry is a new copy that this class does not track, so whoever receives the list has to
    // delete it.
    for (int index = first; index < first + n; ++index) list.push_back(new HistoryRecord(m_records[index]));
    return static_cast<int>(list.size());
}

void HistoryManager::Clear() {
    if (IO::SaveManager* saves = IO::SaveManager::instance) {
        if (IO::DataBaseManager::instance != nullptr)
            saves->serializer.DeleteHistorySlots(IO::DataBaseManager::instance->historyDataBase);
        saves->nextHistoryId = IO::PlayDataSerializer::kFirstHistorySlot;
    }
    ClearRecords();
}

void HistoryManager::ClearRecords() {
    // clear() alone keeps the vector's capacity.
    m_records.clear();
    m_records.shrink_to_fit();
}

}  // namespace Scenario
