#pragma once

#include <string>
#include <vector>

#include "engine/core/utility/Singleton.h"
#include "engine/scenario/HistoryRecord.h"

namespace Scenario {

// The backlog: one record per finished page, in order; record k belongs to history snapshot 500 + k.
// Kept as records, so texts holding tabs or line feeds never shift the later records. Main thread only.
class HistoryManager : public Utility::Singleton<HistoryManager> {
public:
    // The speaker key of the heroine's lines, which scripts write as "%name%".
    static const char* const kHeroine;
    // How many records a page of the backlog screen asks for.
    static constexpr int kRecordsPerPage = 4;

    // Appends one page. Every "\n\n" of the text becomes "\n" (left to right, not overlapping).
    void AddRecord(const std::string& text, const std::string& voice, const std::string& speaker,
                   const std::string& scriptName, int line);
    // Appends up to four records from `first` to `list`: four, or all of them when fewer than four
    // exist from the start; nothing for any other `first`. Returns the size of `list`.
    int GetRecords(int first, std::vector<HistoryRecord*>& list) const;
    // Deletes the history snapshots, restarts their numbering at 500 and empties the backlog.
    void Clear();
    // Empties the backlog and gives its storage back.
    void ClearRecords();

    int GetCount() const { return static_cast<int>(m_records.size()); }

private:
    std::vector<HistoryRecord> m_records;
};

}  // namespace Scenario
