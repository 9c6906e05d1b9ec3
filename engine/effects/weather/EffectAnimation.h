#pragma once

#include <memory>
#include <string>

namespace Objects {
class StopMotionAnimation;
}

namespace Effects {

// A sheet animation an effect owns and draws itself, loaded by its animation name; null (and one log
// line naming the effect and the animation) when it cannot be shown.
std::unique_ptr<Objects::StopMotionAnimation> LoadEffectAnimation(const std::string& effectName,
                                                                  const std::string& animation);

// Starts the animation from its first frame with the frame clock now, in play mode `mode`.
void PlayFromStart(Objects::StopMotionAnimation& animation, int mode);

// The program's generator: one draw, 0 to 32767, and its remainder by n (0 for n of 0 or less).
int Draw();
int DrawBelow(int n);

}  // namespace Effects
