/*
 * Places one object in a layer of the scene, the layer being chosen by the element's position and
 * deciding which loader runs. Each loader deals with the layer's earlier objects, builds the new
 * one, gives it a start state and adds it to the object manager. Execute then applies expression,
 * voice and colour to what the loader returned, so these steps are skipped when loading fails. The
 * loaders and the helpers take the manager and layer as arguments, which lets them work without an
 * element.
 */
#include "engine/scenario/commands/SetCommand.h"

#include <boost/regex.hpp>
#include <vector>

#include "engine/core/io/FileManager.h"
#include "engine/media/audio/SoundManager.h"
#include "engine/media/drawing/TextureBoardManager.h"
#include "engine/objects/Background.h"
#include "engine/objects/Character.h"
#include "engine/objects/EventImage.h"
#include "engine/objects/ImageResources.h"
#include "engine/objects/MovieBoard.h"
#include "engine/objects/ObjectManager.h"
#include "engine/scenario/IStory.h"
#include "engine/scenario/PlacedObjects.h"
#include "engine/scenario/commands/CommandRegistrar.h"
#include "engine/scenario/commands/CommandSupport.h"
#include "engine/scenario/commands/FaceChangeCommand.h"
#include "engine/scenario/reader/Element.h"
#include "engine/scenario/states/StateId.h"

namespace Scenario {
namespace {

const CommandRegistration<SetCommand> kRegistration("set");

// Without a file manager the folder is empty, and the paths built from it become relative.
std::string Folder(int kind) {
    return IO::FileManager::instance != nullptr ? IO::FileManager::instance->GetPath(kind) : std::string();
}

// A range test: it holds only while the character layers stay contiguous between these two
// constants. A new character layer has to be numbered inside them to be accepted by "set".
bool IsCharacterLayer(int layer) {
    return layer >= Objects::Layers::CharacterLeftOut && layer <= Objects::Layers::Character04;
}

bool IsFaceLayer(int layer) {
    return layer == Objects::Layers::FaceLower || layer == Objects::Layers::FaceUpper ||
           layer == Objects::Layers::UpperFaceLower || layer == Objects::Layers::UpperFaceUpper;
}

}  // namespace

int SetCommand::Execute(Scenes::Scene* scene, Element* element) {
    if (element == nullptr || CommandSupport::Guarded(scene, Guard::JumpRule) == nullptr) return StatePlaying;
    const std::string position = element->GetAttribute("position");
    const std::string object = element->GetAttribute("object");
    if (position.empty() || object.empty()) {
        CommandSupport::Report("<set> : positionとobjectの指定が必要です。");
        return StatePlaying;
    }
    // A negative index means the type gave no known expression; face 0 is used then, so SetFace
    // never gets a negative number from here.
    int face = FaceChangeCommand::FaceIndexFromName(element->GetAttribute("type"));
    if (face < 0) face = 0;
    const int layer = Objects::ObjectManager::LayerIndexFromName(position);
    Objects::ObjectManager* manager = PlacedObjects::Manager(scene);
    if (layer == Objects::Layers::BackgroundLower || layer == Objects::Layers::BackgroundUpper) {
        const Input::Point offset = ParseSection(element->GetAttribute("section"));
        // 255 is full opacity; an alpha attribute can change it afterwards through ApplyColor.
        if (Objects::Object* background = LoadBackground(object, layer, offset, manager, 255))
            ApplyColor(*element, *background);
    } else if (IsCharacterLayer(layer) || IsFaceLayer(layer)) {
        Objects::Character* character = IsCharacterLayer(layer)
                                            ? LoadCharacter(manager, object, layer, scene, 0)
                                            : LoadFace(manager, object, layer, scene);
        if (character != nullptr) {
            character->SetFace(face);
            // The voice is attached after the loader has placed the character, because AttachVoice
            // finds its listeners by going through the layer's objects.
            ApplyVoiceTarget(*element, position, layer, manager);
            ApplyColor(*element, *character);
        }
    } else if (layer == Objects::Layers::EventLower || layer == Objects::Layers::EventUpper) {
        LoadEventImage(object, layer, scene, manager);
    }
    return StatePlaying;
}

// Turns the two words into signed whole-screen steps. In a game of 800 by 600, "right, top" gives
// (800, -600) and "center, bottom" gives (0, 600).
Input::Point SetCommand::ParseSection(const std::string& section) {
    if (section.empty()) return {0, 0};
    static const boost::regex pattern(R"(\s*(left|center|right)\s*,\s*(top|middle|bottom))");
    boost::smatch match;
    // The search accepts the pair anywhere in the text, with spaces around the comma. The words
    // are case-sensitive, and both are needed: "left" alone is reported and counts as no offset.
    if (!boost::regex_search(section, match, pattern)) {
        CommandSupport::Report("<set> : sectionの指定に誤りがあります(" + section + ")");
        return {0, 0};
    }
    const std::string across = match[1];
    const std::string down = match[2];
    const int x = across == "left"    ? -PlacedObjects::GameWidth()
                  : across == "right" ? PlacedObjects::GameWidth()
                                      : 0;
    const int y = down == "top"      ? -PlacedObjects::GameHeight()
                  : down == "bottom" ? PlacedObjects::GameHeight()
                                     : 0;
    return {x, y};
}

Objects::Object* SetCommand::LoadBackground(const std::string& name, int layer, const Input::Point& offset,
                                            Objects::ObjectManager* manager, int alpha) {
    if (manager == nullptr) return nullptr;
    std::vector<Objects::Object*> existing;
    // Only objects at the very same offset are replaced, so backgrounds of other sections stay and
    // can sit side by side in one layer. The stored offsets are floats and are cut to whole
    // numbers for the comparison.
    manager->GetLayerObjects(layer, existing);
    for (Objects::Object* old : existing)
        if (static_cast<int>(old->m_offsetX) == offset.x && static_cast<int>(old->m_offsetY) == offset.y)
            manager->QueueDelete(old);

    const Input::Point anchor = Objects::ObjectManager::GetLayerPosition(layer);
    Objects::Object* placed = nullptr;
    // A dot in the name decides the kind: "sky.png" is loaded as a picture, while "waves" is
    // opened as a movie.
    if (name.find('.') != std::string::npos) {
        Drawing::TextureBoard* board = Drawing::TextureBoardManager::instance != nullptr
                                           ? Drawing::TextureBoardManager::instance->CreateBoardFromImage(
                                                 Objects::TextureFolder() + "Background\\" + name)
                                           : nullptr;
        if (board == nullptr) return nullptr;
        auto* background = new Objects::Background();
        background->m_pBoard = board;
        placed = background;
    } else {
        auto* movie = new Objects::MovieBoard();
        // While the movie opens, its position already includes the offset. The shared lines
        // further down split it again: with anchor 400 and offset 800, m_x is 1200 here, then 400
        // with m_offsetX 800.
        movie->m_x = static_cast<float>(anchor.x + offset.x);
        movie->m_y = static_cast<float>(anchor.y + offset.y);
        movie->Open(Folder(IO::FileManager::Movie) + name, 0);
        // No board means the movie did not open. It was not yet added to the manager, so it has to
        // be finalized and deleted here.
        if (movie->m_pBoard == nullptr) {
            movie->Finalize();
            delete movie;
            return nullptr;
        }
        movie->m_loop = 1;
        movie->m_renderer.Run();
        placed = movie;
    }
    placed->m_name = name;
    // The mask keeps the low eight bits: 255 stays 255, but 256 would become 0 and make the object
    // invisible.
    placed->m_alpha = alpha & 0xFF;
    placed->m_x = static_cast<float>(anchor.x);
    placed->m_y = static_cast<float>(anchor.y);
    placed->m_offsetX = static_cast<float>(offset.x);
    placed->m_offsetY = static_cast<float>(offset.y);
    manager->Add(placed, layer);
    return placed;
}

// An empty name places nothing and is not reported. The layer is checked here as well as in
// Execute, because the method is public and other callers can pass any layer.
Objects::Character* SetCommand::LoadCharacter(Objects::ObjectManager* manager, const std::string& name,
                                              int layer, Scenes::Scene* scene, int atOnce) {
    if (name.empty()) return nullptr;
    if (!IsCharacterLayer(layer)) {
        CommandSupport::Report("<set>：キャラクターは立ち絵レイヤーのみ配置可能です。(" + name + ")");
        return nullptr;
    }
    return LoadCharacterFile(manager, name, Folder(IO::FileManager::Object) + "Character\\" + name + ".qmobj",
                             layer, scene, atOnce);
}

// Differs from LoadCharacter in its folder, in leaving the layer to the caller unchecked, and in
// never asking for an instant appearance; hurrying can still cause one.
Objects::Character* SetCommand::LoadFace(Objects::ObjectManager* manager, const std::string& name, int layer,
                                         Scenes::Scene* scene) {
    if (name.empty()) return nullptr;
    return LoadCharacterFile(manager, name, Folder(IO::FileManager::Object) + "Face\\" + name + ".qmobj",
                             layer, scene, 0);
}

Objects::Character* SetCommand::LoadCharacterFile(Objects::ObjectManager* manager, const std::string& name,
                                                  const std::string& path, int layer, Scenes::Scene* scene,
                                                  int atOnce) {
    Objects::Object* loaded = m_loader.Load(path);
    if (loaded == nullptr) {
        CommandSupport::Report("<set>：読み込みに失敗しました。(" + name + ")");
        return nullptr;
    }
    // The file decides which class the loader creates, so the type has to be tested before the
    // object is used as a character.
    auto* character = dynamic_cast<Objects::Character*>(loaded);
    if (character == nullptr) {
        // Not a character: nothing keeps it.
        loaded->Finalize();
        delete loaded;
        return nullptr;
    }
    // The object keeps the script's short name, not the file path.
    character->m_name = name;
    PlaceCharacter(layer, character, manager, scene, atOnce);
    return character;
}

void SetCommand::PlaceCharacter(int layer, Objects::Character* character, Objects::ObjectManager* manager,
                                Scenes::Scene* scene, int atOnce) {
    if (character == nullptr || manager == nullptr) return;
    // Layers from kLayerCount up are not looked up; the character then stands at (0, 0).
    const Input::Point anchor =
        layer < Objects::kLayerCount ? Objects::ObjectManager::GetLayerPosition(layer) : Input::Point{0, 0};
    character->m_x = static_cast<float>(anchor.x);
    character->m_y = static_cast<float>(anchor.y);
    if (PlacedObjects::Hurrying(scene) || atOnce == 1) {
        // The earlier characters are sent away before the new one is added; in the other order the
        // new one would be among those leaving. The second argument, 1 or 0, matches the instant
        // or fading way of the newcomer.
        manager->FadeOutCharacters(layer, 1);
        character->m_alpha = 255;
        character->m_state = Objects::Character::Normal;
    } else {
        manager->FadeOutCharacters(layer, 0);
        character->m_state = Objects::Character::FadingIn;
        character->m_fadeStep = 34;
    }
    manager->Add(character, layer);
}

Objects::EventImage* SetCommand::LoadEventImage(const std::string& name, int layer, Scenes::Scene* scene,
                                                Objects::ObjectManager* manager, bool replacing) {
    if (manager == nullptr) return nullptr;
    // Done before the new picture is added, so that it does not fade out with the old ones.
    // Without replacing, the layer's pictures stay as they are.
    if (replacing) manager->FadeOutEventImages(layer);
    auto* image = new Objects::EventImage();
    image->SetImage(Objects::TextureFolder() + "Event\\" + name);
    image->m_name = name;
    // The image is still owned here and in no layer, so a failed load ends with its deletion, and
    // the name is not marked as seen.
    if (image->m_pBoard == nullptr) {
        delete image;
        return nullptr;
    }
    // The picture appears at once only if the scene is hurrying and is also a story scene;
    // otherwise it fades in.
    if (PlacedObjects::Hurrying(scene) && CommandSupport::StoryScene(scene) != nullptr) {
        image->m_pBoard->m_pVertex->m_alpha = 255;
        image->m_state = Objects::EventImage::Still;
    } else {
        image->m_state = Objects::EventImage::FadingIn;
    }
    if (!name.empty()) Objects::EventImage::MarkSeen(name);
    manager->Add(image, layer);
    return image;
}

// Nothing changes unless the color text can be read. The alpha attribute counts only together with
// a valid color, since both early returns come before it.
void SetCommand::ApplyColor(const Element& element, Objects::Object& object) {
    const std::string color = element.GetAttribute("color");
    if (color.empty()) return;
    uint32_t corners[4];
    if (!PlacedObjects::ParseColorList(color, corners)) {
        CommandSupport::Report("<set>：color指定に誤りがあります。(" + color + ")");
        return;
    }
    PlacedObjects::SetCorners(object, corners);
    const std::string alpha = element.GetAttribute("alpha");
    if (!alpha.empty()) PlacedObjects::ApplyAlpha(object, alpha);
}

// The targets are a list of position names, and the voice is attached only if this element's own
// position is among them. Both attributes are needed; if one is missing, nothing happens.
void SetCommand::ApplyVoiceTarget(const Element& element, const std::string& position, int layer,
                                  Objects::ObjectManager* manager) {
    const std::string targets = element.GetAttribute("voicetarget");
    const std::string voice = element.GetAttribute("voicefile");
    if (targets.empty() || voice.empty()) return;
    for (const std::string& target : CommandSupport::SplitNames(targets))
        if (target == position) AttachVoice(manager, layer, voice);
}

void SetCommand::AttachVoice(Objects::ObjectManager* manager, int layer, const std::string& voiceFile) {
    Audio::SoundManager* sound = Audio::SoundManager::instance;
    if (manager == nullptr || sound == nullptr) return;
    std::vector<Objects::Object*> objects;
    manager->GetLayerObjects(layer, objects);
    // Characters fading out are passed over: after a replacement the old one may still be in the
    // layer, and its mouth would move along with the new one's.
    for (Objects::Object* object : objects)
        if (auto* character = dynamic_cast<Objects::Character*>(object);
            character != nullptr && character->m_state != Objects::Character::FadingOut)
            sound->AddGainListener(voiceFile, character);
}

}  // namespace Scenario
