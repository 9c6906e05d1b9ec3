#pragma once

namespace Utility {

// The curve behind every timed movement: a signed amount spread over a number of frames, linearly
// (type 0), with a quadratic ease-in (1) or a quadratic ease-out (2). Frame 0 and earlier give 0, the
// last frame gives the whole amount, and later frames are not clamped: owners stop asking at the end.
// All arithmetic is 32-bit float, as the movements were tuned with it.
class IncrementCalculator {
public:
    enum Type { Linear = 0, EaseIn = 1, EaseOut = 2 };

    virtual ~IncrementCalculator() = default;

    // The type of a glide whose position is the target minus the value at the frames still left (so
    // the curve runs backwards): curve mode 1 starts slowly (ease-out), 2 starts fast (ease-in), any
    // other mode is linear.
    static int TypeForCurveMode(int curveMode);

    void Initialize(int type, float delta, int duration);
    float GetValue(int frame) const;

private:
    int m_type = 0;
    int m_negative = 0;
    float m_magnitude = 0.0f;
    int m_duration = 0;
    float m_coefficient = 0.0f;
};

}  // namespace Utility
