#include "engine/objects/MouseDecorater.h"

#include "engine/core/setting/SettingManager.h"
#include "engine/core/variable/Preference.h"
#include "engine/media/drawing/DirectXGraphics.h"
#include "engine/media/drawing/TextureBoardManager.h"
#include "engine/media/input/InputManager.h"
#include "engine/objects/BoardObject.h"
#include "engine/objects/ImageResources.h"
#include "engine/platform/SystemCursor.h"

namespace Input {
namespace {

// The pointer in the pixels of the window's client area, where the finished frame lies, and whether
// it lies inside that area.
Point ClientPointer(bool* inside) {
    Point pointer;
    if (InputManager::instance != nullptr) pointer = InputManager::instance->GetClientCursorPosition();
    int width = 0;
    int height = 0;
    if (const Drawing::DirectXGraphics* graphics = Drawing::DirectXGraphics::instance) {
        width = graphics->m_backBufferWidth > 0 ? graphics->m_backBufferWidth : graphics->m_gameWidth;
        height = graphics->m_backBufferHeight > 0 ? graphics->m_backBufferHeight : graphics->m_gameHeight;
    }
    *inside = pointer.x >= 0 && pointer.y >= 0 && pointer.x < width && pointer.y < height;
    return pointer;
}

bool Fullscreen() {
    return Variable::Preference::instance != nullptr && Variable::Preference::instance->fullscreen != 0;
}

}  // namespace

MouseDecorater::MouseDecorater() : MouseDecorater(Platform::CreateSdlSystemCursor()) {}

MouseDecorater::MouseDecorater(std::unique_ptr<Platform::SystemCursor> systemCursor)
    : m_systemCursor(std::move(systemCursor)) {}

MouseDecorater::~MouseDecorater() {
    Clear();
}

int MouseDecorater::Load() {
    const Setting::SettingManager* settings = Setting::SettingManager::instance;
    const std::string names[kKindCount] = {
        settings != nullptr ? settings->System.CursorArrow : std::string(),
        settings != nullptr ? settings->System.CursorHand : std::string(),
        settings != nullptr ? settings->System.CursorIBeam : std::string(),
    };
    for (const std::string& name : names) {
        auto* image = new Objects::BoardObject();
        if (Drawing::TextureBoardManager::instance != nullptr && !name.empty())
            image->m_pBoard = Drawing::TextureBoardManager::instance->CreateBoardFromImage(
                Objects::TextureFolder() + "UI\\" + name);
        if (image->m_pBoard != nullptr) {
            image->m_board.m_width = image->m_pBoard->GetWidth();
            image->m_board.m_height = image->m_pBoard->GetHeight();
        }
        image->m_visible = 1;
        image->m_alpha = 255;
        m_images.push_back(image);
    }
    return 1;
}

void MouseDecorater::Clear() {
    m_pCurrent = nullptr;
    for (Objects::BoardObject* image : m_images) {
        image->Finalize();
        delete image;
    }
    m_images.clear();
}

void MouseDecorater::SetKind(int kind) {
    // A negative kind would index before the pictures: ignored like one above the range.
    if (kind < 0 || kind >= kKindCount) return;
    if (kind == Arrow && m_kind != Arrow) return;
    m_kind = kind;
    m_pCurrent = Picture(kind);
    if (m_pCurrent != nullptr) {
        HideSystemCursor();
    } else {
        if (m_systemCursor) m_systemCursor->SetKind(kind);
        ShowSystemCursor();
    }
}

void MouseDecorater::Update() {
    m_kind = Arrow;
    bool inside = false;
    const Point pointer = ClientPointer(&inside);
    for (Objects::BoardObject* image : m_images) {
        image->m_x = static_cast<float>(pointer.x);
        image->m_y = static_cast<float>(pointer.y - kHotSpotDrop);
    }
    // The preference may have been switched off since: no picture beside the system cursor.
    if (!DesignedCursorOn()) m_pCurrent = nullptr;
    if (m_pCurrent == nullptr) m_pCurrent = Picture(m_kind);
    if (m_pCurrent == nullptr) {
        // Without a picture to draw (the designed cursor off, or its picture missing) the system's
        // cursor stays, or the player would have no pointer at all.
        ShowSystemCursor();
        return;
    }
    if (!Fullscreen() && !inside) {
        // Outside the window the player needs the system's arrow to find the pointer.
        if (m_systemCursor) m_systemCursor->SetKind(Arrow);
        ShowSystemCursor();
        return;
    }
    HideSystemCursor();
}

Objects::BoardObject* MouseDecorater::Picture(int kind) const {
    if (!DesignedCursorOn() || kind < 0 || kind >= static_cast<int>(m_images.size())) return nullptr;
    Objects::BoardObject* image = m_images[kind];
    return image != nullptr && image->m_pBoard != nullptr ? image : nullptr;
}

void MouseDecorater::Draw() {
    if (m_pCurrent != nullptr && m_pCurrent->m_visible == 1) m_pCurrent->Draw();
}

void MouseDecorater::Ask(int kind) {
    if (instance != nullptr) instance->SetKind(kind);
}

bool MouseDecorater::DesignedCursorOn() {
    return Variable::Preference::instance != nullptr && Variable::Preference::instance->designcursor != 0;
}

void MouseDecorater::HideSystemCursor() {
    if (m_systemCursor) m_systemCursor->Show(false);
}

void MouseDecorater::ShowSystemCursor() {
    if (m_systemCursor) m_systemCursor->Show(true);
}

}  // namespace Input
