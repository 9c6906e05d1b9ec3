#pragma once

#include <list>
#include <map>
#include <string>

#include "engine/core/utility/Singleton.h"

namespace GameData {

// A table from event-graphic image stems to entries whose system variable records that the picture
// was shown. Nothing fills it in this game, so MarkSeen changes nothing; the set command still calls it.
class EventGraphicManager : public Utility::Singleton<EventGraphicManager> {
public:
    struct Entry {
        std::string variableName;
    };

    ~EventGraphicManager() override;

    // For an image file name ending in ".png": sets the stem's system variable to 1 unless it is
    // already non-zero, when the stem is in the table.
    void MarkSeen(const std::string& imageFileName);

    std::map<std::string, std::list<Entry*>>& Entries() { return m_entries; }

private:
    std::map<std::string, std::list<Entry*>> m_entries;  // owned
};

}  // namespace GameData
