/*
 * Keeps objects in numbered layers, updates and draws them from layer 0 upward, and owns them
 * until Remove gives them back. An object may stand in several layers, so the deleting methods
 * first gather a list without repeats and take the pointer out of the layers before freeing it. An
 * object that wants to go during an update is queued by QueueDelete and freed later by
 * FlushDeleted, so the loops do not lose it under their feet. m_layers, m_deleteQueue and each
 * object's m_manager describe the same ownership and have to be changed together.
 */
#include "engine/objects/ObjectManager.h"

#include <algorithm>

#include "engine/core/setting/SettingManager.h"
#include "engine/media/audio/SoundManager.h"
#include "engine/media/input/InputManager.h"
#include "engine/objects/EventImage.h"
#include "engine/objects/controls/Control.h"

namespace Objects {
namespace {

template <typename T>
bool Holds(const std::vector<T*>& list, const T* item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

template <typename T>
void EraseAll(std::vector<T*>& list, const T* item) {
    // remove moves the kept pointers to the front in their old order, and erase cuts off the rest,
    // so the drawing order of a layer survives.
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

ObjectManager::ObjectManager() : m_layers(kLayerCount) {
    if (Input::InputManager* input = Input::InputManager::instance) {
        Input::AddListener<Input::IMouseListener>(input->m_mouseListeners, this);
        Input::AddListener<Input::IKeyboardListener>(input->m_keyboardListeners, this);
        // Set only when an input manager existed, so that Terminate removes just what was added
        // here.
        m_registered = true;
    }
}

ObjectManager::~ObjectManager() {
    Terminate();
}

// May run twice, as an explicit call and again from the destructor: the second time the flag is
// false and the layers and queue are empty.
void ObjectManager::Terminate() {
    if (m_registered) {
        if (Input::InputManager* input = Input::InputManager::instance) {
            Input::RemoveListener<Input::IMouseListener>(input->m_mouseListeners, this);
            Input::RemoveListener<Input::IKeyboardListener>(input->m_keyboardListeners, this);
        }
        m_registered = false;
    }
    std::vector<Object*> all;
    for (const auto& layer : m_layers)
        for (Object* object : layer)
            if (!Holds(all, object)) all.push_back(object);
    // Queued objects that no layer holds would otherwise be lost with the queue.
    std::vector<Object*> queuedOnly;
    // Sorted out before the deletion below, while the layers still show which objects they hold.
    for (Object* object : m_deleteQueue)
        if (!Holds(all, object)) queuedOnly.push_back(object);
    FinalizeAndDelete(all);
    m_deleteQueue.clear();
    for (Object* object : queuedOnly) {
        if (object->m_manager == this) object->m_manager = nullptr;
        delete object;
    }
    // Drops the layers themselves, not only their contents; DeleteAll empties them but keeps them
    // for further use.
    m_layers.clear();
}

void ObjectManager::Add(Object* object, Layer layer) {
    // A repeat within one layer is ignored, since it would update and draw the object twice. The
    // same object in a second layer is accepted, and m_layer then names the layer added last.
    if (object == nullptr || !IsLayer(layer) || Holds(m_layers[layer], object)) return;
    m_layers[layer].push_back(object);
    object->m_layer = layer;
    object->m_manager = this;
}

void ObjectManager::Remove(Object* object, Layer layer) {
    if (object == nullptr || !IsLayer(layer)) return;
    EraseAll(m_layers[layer], object);
    // An object that still stands in another layer stays owned by this manager and keeps its place
    // in the delete queue.
    if (!IsHeld(object)) {
        // The caller takes the object back: it must not be deleted by a flush later.
        EraseAll(m_deleteQueue, object);
        if (object->m_manager == this) object->m_manager = nullptr;
    }
}

void ObjectManager::Update() {
    // By index: an update may add objects, and they are then updated in the same pass.
    for (size_t layer = 0; layer < m_layers.size(); ++layer)
        for (size_t i = 0; i < m_layers[layer].size(); ++i) m_layers[layer][i]->Update();
    // Runs after the loops, so an object that queued itself in its own Update is still alive until
    // that pass is over.
    FlushDeleted();
}

void ObjectManager::FlushDeleted() {
    std::vector<Object*> queue;
    // Takes the queue away before deleting: a destructor that queues another object adds to the
    // empty member queue, not to the list being walked, and that object waits for the next flush.
    queue.swap(m_deleteQueue);
    for (Object* object : queue) {
        for (auto& layer : m_layers) EraseAll(layer, object);
        if (object->m_manager == this) object->m_manager = nullptr;
        delete object;
    }
}

void ObjectManager::QueueDelete(Object* object) {
    // The queue holds an object once at most; a second entry would delete it twice.
    if (object != nullptr && !Holds(m_deleteQueue, object)) m_deleteQueue.push_back(object);
}

// Both ends are included, and later objects of a layer are painted over earlier ones. Objects are
// reached by index, so the loop stays valid if a Draw adds to a layer and its storage moves.
void ObjectManager::DrawRange(Layer first, Layer last) {
    for (Layer layer = first; layer <= last && IsLayer(layer); ++layer)
        for (size_t i = 0; i < m_layers[layer].size(); ++i) {
            Object* object = m_layers[layer][i];
            if (object->m_visible == 1) object->Draw();
        }
}

void ObjectManager::Draw() {
    DrawRange(0, kLayerCount - 1);
}

void ObjectManager::DrawLowerLayers() {
    // Stops after EffectFace; the layers from UpperFaceLower on have their own call, which lets
    // the caller draw something between the two.
    DrawRange(0, Layers::EffectFace);
}

void ObjectManager::DrawUpperFaceLayers() {
    DrawRange(Layers::UpperFaceLower, Layers::UpperEffectFace);
}

// Where several objects share a name, the lowest layer wins, and within it the object added last.
// With the name in layers 2 and 5, the one in layer 2 is returned.
Object* ObjectManager::Find(const std::string& name) const {
    for (size_t layer = 0; layer < m_layers.size(); ++layer)
        if (Object* found = FindInLayer(static_cast<Layer>(layer), name)) return found;
    return nullptr;
}

Object* ObjectManager::FindInLayer(Layer layer, const std::string& name) const {
    if (!IsLayer(layer)) return nullptr;
    const auto& list = m_layers[layer];
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if ((*it)->m_name == name) return *it;
    return nullptr;
}

// Appends to `out` without clearing it, so one list can collect several layers.
void ObjectManager::GetLayerObjects(Layer layer, std::vector<Object*>& out) const {
    if (!IsLayer(layer)) return;
    out.insert(out.end(), m_layers[layer].begin(), m_layers[layer].end());
}

int ObjectManager::Contains(const Object* object) const {
    return object != nullptr && IsHeld(object) ? 1 : 0;
}

// Compares addresses and never reads the object, so it can also be asked about a pointer whose
// object may be gone.
bool ObjectManager::IsHeld(const Object* object) const {
    for (const auto& layer : m_layers)
        if (Holds(layer, object)) return true;
    return false;
}

void ObjectManager::DeleteAll() {
    std::vector<Object*> all;
    for (const auto& layer : m_layers)
        for (Object* object : layer)
            if (!Holds(all, object)) all.push_back(object);
    // Works on the gathered list because each deletion shortens the layers that the loops above
    // walk.
    FinalizeAndDelete(all);
}

// An object of this layer that also stands in others is deleted altogether and leaves those layers
// too.
void ObjectManager::ClearLayer(Layer layer) {
    if (!IsLayer(layer)) return;
    std::vector<Object*> objects;
    for (Object* object : m_layers[layer])
        if (!Holds(objects, object)) objects.push_back(object);
    FinalizeAndDelete(objects);
}

// The caller's list may go stale while it is worked through, so each pointer is looked up in the
// layers and the queue before it is read. Finalize runs after the object has left the manager, so
// anything it asks through m_manager no longer reaches this one.
void ObjectManager::FinalizeAndDelete(const std::vector<Object*>& objects) {
    for (Object* object : objects) {
        // An earlier object's Finalize may have taken this one back (an effect's own boards): it is
        // its owner's to delete then, and may be gone already.
        if (!IsHeld(object) && !Holds(m_deleteQueue, object)) continue;
        // Out of every list first, so that no layer or queue keeps a pointer to a deleted object.
        for (auto& layer : m_layers) EraseAll(layer, object);
        EraseAll(m_deleteQueue, object);
        if (object->m_manager == this) object->m_manager = nullptr;
        object->Finalize();
        delete object;
    }
}

// The match is exact, including case. An empty or unknown name gives kNoLayer, which callers have
// to check before using it as an index.
int ObjectManager::LayerIndexFromName(const std::string& name) {
    if (name.empty()) return kNoLayer;
    for (const LayerEntry& entry : LayerTable())
        if (name == entry.name) return entry.index;
    return kNoLayer;
}

Input::Point ObjectManager::GetLayerPosition(int layer) {
    const Setting::SettingManager* settings = Setting::SettingManager::instance;
    if (settings == nullptr || layer < 0 || layer >= kLayerCount) return {};
    const Setting::PositionSetting& p = settings->Position;
    const Setting::SettingPoint* point = nullptr;
    // The layer number is used directly as a position in the table, so the entries have to stand
    // in layer order. A layer without an anchor gets the default point, as does a number out of
    // range or a missing settings manager.
    switch (LayerTable()[layer].anchor) {
        case LayerAnchor::None:
            return {};
        case LayerAnchor::BackgroundLower:
            point = &p.BackgroundLower;
            break;
        case LayerAnchor::BackgroundUpper:
            point = &p.BackgroundUpper;
            break;
        case LayerAnchor::EffectLower:
            point = &p.EffectLower;
            break;
        case LayerAnchor::CharacterLeftOut:
            point = &p.CharacterLeftOut;
            break;
        case LayerAnchor::CharacterRightOut:
            point = &p.CharacterRightOut;
            break;
        case LayerAnchor::CharacterLeft:
            point = &p.CharacterLeft;
            break;
        case LayerAnchor::CharacterRight:
            point = &p.CharacterRight;
            break;
        case LayerAnchor::CharacterCenterLeft:
            point = &p.CharacterCenterLeft;
            break;
        case LayerAnchor::CharacterCenterRight:
            point = &p.CharacterCenterRight;
            break;
        case LayerAnchor::CharacterCenter:
            point = &p.CharacterCenter;
            break;
        case LayerAnchor::Character01:
            point = &p.Character01;
            break;
        case LayerAnchor::Character02:
            point = &p.Character02;
            break;
        case LayerAnchor::Character03:
            point = &p.Character03;
            break;
        case LayerAnchor::Character04:
            point = &p.Character04;
            break;
        case LayerAnchor::EventLower:
            point = &p.EventLower;
            break;
        case LayerAnchor::EventUpper:
            point = &p.EventUpper;
            break;
        case LayerAnchor::EffectUpper:
            point = &p.EffectUpper;
            break;
        case LayerAnchor::FaceLower:
            point = &p.FaceLower;
            break;
        case LayerAnchor::FaceUpper:
            point = &p.FaceUpper;
            break;
        case LayerAnchor::EffectFace:
            point = &p.EffectFace;
            break;
        case LayerAnchor::Mostfront:
            point = &p.Mostfront;
            break;
    }
    return point != nullptr ? Input::Point{point->X, point->Y} : Input::Point{};
}

// Only objects in the layer at the time of the call are attached; one added later needs another
// call.
void ObjectManager::AttachVoiceToLayer(const std::string& layerName, const std::string& soundName) {
    const int layer = LayerIndexFromName(layerName);
    Audio::SoundManager* sound = Audio::SoundManager::instance;
    if (!IsLayer(layer) || sound == nullptr) return;
    for (Object* object : m_layers[layer])
        if (auto* listener = dynamic_cast<Audio::SoundManager::IGainListener*>(object))
            sound->AddGainListener(soundName, listener);
}

void ObjectManager::FadeOutCharacters(Layer layer, int atOnce) {
    // Walks a copy, so the loop does not depend on the layer staying unchanged while characters
    // are updated.
    std::vector<Object*> objects;
    GetLayerObjects(layer, objects);
    for (Object* object : objects) {
        auto* character = dynamic_cast<IFadeOutCharacter*>(object);
        // State 2 marks a character already on its way out; skipping it keeps a second call from
        // setting its fade step again.
        if (character == nullptr || character->GetDisplayState() == 2) continue;
        character->SetDisplayState(2);
        if (atOnce != 0) {
            object->m_alpha = 0;
            object->Update();  // at alpha 0 the character queues itself for deletion
        } else {
            character->SetFadeStep(10);
        }
        // Still valid after the immediate path above, because the character was only queued there.
        // Flushing inside the loop would make this call use a deleted object.
        character->StopForFadeOut();
    }
    // Frees characters removed at once without waiting for the next Update, along with anything
    // else already queued.
    FlushDeleted();
}

void ObjectManager::FadeOutEventImages(Layer layer) {
    if (!IsLayer(layer)) return;
    for (Object* object : m_layers[layer])
        if (auto* image = dynamic_cast<EventImage*>(object)) {
            // Only starts the fade; the image carries it out in its own updates, and nothing is
            // deleted here.
            image->m_fadeStep = 16;
            image->m_state = EventImage::FadingOut;
        }
}

// Searches from the highest layer down, and within a layer from the object added first. The first
// control whose rectangle holds the point gets the press and ends the search, so controls further
// on do not see it. Objects that are not controls are passed over and do not block it.
void ObjectManager::OnLeftButtonDown(const Input::Point& point) {
    for (int layer = static_cast<int>(m_layers.size()) - 1; layer >= 0; --layer) {
        for (Object* object : m_layers[layer]) {
            auto* control = dynamic_cast<Controls::Control*>(object);
            if (control == nullptr) continue;
            // The rectangle starts at position plus offset, where the object is drawn. The left
            // and top edges count as inside, the right and bottom do not: left 10 and width 5
            // cover x from 10 to 14, so touching neighbours do not share a pixel.
            const int left = static_cast<int>(object->m_x + object->m_offsetX);
            const int top = static_cast<int>(object->m_y + object->m_offsetY);
            if (left <= point.x && point.x < left + object->GetWidth() && top <= point.y &&
                point.y < top + object->GetHeight()) {
                control->OnLeftButtonDown(point);
                return;
            }
        }
    }
}

}  // namespace Objects
