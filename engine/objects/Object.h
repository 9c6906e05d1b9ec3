#pragma once

#include <cstdint>
#include <string>

namespace Drawing {
class Matrix;
class TextureBoard;
}  // namespace Drawing

namespace Objects {

class ObjectManager;

// The base of everything the game draws: pictures, texts, layouts, controls, effects and scenes. The
// fields are public properties that owners, loaders and script commands read and write directly.
class Object {
public:
    Object() = default;
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    virtual int GetWidth() { return 0; }
    virtual int GetHeight() { return 0; }
    // Subclasses create their boards and other resources here, and release them in Finalize.
    virtual void Initialize() {}
    virtual void Finalize() {}
    // Once per frame, by the owner.
    virtual void Update() {}
    // Draws with `parent` applied first (null: no parent).
    virtual void Draw(const Drawing::Matrix* parent) { (void)parent; }
    // Every drawable subclass makes this Draw(nullptr).
    virtual void Draw() {}

    // The object manager whose layers hold this object (set by Add), or null.
    ObjectManager* GetManager() const { return m_manager; }

    std::string m_name;
    float m_x = 0.0f;
    float m_y = 0.0f;
    // Added to the position when drawn or hit-tested; the object files keep a picture's hot spot here.
    float m_offsetX = 0.0f;
    float m_offsetY = 0.0f;
    int32_t m_alpha = 0;
    // Drawn by the object manager only when exactly 1.
    int32_t m_visible = 1;
    int32_t m_layer = 0;
    // Per-frame movement; read by moving accessories and stored with them.
    float m_moveX = 0.0f;
    float m_moveY = 0.0f;
    uint32_t m_colorLeftTop = 0xFFFFFFFF;
    uint32_t m_colorLeftBottom = 0xFFFFFFFF;
    uint32_t m_colorRightTop = 0xFFFFFFFF;
    uint32_t m_colorRightBottom = 0xFFFFFFFF;
    // 0: a layout drawing this object as a child gives it the layout's alpha; 1: it keeps its own.
    int32_t m_ownAlpha = 0;
    // Never given to another object in this run: tells a new object from a deleted one that had the
    // same address.
    const uint64_t m_serial = NextSerial();

protected:
    // The translation by position plus offset, with `parent` applied first when there is one.
    Drawing::Matrix GetObjectTransform(const Drawing::Matrix* parent) const;
    // Gives a board the object's corner colours (keep-corner-alpha off) and alpha.
    void PaintBoard(Drawing::TextureBoard* board) const;

    // An object that has finished its own fade-out leaves the manager that holds it at the end of that
    // manager's next update. Nothing happens for an object that no manager holds (its owner deletes it).
    void QueueSelfDelete();

private:
    static uint64_t NextSerial();

    friend class ObjectManager;
    ObjectManager* m_manager = nullptr;
};

}  // namespace Objects
