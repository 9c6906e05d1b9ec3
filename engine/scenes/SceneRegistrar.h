#pragma once

#include <string>

#include "engine/core/utility/FactoryRegistry.h"

namespace Scenes {

class Scene;

// The process's scene factories. Filled by the static registrations below before main runs.
Utility::FactoryRegistry<Scene>& SceneRegistry();

// Registers a scene class under `name`; the return value only lets a static initializer call it.
int SceneRegistrar(const std::string& name, Utility::FactoryRegistry<Scene>::Factory factory);

// One line per registered class, at namespace scope in the class's source file:
//     const Scenes::SceneRegistration<MyScene> kRegistration("MyScene");
template <typename T>
using SceneRegistration = Utility::StaticRegistration<Scene, &SceneRegistry, T>;

}  // namespace Scenes
