#pragma once

#include "engine/core/utility/Singleton.h"

namespace GameData {

// The notice banners of completed galleries; created at start-up and deleted at shut-down. The
// banners come with the banner manager itself.
class AchievementManager : public Utility::Singleton<AchievementManager> {};

}  // namespace GameData
