#pragma once

#include <string>

#include "engine/effects/WeakRef.h"
#include "engine/objects/Object.h"

namespace Objects {
class ObjectManager;
}

namespace Scenes {
class Scene;
}

namespace Effects {

// A named display object that a script starts on the current scene's layers: shakes, flashes, screen
// exchanges, weather. The effect manager creates it by its registered name, gives it its position and
// argument, initialises it and places it into the layer GetLayer names; it is updated and drawn with
// that layer, and finalised and deleted once IsFinished turns 1 or a command removes it.
class Effect : public Objects::Object {
public:
    Effect() = default;
    // The effect manager forgets it when it was the running exchange, whoever deletes it.
    ~Effect() override;

    // Parses the argument and the position and creates the effect's boards and children; runs before
    // the effect is placed. Children an effect places itself go into their layers before it.
    void Initialize() override = 0;
    // Releases what Initialize made and takes every placed child out of its layer.
    void Finalize() override = 0;
    void Update() override = 0;
    using Objects::Object::Draw;
    void Draw() override = 0;

    // 1 when the effect wants to be removed; asked once per frame by the effect manager.
    virtual int IsFinished() = 0;
    // The layer 0-24 the effect lives in; it does not change during the effect's life.
    virtual int GetLayer() { return 0; }
    // The stage of an effect that fades in, stays and fades out: 1 fading in, 2 staying, 3 fading
    // out, 4 gone; 0 for effects without such stages. A game is not saved with the blur or the dim
    // overlay once it is on its way out.
    virtual int GetFadeStage() const { return 0; }

    std::string GetArgument() const { return m_argument; }
    std::string GetPosition() const { return m_position; }

    // Appends the effect to its GetLayer layer of the current scene's object manager. False when it
    // could not be placed there (no current scene, or a layer outside 0-24); the caller still owns it.
    bool AddToScene();

    // The scene the scene manager shows now, and its object manager (null without one).
    static Scenes::Scene* CurrentScene();
    static Objects::ObjectManager* CurrentObjectManager();

    std::string m_argument;
    std::string m_position;
    // The scene that started or restored the effect; null for one another effect made.
    Scenes::Scene* m_pOwnerScene = nullptr;
    // Lets the effects that drive another one notice when it has been deleted.
    LifeToken m_life;
};

}  // namespace Effects
