/*
 * Turns database rows into glowing boards and makes some of them pulse. Initialize reads the rows
 * for the background in m_argument, builds one board per row and stores it in m_lamps with its
 * pulse kind and starting state. Update then moves each pulsing lamp's opacity up or down, using
 * the board itself as the store of the current value. The boards are raw pointers owned through
 * m_lamps, and Finalize releases them.
 */
#include "engine/effects/lights/BgLampEffect.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/debug/Log.h"
#include "engine/core/io/DataBaseManager.h"
#include "engine/core/sqlite/PreparedStatement.h"
#include "engine/effects/EffectRegistrar.h"
#include "engine/effects/sprites/BoardOpacity.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/media/drawing/TextureBoardManager.h"
#include "engine/objects/ImageResources.h"
#include "engine/objects/Layer.h"

namespace Effects {
namespace {

const EffectRegistration<BgLampEffect> kRegistration("背景行灯");

// How one kind of lamp pulses: the opacity change per update and the two opacities at which it
// turns. A row's kind is the index into kFlickers, so the order of its entries matters, and
// kFlickerKinds must equal their number.
struct Flicker {
    int step;
    int lower;
    int upper;
};
constexpr Flicker kFlickers[] = {{4, 50, 255}, {2, 50, 200}, {8, 100, 150}};
constexpr int kFlickerKinds = 3;

}  // namespace

std::vector<BgLampEffect::Row> BgLampEffect::ReadRows(SQLite::Connection& connection,
                                                      const std::string& background) {
    std::vector<Row> rows;
    SQLite::StatementPtr statement = SQLite::Prepare("SELECT * FROM andon where bgname = ?", connection);
    if (statement == nullptr) return rows;
    statement->BindText(1, background);
    while (statement->Step()) {
        Row row;
        // Columns are taken by position from a SELECT *, so the table's column order must match
        // these indexes. Column 0 is not read, and column 5 is read but not kept.
        row.picture = statement->GetColumnInt(1);
        row.x = statement->GetColumnInt(2);
        row.y = statement->GetColumnInt(3);
        row.size = statement->GetColumnInt(4);
        statement->GetColumnInt(5);
        row.flicker = statement->GetColumnInt(6);
        row.kind = statement->GetColumnInt(7);
        row.alpha = statement->GetColumnInt(8);
        row.red = statement->GetColumnInt(9);
        row.green = statement->GetColumnInt(10);
        row.blue = statement->GetColumnInt(11);
        rows.push_back(row);
    }
    return rows;
}

uint32_t BgLampEffect::ColorOf(const Row& row) {
    // Without the clamp a value over 255 would spill into the next channel. Alpha 255, red 300,
    // green 128 and blue 0 give 0xFFFF8000.
    auto byte = [](int32_t value) { return static_cast<uint32_t>(std::clamp(value, 0, 255)); };
    return byte(row.alpha) << 24 | byte(row.red) << 16 | byte(row.green) << 8 | byte(row.blue);
}

BgLampEffect::~BgLampEffect() {
    // After an earlier Finalize the list is empty, so no board is destroyed twice.
    BgLampEffect::Finalize();
}

void BgLampEffect::Initialize() {
    if (m_argument.empty() || IO::DataBaseManager::instance == nullptr) return;
    Drawing::TextureBoardManager* boards = Drawing::TextureBoardManager::instance;
    if (boards == nullptr) return;
    for (const Row& row : ReadRows(IO::DataBaseManager::instance->gameDataBase, m_argument)) {
        char file[64];
        std::snprintf(file, sizeof file, "Effect/背景行灯/fire%02d.png", row.picture);
        const std::string path = Objects::TextureFolder() + file;
        Lamp lamp;
        lamp.board = boards->CreateBoardFromImage(path);
        if (lamp.board == nullptr) {
            Debug::Log("<effect>%s: picture not found, lamp left out: %s", m_name.c_str(), path.c_str());
            continue;
        }
        const uint32_t color = ColorOf(row);
        lamp.board->SetCornerColors(color, color, color, color, 0);
        lamp.board->m_x = row.x;
        lamp.board->m_y = row.y;
        // A size of 280 keeps the picture at scale 1; 140 halves it.
        lamp.board->m_scale = static_cast<float>(row.size) / 280.0f;
        lamp.board->m_blendMode = Drawing::kBlendAdd;
        SetOpacity(lamp.board, 255);
        // A kind the table does not know burns steadily.
        lamp.kind = row.kind;
        // The kind is checked here because Update indexes kFlickers with it unchecked; steady
        // lamps never get that far.
        lamp.state = row.flicker == 0 || row.kind < 0 || row.kind >= kFlickerKinds ? kSteady : kDimming;
        m_lamps.push_back(lamp);
    }
}

void BgLampEffect::Update() {
    for (Lamp& lamp : m_lamps) {
        if (lamp.state == kSteady) continue;
        const Flicker& flicker = kFlickers[lamp.kind];
        const int step = lamp.state == kDimming ? -flicker.step : flicker.step;
        const int opacity = std::clamp(OpacityOf(lamp.board) + step, 0, 255);
        // The limits are tested after the step, so a lamp can overshoot them a little. Kind 2
        // first falls from 255 to 95, below its 100, then rises to 151, above its 150, and swings
        // between those two from then on.
        if (opacity < flicker.lower)
            lamp.state = kBrightening;
        else if (opacity >= flicker.upper)
            lamp.state = kDimming;
        SetOpacity(lamp.board, opacity);
    }
}

void BgLampEffect::Draw() {
    for (Lamp& lamp : m_lamps) lamp.board->Draw(nullptr);
}

void BgLampEffect::Finalize() {
    for (Lamp& lamp : m_lamps) DestroyBoard(lamp.board);
    m_lamps.clear();
}

int BgLampEffect::GetLayer() {
    return Objects::Layers::EffectLower;
}

}  // namespace Effects
