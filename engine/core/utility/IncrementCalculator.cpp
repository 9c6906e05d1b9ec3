/*
 * Computes how much of a movement is done at a given frame. Initialize must come first: it reduces
 * amount, duration and type to one coefficient, which GetValue applies to the frame number. The
 * sign is kept apart, so the curves work on the magnitude and the result is negated at the end.
 */
#include "engine/core/utility/IncrementCalculator.h"

#include <cmath>

namespace Utility {

int IncrementCalculator::TypeForCurveMode(int curveMode) {
    // The numbers cross over: mode 1 gives EaseOut, whose value is 2, so a mode cannot be cast to
    // a type.
    switch (curveMode) {
        case 1:
            return EaseOut;
        case 2:
            return EaseIn;
        default:
            return Linear;
    }
}

void IncrementCalculator::Initialize(int type, float delta, int duration) {
    m_negative = delta < 0.0f ? 1 : 0;
    m_magnitude = std::fabs(delta);
    m_duration = duration;
    m_type = type;
    m_coefficient = 0.0f;
    if (duration <= 0) return;  // no frames to spread over: GetValue gives the whole amount at once
    const float frames = static_cast<float>(duration);
    switch (type) {
        case Linear:
            m_coefficient = m_magnitude / frames;
            break;
        case EaseIn:
            m_coefficient = m_magnitude / std::pow(frames, 2.0f);
            break;
        case EaseOut:
            // For 100 over 10 frames this is -1, and frame 5 gives -1 * 25 + 100 = 75, where
            // ease-in gives 25.
            m_coefficient = -m_magnitude / std::pow(frames, 2.0f);
            break;
        default:
            break;
    }
}

float IncrementCalculator::GetValue(int frame) const {
    if (frame < 1) return 0.0f;
    if (m_type != Linear && m_type != EaseIn && m_type != EaseOut) return 0.0f;
    float value = m_magnitude;
    if (m_duration > 0) {
        const float t = static_cast<float>(frame);
        const float fromEnd = t - static_cast<float>(m_duration);
        switch (m_type) {
            case Linear:
                value = m_coefficient * t;
                break;
            case EaseIn:
                value = m_coefficient * (t * t);
                break;
            case EaseOut:
                value = m_coefficient * (fromEnd * fromEnd) + m_magnitude;
                break;
        }
    }
    return m_negative == 1 ? -value : value;
}

}  // namespace Utility
