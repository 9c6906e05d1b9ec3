#include "engine/scenes/SceneRegistrar.h"

namespace Scenes {

Utility::FactoryRegistry<Scene>& SceneRegistry() {
    // Built on first use, so registrations from any static initializer find it ready.
    static Utility::FactoryRegistry<Scene> registry("scene");
    return registry;
}

int SceneRegistrar(const std::string& name, Utility::FactoryRegistry<Scene>::Factory factory) {
    return SceneRegistry().Register(name, factory);
}

}  // namespace Scenes
