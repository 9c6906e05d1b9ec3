#include "engine/effects/Effect.h"

#include "engine/effects/EffectManager.h"
#include "engine/objects/Layer.h"
#include "engine/scenes/Scene.h"
#include "engine/scenes/SceneManager.h"

namespace Effects {

Effect::~Effect() {
    // A scene's teardown deletes its layers' objects without the manager: a running exchange left
    // named there would be read after it is gone and would keep every later exchange out.
    EffectManager* effects = EffectManager::instance;
    if (effects != nullptr && effects->m_runningExchangeEffect == this)
        effects->m_runningExchangeEffect = nullptr;
}

bool Effect::AddToScene() {
    Objects::ObjectManager* objects = CurrentObjectManager();
    const int layer = GetLayer();
    if (objects == nullptr || layer < 0 || layer >= Objects::kLayerCount) return false;
    objects->Add(this, layer);
    // The manager refuses silently (a scene being torn down has no layers left); ask it.
    return objects->Contains(this) == 1;
}

Scenes::Scene* Effect::CurrentScene() {
    return Scenes::SceneManager::instance != nullptr ? Scenes::SceneManager::instance->m_pCurrentScene
                                                     : nullptr;
}

Objects::ObjectManager* Effect::CurrentObjectManager() {
    Scenes::Scene* scene = CurrentScene();
    return scene != nullptr ? &scene->m_objectManager : nullptr;
}

}  // namespace Effects
