#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/utility/FactoryRegistry.h"
#include "engine/core/utility/Singleton.h"

namespace SQLite {
class Connection;
}

namespace Objects {
class ObjectManager;
}

namespace Scenes {
class Scene;
}

namespace Effects {

class Effect;

// Turns registered effect names into running effects and takes them off the screen again. Knows from
// the game database's "effect" table which names are screen exchanges, which are saved with a game and
// which are dropped while text is skipped, and remembers the one exchange the story waits for.
// Main thread only.
class EffectManager : public Utility::Singleton<EffectManager> {
public:
    using Factory = Utility::FactoryRegistry<Effect>::Factory;

    // What Start did with a name.
    enum class StartResult {
        Unregistered,     // no class makes this name (the caller reports it)
        ExchangeRunning,  // an exchange name while another exchange runs: dropped
        NotPlaced,        // made, but its layer could not take it: finalised and deleted
        Started,          // placed in its layer
        Exchange,         // placed, and now the running exchange effect
    };

    EffectManager() = default;
    // Deletes no effect: they belong to the layers that hold them.
    ~EffectManager() override;

    // Reads the effect registration file into the factories (first registration of a name wins),
    // deletes the file, clears the running exchange effect and loads the effect table of the game
    // database.
    void Initialize();
    // The same with the given factories in place of the registration file (tests, tools).
    void Initialize(std::map<std::string, Factory> factories);
    // The name lists from "select name, issave, isexchange, isskip from effect"; empty when the
    // statement cannot be prepared. Only the value 1 counts.
    void LoadEffectTable();
    void LoadEffectTable(SQLite::Connection& gameDataBase);

    // A new effect of the name with its argument, position, name and owner set and initialised, in no
    // layer yet (the caller owns it until it is placed); null for a name no class makes.
    Effect* Create(const std::string& name, const std::string& position, const std::string& argument,
                   Scenes::Scene* ownerScene);
    // The factory registered under `name`, or null.
    Factory FindFactory(const std::string& name) const;

    // The effect command's road: an exchange name is dropped while another exchange runs; otherwise
    // the effect is created and placed, and an exchange becomes the running exchange effect and holds
    // the owner scene's current text box. An effect its layer cannot take is finalised and deleted.
    StartResult Start(const std::string& name, const std::string& position, const std::string& argument,
                      Scenes::Scene* ownerScene);
    // Places an effect made with Create; one that cannot be placed is finalised and deleted (false).
    static bool PlaceOrDiscard(Effect* effect);

    int IsExchangeEffect(const std::string& name) const;
    // 1 for the empty name too.
    int IsSkipEffect(const std::string& name) const;
    // 1 for an effect whose name the table lists as saved; 0 for null or an unnamed effect, and for
    // the blur and the dim overlay in their fade-out stage or gone (GetFadeStage 3 or 4).
    int IsSaveEffect(const Effect* effect) const;

    // Once per frame: every effect of the current scene's layers whose IsFinished is non-zero leaves
    // its layer and is finalised and deleted. Deleting the running exchange effect, here or below,
    // clears it and lets the current scene's text box go (nothing waits for the exchange any more).
    void RemoveFinished();
    // The effect leaves its layer and is finalised and deleted.
    void Remove(Effect* effect);
    // Every effect of the current scene's layers is removed so.
    void RemoveAll();
    // The same for the layers of `scene`, current or not (a scene being finalised).
    void RemoveAll(Scenes::Scene* scene);

    Effect* m_runningExchangeEffect = nullptr;
    std::vector<std::string> m_exchangeNames;
    std::vector<std::string> m_saveNames;
    std::vector<std::string> m_skipNames;

private:
    // Every effect of the layers, or those whose IsFinished is non-zero, is removed.
    void RemoveEffects(Objects::ObjectManager* objects, bool finishedOnly);
    void Discard(Effect* effect, int foundInLayer);

    std::map<std::string, Factory> m_factories;
};

}  // namespace Effects
