#pragma once

#include <string>
#include <vector>

#include "engine/media/input/IKeyboardListener.h"
#include "engine/media/input/IMouseListener.h"
#include "engine/media/input/Point.h"
#include "engine/objects/Layer.h"
#include "engine/objects/Object.h"

namespace Objects {

// What the character fade-out of the object manager asks of a character.
class IFadeOutCharacter {
public:
    // The display state; 2 is fading out (and then deleted).
    virtual int GetDisplayState() const = 0;
    virtual void SetDisplayState(int state) = 0;
    // Alpha taken away per frame while fading out.
    virtual void SetFadeStep(int step) = 0;
    // Stops the eyes blinking, every animation and the lip sync, and closes the mouth.
    virtual void StopForFadeOut() = 0;

protected:
    ~IFadeOutCharacter() = default;
};

// The 25 layers of one scene: owns the objects in them, updates and draws them in layer order,
// deletes objects queued for deletion, and gives a left-button press to the first control under the
// pointer. One object may sit in several layers; it is still finalised and deleted only once.
class ObjectManager : public Input::IMouseListener, public Input::IKeyboardListener {
public:
    // Registers itself with the input manager, when there is one.
    ObjectManager();
    virtual ~ObjectManager();
    ObjectManager(const ObjectManager&) = delete;
    ObjectManager& operator=(const ObjectManager&) = delete;

    // Withdraws from the input manager, then finalises and deletes every object; no layers remain.
    void Terminate();

    // Ignored for null, a layer outside 0-24 or an object already in that layer.
    void Add(Object* object, Layer layer);
    // Takes every occurrence out of that layer without deleting the object.
    void Remove(Object* object, Layer layer);
    // Updates every object of every layer, visible or not, then flushes the delete queue.
    void Update();
    // Deletes every queued object (without Finalize) after taking it out of every layer.
    void FlushDeleted();
    void QueueDelete(Object* object);

    // Draws the objects whose m_visible is 1: every layer, layers 0-19, or layers 21-23.
    void Draw();
    void DrawLowerLayers();
    void DrawUpperFaceLayers();

    // The last object of that name in the lowest layer holding the name, or null.
    Object* Find(const std::string& name) const;
    Object* FindInLayer(Layer layer, const std::string& name) const;
    // Appends the layer's objects in order of addition; no ownership passes.
    void GetLayerObjects(Layer layer, std::vector<Object*>& out) const;
    int Contains(const Object* object) const;

    // Finalise and delete every object, or the objects of one layer; the layers remain.
    void DeleteAll();
    void ClearLayer(Layer layer);

    // 25 for the empty name or a name not in the layer table.
    static int LayerIndexFromName(const std::string& name);
    // The layer's default point from the `Position` settings, read now; (0, 0) for the UI layer, an
    // index outside 0-24, or before the settings exist.
    static Input::Point GetLayerPosition(int layer);

    // Every object of the named layer that follows sound levels (characters) follows `soundName`.
    void AttachVoiceToLayer(const std::string& layerName, const std::string& soundName);
    // Starts the fade-out of every character of the layer (at once: deleted in this call).
    void FadeOutCharacters(Layer layer, int atOnce);
    // Every event picture of the layer fades out by 16 a frame and is then deleted.
    void FadeOutEventImages(Layer layer);

    // The hit test: layers 24 down to 0, in order of addition, controls only.
    void OnLeftButtonDown(const Input::Point& point) override;

private:
    bool IsLayer(Layer layer) const { return layer >= 0 && layer < static_cast<int>(m_layers.size()); }
    bool IsHeld(const Object* object) const;
    // Takes the objects out of every layer and the queue, then finalises and deletes each once.
    void FinalizeAndDelete(const std::vector<Object*>& objects);
    void DrawRange(Layer first, Layer last);

    std::vector<std::vector<Object*>> m_layers;
    std::vector<Object*> m_deleteQueue;
    bool m_registered = false;
};

}  // namespace Objects
