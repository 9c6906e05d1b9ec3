#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/media/input/Point.h"
#include "engine/scenes/Scene.h"
#include "engine/screens/RegionButtons.h"

namespace Controls {
class Control;
}

namespace Scenes {

// The information page of the bonus menu: the layout "SP_Information" whose buttons, named by the game
// database's special_information rows, open a web page or a document of the game with the desktop's
// opener. Only http and https addresses and documents inside the game folder are opened.
class SpecialInformationScene : public Scene {
public:
    // The layout button, what it opens (engine text: an address, or a document's path in the game
    // folder) and its hit polygon.
    using Link = RegionLink;
    // Hands the opener its one argument (UTF-8); whether it could be started.
    using Opener = bool (*)(const std::string& argumentUtf8);

    static constexpr const char* kLayoutName = "SP_Information";

    SpecialInformationScene() = default;
    ~SpecialInformationScene() override = default;

    void Initialize() override;
    using Scene::Draw;
    void Draw(Platform::GraphicsDevice* device) override;

    void LoadLinks();
    void OnLinkDecided(Controls::Control* sender);

    // What the opener is given for `target` (engine text): an http or https address as it stands, or
    // the full path of an existing document below `gameFolderUtf8`; nothing for anything else.
    static std::optional<std::string> OpenerArgument(const std::string& target,
                                                     const std::string& gameFolderUtf8);
    // The opener used by every page; the desktop's xdg-open unless a test puts another in.
    static Opener opener;

    std::vector<Link> links;
};

}  // namespace Scenes
