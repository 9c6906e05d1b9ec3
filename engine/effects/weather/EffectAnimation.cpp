/*
 * Loads and starts the sheet animations that effects own themselves, and gives effects their
 * random numbers.
 */
#include "engine/effects/weather/EffectAnimation.h"

#include "engine/core/debug/Log.h"
#include "engine/core/utility/Random.h"
#include "engine/objects/StopMotionAnimation.h"
#include "engine/platform/Clock.h"

namespace Effects {

std::unique_ptr<Objects::StopMotionAnimation> LoadEffectAnimation(const std::string& effectName,
                                                                  const std::string& animation) {
    auto loaded = std::make_unique<Objects::StopMotionAnimation>();
    loaded->Initialize();
    if (loaded->Load(animation) != 1) {
        Debug::Log("<effect>%s: animation not found, nothing shown: %s", effectName.c_str(),
                   animation.c_str());
        // Initialize has already run, so the animation is finalised before the unique_ptr deletes
        // it.
        loaded->Finalize();
        return nullptr;
    }
    return loaded;
}

void PlayFromStart(Objects::StopMotionAnimation& animation, int mode) {
    animation.m_mode = mode;
    animation.m_frameIndex = 0;
    animation.m_lastTick = Platform::Clock::Now();
}

int Draw() {
    return Utility::Random::Next();
}

int DrawBelow(int n) {
    // The test keeps the remainder from dividing by zero. Otherwise the result is 0 to n - 1:
    // DrawBelow(3) gives 0, 1 or 2.
    return n > 0 ? Utility::Random::Next() % n : 0;
}

}  // namespace Effects
