#pragma once

#include <vector>

#include "engine/media/input/Point.h"

namespace Controls {

// A polygon hit area filled in even-odd (alternate) mode. A pixel belongs to it when its centre lies
// inside, as a rasterised region would have it.
class PolygonRegion {
public:
    PolygonRegion() = default;
    PolygonRegion(const Input::Point* points, int count);

    bool Contains(const Input::Point& pixel) const;
    bool IsEmpty() const { return m_points.size() < 3; }

    std::vector<Input::Point> m_points;
};

}  // namespace Controls
