/*
 * Reads lists of texture cells from the game database and applies them to image parts, and also
 * splits a save time into digits. Load fills m_cells in table order, so a row's position is its
 * meaning: ShowDigit uses the digit itself as the row. DateDigits stands apart and touches no
 * cells.
 */
#include "engine/screens/SaveLoadUVData.h"

#include <ctime>

#include "engine/core/io/DataBaseManager.h"
#include "engine/core/sqlite/PreparedStatement.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/objects/BoardObject.h"

namespace Scenes {

void SaveLoadUVData::Load(int isQuickLoad, int type) {
    if (IO::DataBaseManager::instance == nullptr) return;
    SQLite::StatementPtr select =
        SQLite::Prepare("select u, v from saveload_uv where is_quick_load = ? and type = ? order by [order]",
                        IO::DataBaseManager::instance->gameDataBase);
    if (!select) return;
    // Any non-zero flag is bound as 1, the value the column is compared with.
    select->BindInt(1, isQuickLoad != 0 ? 1 : 0);
    select->BindInt(2, type);
    m_cells.clear();
    while (select->Step()) m_cells.push_back({select->GetColumnInt(0), select->GetColumnInt(1)});
}

void SaveLoadUVData::ShowCell(Objects::Object* part, const Cell& cell) {
    auto* image = dynamic_cast<Objects::BoardObject*>(part);
    if (image == nullptr) return;
    // The cell is stored in the object's board data and also applied to the live texture board
    // when there is one, so the two agree.
    image->m_board.m_u = cell.u;
    image->m_board.m_v = cell.v;
    if (image->m_pBoard != nullptr) image->m_pBoard->SetSourceRect(cell.u, cell.v);
}

void SaveLoadUVData::ShowRow(Objects::Object* part, int row) const {
    if (row < 0 || row >= static_cast<int>(m_cells.size())) return;
    ShowCell(part, m_cells[row]);
}

void SaveLoadUVData::ShowDigit(Objects::Object* part, int digit, const Cell& blank) const {
    if (dynamic_cast<Objects::BoardObject*>(part) == nullptr || digit < -1 || digit > 9) return;
    if (digit == -1)
        ShowCell(part, blank);
    else
        ShowRow(part, digit);
}

std::string SaveLoadUVData::DateDigits(int64_t saveTime) {
    const std::time_t time = static_cast<std::time_t>(saveTime);
    std::tm local{};
    char digits[32] = {};
    // Four digits of year and two each for month, day, hour and minute make 12. Another length,
    // such as 13 for a five-digit year, gives an empty string, because callers read digits by
    // fixed position.
    if (localtime_r(&time, &local) == nullptr ||
        std::strftime(digits, sizeof digits, "%Y%m%d%H%M", &local) != 12)
        return std::string();
    return digits;
}

}  // namespace Scenes
