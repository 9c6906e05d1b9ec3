/*
 * Moves a background's alpha and position by one step per update. Fade and glide are independent
 * and can run together.
 */
#include "engine/objects/Background.h"

#include <algorithm>

namespace Objects {

// The distance is measured from the present position, so a new call during a glide continues from
// there.
void Background::MoveTo(int targetX, int targetY, int curveMode, int frames) {
    m_moveFrames = frames;
    m_targetX = static_cast<float>(targetX);
    m_targetY = static_cast<float>(targetY);
    if (frames >= 1) {
        const int type = Utility::IncrementCalculator::TypeForCurveMode(curveMode);
        m_calcX.Initialize(type, m_targetX - m_x, frames);
        m_calcY.Initialize(type, m_targetY - m_y, frames);
    }
}

void Background::Update() {
    // A step of 0 or below would never end the fade.
    const int step = std::max(1, m_fadeStep);
    switch (m_fadeState) {
        case FadingIn:
            m_alpha = std::min(255, m_alpha + step);
            if (m_alpha == 255) m_fadeState = Still;
            break;
        case FadingOut:
            m_alpha = std::max(0, m_alpha - step);
            if (m_alpha == 0) {
                // Leaving the fade state keeps later updates from queueing the deletion again.
                m_fadeState = Still;
                QueueSelfDelete();
            }
            break;
        case FadingOutKept:
            m_alpha = std::max(0, m_alpha - step);
            break;
        default:
            break;
    }
    if (m_moveFrames >= 0) {
        // The frames left are the curve's input, so the value is the distance still to go. A glide
        // of 30 frames is evaluated from 30 down to 0, then m_moveFrames rests at -1.
        m_x = m_targetX - m_calcX.GetValue(m_moveFrames);
        m_y = m_targetY - m_calcY.GetValue(m_moveFrames);
        --m_moveFrames;
    }
}

}  // namespace Objects
