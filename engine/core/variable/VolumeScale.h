#pragma once

namespace Variable::VolumeScale {

// Number of volume steps of the preferences (0 silent ... 6 full).
constexpr int kStepCount = 7;

// The fraction of a volume step (clamped into 0-6): 0.01, 0.21, 0.41, 0.61, 0.71, 0.81, 1.0.
double StepFraction(int step);

// A fraction as a sound-buffer level in hundredths of a decibel: -10000 below 0.1, else
// v * 3000 - 3000 in double precision, truncated toward zero.
int FractionToLevel(double fraction);

}  // namespace Variable::VolumeScale
