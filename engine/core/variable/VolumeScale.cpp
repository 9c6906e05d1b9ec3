#include "engine/core/variable/VolumeScale.h"

#include <algorithm>

namespace Variable::VolumeScale {

namespace {

// Double precision matters: as floats, steps 3 and 5 would come out one hundredth off.
constexpr double kFractions[kStepCount] = {0.01, 0.21, 0.41, 0.61, 0.71, 0.81, 1.0};

}  // namespace

double StepFraction(int step) {
    return kFractions[std::clamp(step, 0, kStepCount - 1)];
}

int FractionToLevel(double fraction) {
    if (fraction < 0.1) return -10000;
    return static_cast<int>(fraction * 3000.0 - 3000.0);
}

}  // namespace Variable::VolumeScale
