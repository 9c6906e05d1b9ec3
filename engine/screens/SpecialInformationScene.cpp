/*
 * Turns the rows of special_information into clickable regions of the layout and opens what a
 * decided one names. Initialize loads the layout, reads the rows into links and replaces each
 * named button with a region button that reports to OnLinkDecided. That method finds the target
 * again by the button's name and passes it through OpenerArgument, which alone decides whether the
 * opener gets anything. A target that yields no argument is logged and nothing is opened.
 */
#include "engine/screens/SpecialInformationScene.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "engine/core/debug/Log.h"
#include "engine/core/io/DataBaseManager.h"
#include "engine/core/io/FileManager.h"
#include "engine/core/utility/Delegate.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/ShellOpen.h"
#include "engine/platform/TextCodec.h"
#include "engine/scenes/SceneRegistrar.h"
#include "engine/scenes/ScreenNames.h"
#include "engine/screens/RegionButtons.h"

namespace Scenes {
namespace {

const SceneRegistration<SpecialInformationScene> kRegistration(ScreenNames::kSpecialInformationScene);

using Handler = Utility::Delegate<SpecialInformationScene, Controls::Control>;

// Columns count from 0: the name, the target, then the numbers of the polygon. The table
// special_menu has the same run one column later.
constexpr int kNameColumn = 0;
constexpr int kTargetColumn = 1;
constexpr int kFirstPointColumn = 2;

// The kinds of document a page may open: text the desktop shows, never a program or the game's data.
constexpr const char* kDocumentExtensions[] = {".html", ".htm", ".txt", ".pdf"};

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool IsWebAddress(const std::string& target) {
    const std::string lower = Lower(target);
    const bool scheme = lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
    if (!scheme || lower.find("://") + 3 >= lower.size()) return false;
    // No blanks or control characters: the address is one word, as the opener reads it.
    return std::none_of(target.begin(), target.end(),
                        [](unsigned char c) { return c <= 0x20 || c == 0x7F || c >= 0x80; });
}

// Compares whole path components, so "/games/ab" is not inside "/games/a", as a plain text prefix
// would have it. Both paths must be canonical, or a ".." would be compared like an ordinary name.
bool IsInside(const std::filesystem::path& folder, const std::filesystem::path& file) {
    auto f = folder.begin();
    auto p = file.begin();
    for (; f != folder.end(); ++f, ++p) {
        if (f->empty()) continue;  // the trailing separator of the folder
        if (p == file.end() || *f != *p) return false;
    }
    return true;
}

}  // namespace

// May be null: OnLinkDecided then logs that the opener did not start.
SpecialInformationScene::Opener SpecialInformationScene::opener = &Platform::ShellOpen;

std::optional<std::string> SpecialInformationScene::OpenerArgument(const std::string& target,
                                                                   const std::string& gameFolderUtf8) {
    if (target.empty()) return std::nullopt;
    if (IsWebAddress(target)) return target;
    const std::string lower = Lower(target);
    // A colon before the first slash marks some other scheme or a drive, such as "mailto:x" or
    // "c:/x", and is refused. Without a slash find_first_of gives npos, so any colon counts;
    // "docs/a:b.txt" goes on to the file checks.
    if (lower.find(':') != std::string::npos && lower.find(':') < lower.find_first_of("/\\"))
        return std::nullopt;
    namespace fs = std::filesystem;
    std::error_code error;
    // canonical needs an existing path and resolves links and "..", so the checks below work on
    // real locations.
    const fs::path root = fs::canonical(fs::path(gameFolderUtf8), error);
    if (error) return std::nullopt;
    // relative_path drops a leading root. Otherwise a target like "/docs/a.txt" would replace the
    // game folder in the join instead of being looked up below it.
    const fs::path file =
        fs::canonical(root / fs::path(Platform::FileSystem::NativePath(target)).relative_path(), error);
    // A target such as "../x.txt" has been resolved by now and fails IsInside. The game folder
    // itself would pass that test, but it is not a regular file.
    if (error || !IsInside(root, file) || !fs::is_regular_file(file, error)) return std::nullopt;
    // Taken from the resolved file, so a link named a.txt is judged by what it points to. Lower
    // lets ".PDF" match ".pdf".
    const std::string extension = Lower(file.extension().string());
    if (std::none_of(std::begin(kDocumentExtensions), std::end(kDocumentExtensions),
                     [&extension](const char* allowed) { return extension == allowed; }))
        return std::nullopt;
    return file.string();
}

void SpecialInformationScene::Initialize() {
    SetupCamera();
    m_layout.Load(kLayoutName);
    m_layout.m_visible = 1;
    m_layout.m_alpha = 255;
    BindCommonButtons();
    // Has to come before the loop, which makes its buttons from links. A row without a matching
    // button is only logged, and the others still work.
    LoadLinks();
    for (const Link& link : links)
        if (ReplaceWithRegionButton(m_layout, link.name, link.points.data(),
                                    static_cast<int>(link.points.size()),
                                    new Handler(this, &SpecialInformationScene::OnLinkDecided)) == nullptr)
            Debug::Log("information: no button \"%s\" in %s", link.name.c_str(), kLayoutName);
}

void SpecialInformationScene::LoadLinks() {
    std::optional<std::vector<Link>> rows =
        IO::DataBaseManager::instance == nullptr
            ? std::nullopt
            : ReadRegionLinks(IO::DataBaseManager::instance->gameDataBase, "special_information", kNameColumn,
                              kTargetColumn, kFirstPointColumn);
    // No database manager and an unreadable table both end up here; links keeps what it had.
    if (!rows) {
        Debug::Log("information: the table special_information cannot be read");
        return;
    }
    links = std::move(*rows);
}

void SpecialInformationScene::Draw(Platform::GraphicsDevice* device) {
    ApplyCamera(m_camera, device);
    m_layout.Draw();
    m_objectManager.Draw();
}

void SpecialInformationScene::OnLinkDecided(Controls::Control* sender) {
    if (sender == nullptr) return;
    std::string target;
    for (const Link& link : links)
        if (link.name == sender->m_name) {
            target = link.target;
            break;
        }
    // A row without a target does nothing when decided, and nothing is logged. If two rows share a
    // name, the first one counts.
    if (target.empty()) return;
    // Stays empty without a file manager. Web addresses still open, because OpenerArgument returns
    // them before it looks at the folder.
    std::string gameFolder;
    if (IO::FileManager::instance != nullptr)
        gameFolder = Platform::FileSystem::NativePath(IO::FileManager::instance->GetBaseFolder());
    const std::optional<std::string> argument = OpenerArgument(target, gameFolder);
    if (!argument) {
        Debug::Log("information: not opened, neither a web address nor a document of the game: %s",
                   target.c_str());
        return;
    }
    if (opener == nullptr || !opener(*argument)) Debug::Log("information: the opener did not start");
}

}  // namespace Scenes
