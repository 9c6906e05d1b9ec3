/*
 * Adds slanted button regions and a flashing life gauge to the message window. Setup runs the base
 * class first, then finds the layout's parts by name and clones the gauge's board for the flash.
 * SetLife picks the gauge cell and arms the flash; Update then grows and fades the clone one step
 * per call, and Draw paints it over the window while m_flashing is set. When the layout has no
 * gauge part, no clone is made and the flash never starts.
 */
#include "game/objects/FennaFennaTextBox.h"

#include "engine/core/setting/SettingManager.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/media/drawing/TextureBoardManager.h"
#include "engine/objects/BoardObject.h"
#include "engine/objects/ImageResources.h"
#include "engine/objects/SoundEffect.h"
#include "engine/objects/controls/Button.h"

namespace Objects {
namespace {

constexpr const char* kGaugePart = "player_life";
// The gauge picture stacks its seven cells this far apart, the full gauge at the top.
constexpr int kGaugeCellPitch = 46;
constexpr int kGaugeLevels = 7;
// A flash lasts 26 updates: alpha falls from 255 to 5 in 25 steps and to 0 on the next, while the
// scale grows to about 2.2 at the last visible step.
constexpr int kFlashAlphaStep = 10;
constexpr float kFlashGrowth = 0.05f;

struct ButtonRegion {
    const char* name;
    Input::Point corners[4];
};

// The slanted window buttons, in game pixels.
constexpr ButtonRegion kButtonRegions[] = {
    {"tbU_QSAVE", {{524, 404}, {591, 415}, {587, 433}, {518, 433}}},
    {"tbU_QLOAD", {{598, 404}, {666, 415}, {662, 433}, {593, 433}}},
    {"tbU_SKIP", {{673, 404}, {731, 415}, {737, 433}, {668, 433}}},
    {"tbU_AUTO", {{748, 404}, {816, 415}, {812, 433}, {743, 433}}},
    {"tbU_JUMP", {{823, 404}, {891, 415}, {872, 433}, {818, 433}}},
    {"tbD_SAVE", {{403, 545}, {475, 535}, {481, 566}, {408, 566}}},
    {"tbD_LOAD", {{483, 545}, {556, 535}, {561, 566}, {488, 566}}},
    {"tbD_CONFIG", {{563, 545}, {636, 535}, {641, 566}, {568, 566}}},
    {"tbD_HISTORY", {{643, 545}, {715, 535}, {721, 566}, {648, 566}}},
    {"tbD_WORDS", {{723, 545}, {796, 535}, {801, 566}, {728, 566}}},
    {"tbU_x", {{815, 545}, {848, 535}, {850, 566}, {816, 566}}},
};

// Level 6 gives 46 * (7 - 1 - 6) = 0, the top cell; level 0 gives 46 * 6 = 276, the lowest.
int GaugeCellV(int level) {
    return kGaugeCellPitch * (kGaugeLevels - 1 - level);
}

}  // namespace

// The clone is this object's own board, separate from the gauge's, so it is released here even if
// Finalize never ran.
FennaFennaTextBox::~FennaFennaTextBox() {
    ReleaseBoard(m_pFlashBoard);
}

void FennaFennaTextBox::Setup(const std::string& layoutName, const std::string& pageEndLayoutName) {
    TextBox::Setup(layoutName, pageEndLayoutName);
    for (const ButtonRegion& region : kButtonRegions)
        if (auto* button = dynamic_cast<Controls::Button*>(m_mainLayout.FindPart(region.name)))
            button->SetRegion(region.corners, 4);
    auto* gauge = dynamic_cast<BoardObject*>(m_mainLayout.FindPart(kGaugePart));
    // A clone that already exists is kept, so a repeated Setup does not create a second board over
    // the first.
    if (m_pFlashBoard != nullptr || gauge == nullptr || gauge->m_pBoard == nullptr ||
        Drawing::TextureBoardManager::instance == nullptr)
        return;
    m_pFlashBoard = Drawing::TextureBoardManager::instance->CloneBoard(gauge->m_pBoard);
    if (m_pFlashBoard == nullptr) return;
    m_pFlashBoard->m_x = static_cast<int>(gauge->m_x);
    m_pFlashBoard->m_y = static_cast<int>(gauge->m_y);
    m_pFlashBoard->SetSourceRect(0, 0);
}

int FennaFennaTextBox::LifeLevel(int value) {
    // A negative affection shows the empty gauge (not the full one the plain formula would give).
    if (value <= 0) return 0;
    if (value == 100) return kGaugeLevels - 1;
    // 1 to 19 gives level 1, 20 gives 2 and 99 gives 5; larger values are capped at 6, since a
    // higher level would make the cell offset negative.
    const int level = value / 20 + 1;
    return level > kGaugeLevels - 1 ? kGaugeLevels - 1 : level;
}

// The value is not compared with the one shown before, so the caller decides whether a change
// deserves a flash. Without the gauge part nothing happens, the sound included.
void FennaFennaTextBox::SetLife(int value, int flash, int sound) {
    auto* gauge = dynamic_cast<BoardObject*>(m_mainLayout.FindPart(kGaugePart));
    if (gauge == nullptr) return;
    const int v = GaugeCellV(LifeLevel(value));
    if (gauge->m_pBoard != nullptr) gauge->m_pBoard->SetSourceRect(0, v);
    // Position, alpha and scale are all set again, so a flash still running starts over from full
    // size and opacity at the gauge's current place.
    if (flash != 0 && m_pFlashBoard != nullptr) {
        m_pFlashBoard->m_x = static_cast<int>(gauge->m_x);
        m_pFlashBoard->m_y = static_cast<int>(gauge->m_y);
        if (m_pFlashBoard->m_pVertex != nullptr) m_pFlashBoard->m_pVertex->m_alpha = 255;
        m_pFlashBoard->m_scale = 1.0f;
        m_pFlashBoard->SetSourceRect(0, v);
        m_flashScale = 1.0f;
        m_flashing = 1;
    }
    if (sound == 1 && Setting::SettingManager::instance != nullptr)
        PlaySoundEffect(Setting::SettingManager::instance->System.LoveUpSe);
}

void FennaFennaTextBox::Update() {
    TextBox::Update();
    if (m_flashing == 0 || m_pFlashBoard == nullptr || m_pFlashBoard->m_pVertex == nullptr) return;
    // The scale is applied before it grows, so the first update after SetLife still shows the
    // clone at 1.0.
    m_pFlashBoard->m_scale = m_flashScale;
    m_flashScale += kFlashGrowth;
    uint8_t& alpha = m_pFlashBoard->m_pVertex->m_alpha;
    // The alpha is an unsigned byte: taking 10 from 5 would wrap to 251 and the flash would never
    // settle, so values up to one step go straight to 0.
    alpha = alpha <= kFlashAlphaStep ? 0 : static_cast<uint8_t>(alpha - kFlashAlphaStep);
    if (alpha == 0) m_flashing = 0;
}

void FennaFennaTextBox::Draw() {
    TextBox::Draw();
    if (m_flashing != 0 && m_pFlashBoard != nullptr) m_pFlashBoard->Draw();
}

void FennaFennaTextBox::Finalize() {
    TextBox::Finalize();
    ReleaseBoard(m_pFlashBoard);
}

}  // namespace Objects
