/*
 * Reads polygon buttons from a database table and swaps a layout's ordinary button for one hit by
 * such a polygon. A caller can read the links, count the points in use with CountPolygonPoints and
 * hand both to ReplaceWithRegionButton, which takes over the handler and puts the new button into
 * the layout.
 */
#include "engine/screens/RegionButtons.h"

#include <algorithm>
#include <memory>

#include "engine/core/sqlite/PreparedStatement.h"
#include "engine/objects/LayoutObject.h"
#include "engine/objects/controls/Button.h"

namespace Scenes {

std::optional<std::vector<RegionLink>> ReadRegionLinks(SQLite::Connection& database, const char* table,
                                                       int nameColumn, int targetColumn,
                                                       int firstPointColumn) {
    // The query names no columns, so the indices passed in have to match the table's own column
    // order. A table name cannot be a bound parameter, hence the joined string.
    const std::string sql = std::string("select * from ") + table;
    SQLite::StatementPtr select = SQLite::Prepare(sql.c_str(), database);
    if (!select) return std::nullopt;
    std::vector<RegionLink> links;
    while (select->Step()) {
        RegionLink link;
        select->GetColumnText(nameColumn, link.name);
        select->GetColumnText(targetColumn, link.target);
        for (int i = 0; i < static_cast<int>(link.points.size()); ++i) {
            // The pairs lie side by side: with a first point column of 3, x comes from 3, 5, 7, 9
            // and y from 4, 6, 8, 10.
            link.points[i].x = select->GetColumnInt(firstPointColumn + 2 * i);
            link.points[i].y = select->GetColumnInt(firstPointColumn + 2 * i + 1);
        }
        links.push_back(link);
    }
    return links;
}

int CountPolygonPoints(const Input::Point* points, int maximum) {
    // The limit is tested before the point is read, so a polygon that uses all its points needs no
    // closing -1.
    int count = 0;
    while (count < maximum && points[count].x != -1) ++count;
    return count;
}

Controls::RegionButton* ReplaceWithRegionButton(Objects::LayoutObject& layout, const std::string& name,
                                                const Input::Point* points, int count,
                                                Controls::Control::Handler* handler) {
    // Taking the handler here lets both early returns below delete it.
    std::unique_ptr<Controls::Control::Handler> owned(handler);
    auto found = std::find_if(layout.m_children.begin(), layout.m_children.end(),
                              [&name](const Objects::Object* child) { return child->m_name == name; });
    if (found == layout.m_children.end()) return nullptr;
    // A part that has the name but is not a Button also ends in null, with the layout unchanged.
    auto* old = dynamic_cast<Controls::Button*>(*found);
    if (old == nullptr) return nullptr;

    auto* region = new Controls::RegionButton();
    region->m_name = old->m_name;
    region->m_image = old->m_image;
    region->m_decideSound = old->m_decideSound;
    region->m_x = old->m_x;
    region->m_y = old->m_y;
    region->m_alpha = old->m_alpha;
    region->m_visible = old->m_visible;
    region->m_normalCell = old->m_normalCell;
    region->m_hoverCell = old->m_hoverCell;
    region->m_decidedCell = old->m_decidedCell;
    region->m_disabledCell = old->m_disabledCell;
    region->m_decideEffect = Controls::Button::kZoomEffect;
    region->Initialize();
    // A negative count becomes an empty polygon.
    count = std::max(count, 0);
    region->m_firstRegion = Controls::PolygonRegion(points, count);
    region->m_secondRegion = std::make_unique<Controls::PolygonRegion>(points, count);

    // The entry leaves the list before the button is deleted, so the layout does not keep a
    // pointer to a dead part.
    layout.m_children.erase(found);
    old->Finalize();
    delete old;
    layout.AddPart(name, region, "");
    // From here the region button owns the handler; release keeps the unique_ptr from deleting it
    // as well.
    if (owned) region->AddHandler(Controls::Decided, owned.release());
    region->m_enabled = 1;
    return region;
}

}  // namespace Scenes
