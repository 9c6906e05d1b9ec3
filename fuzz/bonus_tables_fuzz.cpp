// The game database's tables of the bonus screens' polygon buttons (special_menu, special_information)
// as the menu and the information page read them: the rows, their polygons hit-tested, and each
// target checked as the information page checks it before anything is opened.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/sqlite/Connection.h"
#include "engine/objects/controls/PolygonRegion.h"
#include "engine/screens/RegionButtons.h"
#include "engine/screens/SpecialInformationScene.h"
#include "tests/support/TempDir.h"

namespace {

// A game folder with one document in it, made once.
const std::string& GameFolder() {
    static TestSupport::TempDir folder;
    static const bool made = (folder.Write("Manual/manual.html", "<html></html>"), true);
    (void)made;
    static const std::string path = folder.Path().string();
    return path;
}

void Check(SQLite::Connection& database, const char* table, int name, int target, int firstPoint) {
    const auto links = Scenes::ReadRegionLinks(database, table, name, target, firstPoint);
    if (!links) return;
    for (const Scenes::RegionLink& link : *links) {
        const int count =
            Scenes::CountPolygonPoints(link.points.data(), static_cast<int>(link.points.size()));
        const Controls::PolygonRegion region(link.points.data(), count);
        for (const Input::Point& corner : link.points) (void)region.Contains(corner);
        (void)region.Contains({0, 0});
        (void)Scenes::SpecialInformationScene::OpenerArgument(link.target, GameFolder());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SQLite::Connection gameDataBase;
    if (gameDataBase.OpenFromImage(data, size) == 0) return 0;
    Check(gameDataBase, "special_menu", 1, 2, 3);
    Check(gameDataBase, "special_information", 0, 1, 2);
    return 0;
}
