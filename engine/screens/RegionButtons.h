#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/media/input/Point.h"
#include "engine/objects/controls/Control.h"

namespace Objects {
class LayoutObject;
}
namespace SQLite {
class Connection;
}
namespace Controls {
class RegionButton;
}

namespace Scenes {

// Turns the layout's button `name` into a region button hit by the polygon of the first `count` points
// in every state: it keeps the button's picture, cells, sound and place, zooms when decided, is moved
// to the end of the layout (drawn above every other part) and raises Decided to `handler`, which it
// owns. A polygon of fewer than three points never hits. Null, and the handler deleted, when the
// layout has no button of that name.
Controls::RegionButton* ReplaceWithRegionButton(Objects::LayoutObject& layout, const std::string& name,
                                                const Input::Point* points, int count,
                                                Controls::Control::Handler* handler);

// A row of a table of polygon buttons: the layout button, what it opens and its hit polygon.
struct RegionLink {
    std::string name;
    std::string target;  // empty: the button opens nothing
    std::array<Input::Point, 4> points{};
};

// The rows of `table` in query order ("select * from <table>"), each read from its name, target and
// first point columns; nothing when the table cannot be read.
std::optional<std::vector<RegionLink>> ReadRegionLinks(SQLite::Connection& database, const char* table,
                                                       int nameColumn, int targetColumn,
                                                       int firstPointColumn);

// The number of points of a polygon stored as up to `maximum` x, y pairs: those before the first x of -1.
int CountPolygonPoints(const Input::Point* points, int maximum);

}  // namespace Scenes
