#pragma once

#include <memory>
#include <string>

#include "engine/objects/MouseDecorater.h"
#include "engine/objects/controls/Button.h"
#include "tests/support/DrawingFixture.h"
#include "tests/support/RecordingSystemCursor.h"
#include "tests/support/ResourceTree.h"

namespace TestSupport {

// Real frames of controls: a 160x120 game with the pictures the controls read from "UI\".
//  - button.png, 160x20: four 40x20 cells, normal red, hover green, decided blue, disabled white.
//  - bar.png, 100x20: a grey 100x10 track on top; below it a red 10x10 knob and a green pressed knob.
class ControlDrawing : public DrawingFixture {
protected:
    static constexpr uint32_t kGrey = 0xFF808080u;

    void SetUp() override {
        DrawingFixture::SetUp();
        m_tree.Put("Texture\\UI\\button.png", MakeImage(160, 20, [](int x, int) {
                                                  const uint32_t cells[4] = {kRed, kGreen, kBlue, kWhite};
                                                  return cells[x / 40];
                                              }).EncodePng());
        m_tree.Put("Texture\\UI\\bar.png", MakeImage(100, 20, [](int x, int y) {
                                               if (y < 10) return kGrey;
                                               return x < 10 ? kRed : x < 20 ? kGreen : kBlack;
                                           }).EncodePng());
        m_tree.Finish();
        m_cursor =
            std::make_unique<Input::MouseDecorater>(std::make_unique<RecordingSystemCursor>(&m_system));
    }

    void TearDown() override {
        m_cursor.reset();
        DrawingFixture::TearDown();
    }

    // An initialised button of button.png's four cells at (x, y), opaque.
    template <typename T = Controls::Button>
    T* MakeButton(const std::string& name, float x, float y) {
        auto* button = new T();
        button->m_name = name;
        button->m_image = "button.png";
        Objects::Board* cells[4] = {&button->m_normalCell, &button->m_hoverCell, &button->m_decidedCell,
                                    &button->m_disabledCell};
        for (int i = 0; i < 4; ++i) {
            cells[i]->m_u = 40 * i;
            cells[i]->m_width = 40;
            cells[i]->m_height = 20;
        }
        button->m_x = x;
        button->m_y = y;
        button->m_alpha = 255;
        button->Initialize();
        EXPECT_NE(button->m_pBoard, nullptr);
        return button;
    }

    Platform::Image DrawOne(Objects::Object& object) {
        BeginFrame();
        object.Draw();
        return EndFrame();
    }

    ResourceTree m_tree{0};
    RecordingSystemCursor::State m_system;
    std::unique_ptr<Input::MouseDecorater> m_cursor;
};

}  // namespace TestSupport
