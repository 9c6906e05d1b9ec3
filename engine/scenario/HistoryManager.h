#pragma once

#include "engine/core/utility/Singleton.h"

namespace Scenario {

// The backlog of finished text pages; created empty at start-up. Its records come with the script
// engine.
class HistoryManager : public Utility::Singleton<HistoryManager> {};

}  // namespace Scenario
