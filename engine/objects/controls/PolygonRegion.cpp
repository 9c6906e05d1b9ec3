/*
 * Decides whether a pixel lies in a polygon by counting the edges to the right of its centre.
 */
#include "engine/objects/controls/PolygonRegion.h"

#include <cstddef>

namespace Controls {

PolygonRegion::PolygonRegion(const Input::Point* points, int count) {
    if (points != nullptr && count > 0) m_points.assign(points, points + count);
}

bool PolygonRegion::Contains(const Input::Point& pixel) const {
    if (IsEmpty()) return false;
    const double px = pixel.x + 0.5;
    const double py = pixel.y + 0.5;
    bool inside = false;
    for (std::size_t i = 0, j = m_points.size() - 1; i < m_points.size(); j = i++) {
        const double xi = m_points[i].x, yi = m_points[i].y;
        const double xj = m_points[j].x, yj = m_points[j].y;
        // An edge counts only when its ends lie on opposite sides of py, which also keeps yj - yi
        // from being zero.
        if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside;
}

}  // namespace Controls
