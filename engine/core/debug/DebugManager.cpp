#include "engine/core/debug/DebugManager.h"

namespace Debug {

DebugManager::DebugManager() = default;

DebugManager::~DebugManager() = default;

void DebugManager::CreateDebugWindow() {}

void DebugManager::Output(const std::string&) {}

}  // namespace Debug
