/*
 * Builds effects from registered factories, hands them to the layers of the current scene and
 * later takes them out and deletes them. Initialize must run first, since Start finds its factory
 * and the exchange rule in what it loads. Start goes through Create and PlaceOrDiscard; the
 * removing methods all end in Discard. They share m_runningExchangeEffect, which Start sets and
 * Discard clears, and which blocks further exchanges in between.
 */
#include "engine/effects/EffectManager.h"

#include <algorithm>

#include "engine/core/io/DataBaseManager.h"
#include "engine/core/sqlite/PreparedStatement.h"
#include "engine/effects/Effect.h"
#include "engine/effects/EffectRegistrar.h"
#include "engine/effects/ITextBoxHold.h"
#include "engine/objects/Layer.h"
#include "engine/objects/ObjectManager.h"
#include "engine/scenes/Scene.h"

namespace Effects {
namespace {

// IsSaveEffect compares these with the effect's name byte for byte, so they must equal the names
// the effects are created under.
const char* const kBlurName = "ぼかし";
const char* const kDimName = "薄暗く";

bool Lists(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

EffectManager::~EffectManager() {
    m_factories.clear();
    m_exchangeNames.clear();
    m_saveNames.clear();
    m_skipNames.clear();
    m_runningExchangeEffect = nullptr;
}

void EffectManager::Initialize() {
    Initialize(EffectRegistry().TakeFactories());
}

void EffectManager::Initialize(std::map<std::string, Factory> factories) {
    m_factories = std::move(factories);
    // A running exchange is only forgotten here, not deleted; its layer still holds it.
    m_runningExchangeEffect = nullptr;
    LoadEffectTable();
}

void EffectManager::LoadEffectTable() {
    if (IO::DataBaseManager::instance == nullptr) return;
    LoadEffectTable(IO::DataBaseManager::instance->gameDataBase);
}

void EffectManager::LoadEffectTable(SQLite::Connection& gameDataBase) {
    // Cleared before the query, so loading again does not double the names.
    m_saveNames.clear();
    m_exchangeNames.clear();
    m_skipNames.clear();
    SQLite::StatementPtr statement =
        SQLite::Prepare("select name, issave, isexchange, isskip from effect", gameDataBase);
    if (!statement) return;
    while (statement->Step()) {
        std::string name;
        statement->GetColumnText(0, name);
        if (name.empty()) continue;
        // The three marks are independent: a row with issave 1, isexchange 0 and isskip 1 puts its
        // name into both the save and the skip list.
        if (statement->GetColumnInt(1) == 1) m_saveNames.push_back(name);
        if (statement->GetColumnInt(2) == 1) m_exchangeNames.push_back(name);
        if (statement->GetColumnInt(3) == 1) m_skipNames.push_back(name);
    }
}

Effect* EffectManager::Create(const std::string& name, const std::string& position,
                              const std::string& argument, Scenes::Scene* ownerScene) {
    const Factory factory = FindFactory(name);
    if (factory == nullptr) return nullptr;
    // A factory that makes nothing is as good as no factory.
    Effect* effect = factory();
    if (effect == nullptr) return nullptr;
    effect->m_argument = argument;
    effect->m_position = position;
    effect->m_name = name;
    effect->m_pOwnerScene = ownerScene;
    // Comes after the assignments because an effect's Initialize parses the argument and position,
    // which are still empty when the factory returns.
    effect->Initialize();
    return effect;
}

EffectManager::Factory EffectManager::FindFactory(const std::string& name) const {
    const auto found = m_factories.find(name);
    return found != m_factories.end() ? found->second : nullptr;
}

EffectManager::StartResult EffectManager::Start(const std::string& name, const std::string& position,
                                                const std::string& argument, Scenes::Scene* ownerScene) {
    const bool exchange = IsExchangeEffect(name) == 1;
    // Tested before Create, so a dropped exchange is never built. An exchange name without a
    // factory therefore also gives ExchangeRunning while another one runs, and Unregistered only
    // when none does.
    if (exchange && m_runningExchangeEffect != nullptr) return StartResult::ExchangeRunning;
    Effect* effect = Create(name, position, argument, ownerScene);
    if (effect == nullptr) return StartResult::Unregistered;
    // An effect left out of every layer would never be updated nor removed: as running exchange it
    // would make every later exchange be ignored.
    if (!PlaceOrDiscard(effect)) return StartResult::NotPlaced;
    if (!exchange) return StartResult::Started;
    // Set only once the effect is in a layer, where RemoveFinished can find it and end the
    // exchange.
    m_runningExchangeEffect = effect;
    ITextBoxHold::Set(ownerScene, 1);
    return StartResult::Exchange;
}

bool EffectManager::PlaceOrDiscard(Effect* effect) {
    if (effect == nullptr) return false;
    if (effect->AddToScene()) return true;
    // The effect is in no layer at this point, so it can be finalised and deleted directly,
    // without Discard.
    effect->Finalize();
    delete effect;
    return false;
}

int EffectManager::IsExchangeEffect(const std::string& name) const {
    return Lists(m_exchangeNames, name) ? 1 : 0;
}

int EffectManager::IsSkipEffect(const std::string& name) const {
    // The conditional binds weaker than ||, so this reads as (empty or listed) ? 1 : 0.
    return name.empty() || Lists(m_skipNames, name) ? 1 : 0;
}

int EffectManager::IsSaveEffect(const Effect* effect) const {
    if (effect == nullptr || effect->m_name.empty()) return 0;
    if (!Lists(m_saveNames, effect->m_name)) return 0;
    // The blur and the dim overlay fading out or gone would come back after a load only to leave.
    const bool leaves = effect->m_name == kBlurName || effect->m_name == kDimName;
    const int stage = effect->GetFadeStage();
    // For a listed name, the dim overlay at stage 2 gives 1 and at stage 3 gives 0; another effect
    // at stage 3 still gives 1.
    return leaves && (stage == 3 || stage == 4) ? 0 : 1;
}

void EffectManager::RemoveFinished() {
    RemoveEffects(Effect::CurrentObjectManager(), true);
}

void EffectManager::Remove(Effect* effect) {
    // Passing the effect's own layer as the place found means that Discard removes it from that
    // layer alone.
    if (effect != nullptr) Discard(effect, effect->GetLayer());
}

void EffectManager::RemoveAll() {
    RemoveEffects(Effect::CurrentObjectManager(), false);
}

void EffectManager::RemoveAll(Scenes::Scene* scene) {
    if (scene != nullptr) RemoveEffects(&scene->m_objectManager, false);
}

void EffectManager::RemoveEffects(Objects::ObjectManager* objects, bool finishedOnly) {
    if (objects == nullptr) return;
    for (int layer = 0; layer < Objects::kLayerCount; ++layer) {
        // A copy: removals must not disturb the walk.
        std::vector<Objects::Object*> copy;
        objects->GetLayerObjects(layer, copy);
        for (Objects::Object* object : copy) {
            // An earlier effect's Finalize may have deleted this one of its children.
            if (objects->Contains(object) == 0) continue;
            auto* effect = dynamic_cast<Effect*>(object);
            // Objects that are not effects give null and stay in their layer. With finishedOnly
            // false, IsFinished is not even asked.
            if (effect != nullptr && (!finishedOnly || effect->IsFinished() != 0)) Discard(effect, layer);
        }
    }
}

// The order matters: out of the layers first, then Finalize, then delete, so no layer is left with
// a pointer to a deleted effect.
void EffectManager::Discard(Effect* effect, int foundInLayer) {
    Objects::ObjectManager* objects = effect->GetManager();
    // An effect without a manager of its own is looked for in the current scene's layers.
    if (objects == nullptr) objects = Effect::CurrentObjectManager();
    if (objects != nullptr) {
        // An effect found in layer 3 whose GetLayer says 5 is removed from 5 here and from 3
        // below.
        objects->Remove(effect, effect->GetLayer());
        // An effect found outside its own layer must not stay behind there once deleted.
        if (foundInLayer != effect->GetLayer()) objects->Remove(effect, foundInLayer);
    }
    // Remembered now because the pointer is cleared before Finalize, and the text box is let go
    // only after the delete.
    const bool wasRunning = effect == m_runningExchangeEffect;
    if (wasRunning) m_runningExchangeEffect = nullptr;
    effect->Finalize();
    delete effect;
    // Nothing waits for the exchange now, so nothing may keep the text box from the player either.
    if (wasRunning) ITextBoxHold::Set(Effect::CurrentScene(), 0);
}

}  // namespace Effects
