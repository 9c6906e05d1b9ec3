#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Objects {
class Object;
}

namespace Scenes {

// The texture cells (u, v) of one list of the game database's "saveload_uv" table: the digits, the
// blank digit and the route plates the save slot boxes show.
class SaveLoadUVData {
public:
    struct Cell {
        int32_t u = 0;
        int32_t v = 0;
    };

    virtual ~SaveLoadUVData() = default;

    // The rows of (isQuickLoad, type) in their order; a statement that cannot be prepared leaves the
    // list as it was.
    void Load(int isQuickLoad, int type);

    // The part shows the cell: nothing for a part that is not an image object.
    static void ShowCell(Objects::Object* part, const Cell& cell);
    // The part shows the cell of a row; nothing for a row outside the list.
    void ShowRow(Objects::Object* part, int row) const;
    // A digit of a slot box: -1 shows `blank`, 0-9 the cell of that row; anything else, a row past the
    // list or a part that is not an image object changes nothing.
    void ShowDigit(Objects::Object* part, int digit, const Cell& blank) const;
    // A save time as twelve digits, year to minute in local time ("%Y%m%d%H%M").
    static std::string DateDigits(int64_t saveTime);

    std::vector<Cell> m_cells;
};

}  // namespace Scenes
