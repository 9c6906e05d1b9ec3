#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/utility/RegistrationKind.h"

namespace Utility {

// The factories of one kind of registered class (`Product` is the kind's base: a scene, a script
// command or an effect). Registering keeps the factory in this process's table and writes the name
// with its table index to the kind's registration file; the kind's manager reads the file back at
// start into a name -> factory map.
template <typename Product>
class FactoryRegistry {
public:
    using Factory = Product* (*)();

    explicit FactoryRegistry(std::string label, std::string nativeFolder = {})
        : m_kind(std::move(label), std::move(nativeFolder)) {}

    int Register(const std::string& name, Factory factory) {
        m_factories.push_back(factory);
        return m_kind.Add(name);
    }

    // The kind's map, built from its file and the file deleted (first registration of a name wins).
    std::map<std::string, Factory> TakeFactories() {
        std::map<std::string, Factory> factories;
        for (const auto& [name, index] : m_kind.TakeIndexes()) factories.emplace(name, m_factories[index]);
        return factories;
    }

    // The factory of the first registration of `name` in this process (whether or not a manager has
    // taken it since), or null.
    Factory Find(const std::string& name) const {
        const std::vector<std::string>& names = m_kind.Names();
        for (size_t i = 0; i < names.size() && i < m_factories.size(); ++i)
            if (names[i] == name) return m_factories[i];
        return nullptr;
    }

    // Writes every registration of this process to a new file again, in the order made, for a second
    // manager in the same process (tests make one per case; the first one took the file). The table
    // stays as it is, however often this is called.
    void RegisterAgain() { m_kind.WriteAgain(); }

    // Every name registered in this process, in registration order.
    const std::vector<std::string>& Names() const { return m_kind.Names(); }
    const std::string& FilePath() const { return m_kind.FilePath(); }

private:
    RegistrationKind m_kind;
    std::vector<Factory> m_factories;
};

// The static object behind the one-line registration of a class `T` of a kind: constructing it
// registers `T`'s factory under the name with the kind's registry.
template <typename Product, FactoryRegistry<Product>& (*Registry)(), typename T>
struct StaticRegistration {
    explicit StaticRegistration(const char* name) {
        Registry().Register(name, []() -> Product* { return new T(); });
    }
};

}  // namespace Utility
