/*
 * Builds the bonus menu from the table special_menu and keeps the description strip in step with
 * the active entry. Initialize loads the layout, fills entries and lets BuildRegionButtons swap
 * each named button for a region button, in that order because each step uses the one before.
 * Update then finds the first entry whose button is not in its normal state and moves the strip by
 * that entry's position. OnEntryDecided deals with title and quit by button name and looks up the
 * rest in entries to call their screen.
 */
#include "engine/screens/SpecialMenuScene.h"

#include "engine/core/debug/Log.h"
#include "engine/core/io/DataBaseManager.h"
#include "engine/core/utility/Delegate.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/objects/Animation.h"
#include "engine/objects/BoardObject.h"
#include "engine/objects/controls/Accessory.h"
#include "engine/objects/controls/Button.h"
#include "engine/scenes/SceneManager.h"
#include "engine/scenes/SceneRegistrar.h"
#include "engine/scenes/ScreenNames.h"
#include "engine/screens/RegionButtons.h"

namespace Scenes {
namespace {

const SceneRegistration<SpecialMenuScene> kRegistration(ScreenNames::kSpecialMenuScene);

using Handler = Utility::Delegate<SpecialMenuScene, Controls::Control>;

// The first column of special_menu, number 0, is not read: the name is in 1, the target in 2, and
// the polygon starts at 3.
constexpr int kNameColumn = 1;
constexpr int kTargetColumn = 2;
constexpr int kFirstPointColumn = 3;

// Looks the name up among the factories without creating a scene. Without a manager no screen
// counts as registered.
bool IsRegistered(const std::string& target) {
    const SceneManager* manager = SceneManager::instance;
    return manager != nullptr && manager->m_sceneFactories.count(target) != 0;
}

}  // namespace

int SpecialMenuScene::DescriptionCell(int position) {
    // Counted from the table itself, so a cell added there is in range at once. Of the present
    // seven cells, position 2 gives 35, while position 7 is past the end and gives 0.
    constexpr int cells = static_cast<int>(sizeof(kDescriptionCells) / sizeof(kDescriptionCells[0]));
    if (position < 0 || position >= cells) return 0;
    return kDescriptionCells[position];
}

void SpecialMenuScene::Initialize() {
    SetupCamera();
    m_layout.Load(kLayoutName);
    m_layout.m_visible = 1;
    m_layout.m_alpha = 255;
    BindCommonButtons();
    LoadEntries();
    BuildRegionButtons();
    // Starts the first animation found in each accessory; the break leaves any further ones as the
    // layout set them.
    for (Objects::Object* child : m_layout.m_children) {
        auto* accessory = dynamic_cast<Controls::Accessory*>(child);
        if (accessory == nullptr) continue;
        for (Objects::Object* part : accessory->m_parts) {
            auto* animation = dynamic_cast<Objects::Animation*>(part);
            if (animation == nullptr) continue;
            // Index and counter go back to 0 together, so the loop starts with a full first frame.
            animation->m_frameIndex = 0;
            animation->m_frameCounter = 0;
            animation->m_visible = 1;
            animation->m_mode = Objects::Animation::Looping;
            break;
        }
    }
}

void SpecialMenuScene::Finalize() {
    m_layout.Finalize();
    m_objectManager.Terminate();
    entries.clear();
}

void SpecialMenuScene::LoadEntries() {
    // Emptied first, so a failed read leaves a menu without entries rather than the rows of an
    // earlier load.
    entries.clear();
    std::optional<std::vector<MenuEntry>> rows =
        IO::DataBaseManager::instance == nullptr
            ? std::nullopt
            : ReadRegionLinks(IO::DataBaseManager::instance->gameDataBase, "special_menu", kNameColumn,
                              kTargetColumn, kFirstPointColumn);
    if (!rows) {
        Debug::Log("special menu: the table special_menu cannot be read");
        return;
    }
    entries = std::move(*rows);
}

void SpecialMenuScene::BuildRegionButtons() {
    for (const MenuEntry& entry : entries) {
        // The button gets this count, not the full size of entry.points, as the length of its
        // polygon.
        const int count = CountPolygonPoints(entry.points.data(), static_cast<int>(entry.points.size()));
        Controls::RegionButton* button =
            ReplaceWithRegionButton(m_layout, entry.name, entry.points.data(), count,
                                    new Handler(this, &SpecialMenuScene::OnEntryDecided));
        if (button == nullptr) {
            Debug::Log("special menu: no button \"%s\" in %s", entry.name.c_str(), kLayoutName);
            // The entry stays in the list although it has no button: Update derives the
            // description cell from the position in entries, and removing one would shift those
            // after it.
            continue;
        }
        // An entry whose screen this program does not have cannot be chosen: it is shown disabled.
        if (!entry.target.empty() && !IsRegistered(entry.target)) {
            // Entries with an empty target do not come here and stay enabled, since title and quit
            // are handled by name and need no screen.
            Debug::Log("special menu: no screen \"%s\" for \"%s\"", entry.target.c_str(), entry.name.c_str());
            button->m_enabled = 0;
        }
    }
}

void SpecialMenuScene::Update() {
    m_layout.Update();
    int cell = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        auto* button = dynamic_cast<Controls::RegionButton*>(m_layout.FindPart(entries[i].name));
        // Every state but Normal counts as active. The first such entry in table order wins, even
        // if a later one is active too.
        if (button == nullptr || button->m_state == Controls::Button::Normal) continue;
        // Positions count from 1 because cell 0 means "no entry": the third row has i = 2,
        // position 3 and cell 53.
        cell = DescriptionCell(static_cast<int>(i) + 1);
        break;
    }
    descriptionCell = cell;
    auto* strip = dynamic_cast<Objects::BoardObject*>(m_layout.FindPart(kDescriptionPart));
    // Only the v of the source changes; the strip picture holds its descriptions one below the
    // other.
    if (strip != nullptr && strip->m_pBoard != nullptr) strip->m_pBoard->SetSourceRect(0, cell);
}

void SpecialMenuScene::Draw(Platform::GraphicsDevice* device) {
    ApplyCamera(m_camera, device);
    m_layout.Draw();
    m_objectManager.Draw();
}

void SpecialMenuScene::ReturnToParent() {
    if (SceneManager::instance != nullptr) SceneManager::instance->ReturnOrGoToTitle(this);
}

void SpecialMenuScene::OnEntryDecided(Controls::Control* sender) {
    if (sender == nullptr) return;
    // The two fixed names are tested before the table, so a target in their rows is never used.
    if (sender->m_name == ScreenNames::kTitleButton) {
        AskTitle();
        return;
    }
    if (sender->m_name == ScreenNames::kQuitButton) {
        AskGameEnd();
        return;
    }
    std::string target;
    for (const MenuEntry& entry : entries)
        if (entry.name == sender->m_name) {
            target = entry.target;
            break;
        }
    SceneManager* manager = SceneManager::instance;
    if (target.empty() || manager == nullptr) return;
    Scene* screen = manager->CreateScene(target);
    // A second check, made when the entry is decided; BuildRegionButtons already disables entries
    // whose screen is not registered.
    if (screen == nullptr) {
        Debug::Log("special menu: no screen \"%s\"", target.c_str());
        return;
    }
    manager->CallScene(screen, this);
}

}  // namespace Scenes
