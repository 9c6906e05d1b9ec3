// Accessories: where a moving one enters and leaves the screen, its wrap, fades, clicks and parts.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/utility/Delegate.h"
#include "engine/objects/Animation.h"
#include "engine/objects/ObjectManager.h"
#include "engine/objects/controls/Accessory.h"
#include "tests/objects/controls/ControlDrawing.h"

namespace {

using TestSupport::kBlack;
using TestSupport::kBlue;
using TestSupport::kGreen;
using TestSupport::kRed;

class AccessoryDrawing : public TestSupport::ControlDrawing {
protected:
    void SetUp() override {
        ControlDrawing::SetUp();
        // accessory.png: a 20x10 blue body and a 10x10 green cell and a red cell for its animation.
        m_tree.Put("Texture\\Accessory\\accessory.png", TestSupport::MakeImage(40, 10, [](int x, int) {
                                                            return x < 20 ? kBlue : x < 30 ? kGreen : kRed;
                                                        }).EncodePng());
    }

    // A 20x10 accessory at (x, y), initialised, with one two-frame animation part.
    std::unique_ptr<Controls::Accessory> Make(float x, float y) {
        auto accessory = std::make_unique<Controls::Accessory>();
        accessory->m_name = "acc";
        accessory->m_image = "accessory.png";
        accessory->m_cell.m_width = 20;
        accessory->m_cell.m_height = 10;
        auto* animation = new Objects::Animation();
        animation->m_name = "spin";
        for (int u : {20, 30}) {
            auto frame = std::make_unique<Objects::AnimationParts>();
            frame->m_cell.m_u = u;
            frame->m_cell.m_width = 10;
            frame->m_cell.m_height = 10;
            animation->m_frames.push_back(std::move(frame));
        }
        accessory->m_parts.push_back(animation);
        accessory->m_x = x;
        accessory->m_y = y;
        accessory->Initialize();
        return accessory;
    }
};

TEST_F(AccessoryDrawing, TheLineOfMotionEntersAndLeavesTheGrownScreen) {
    // The game is 160x120; the screen grows left and up by the accessory's 20x10.
    struct Case {
        const char* name;
        float x, y, vx, vy;
        float entryX, entryY, exitX, exitY;
    };
    const Case cases[] = {
        {"right", 50, 40, 2, 0, -20, 40, 160, 40},
        {"left", 50, 40, -2, 0, 160, 40, -20, 40},
        {"down", 50, 40, 0, 3, 50, -10, 50, 120},
        {"diagonal", 0, 10, 1, 0.5f, -20, 0, 160, 90},
        {"starting right of the screen", 200, 40, -1, 0, 360, 40, -20, 40},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Controls::Accessory> accessory = Make(c.x, c.y);
        accessory->m_moveX = c.vx;
        accessory->m_moveY = c.vy;
        accessory->ComputeScreenCrossing();
        EXPECT_EQ(accessory->m_wraps, 1) << c.name;
        EXPECT_FLOAT_EQ(accessory->m_entryX, c.entryX) << c.name;
        EXPECT_FLOAT_EQ(accessory->m_entryY, c.entryY) << c.name;
        EXPECT_FLOAT_EQ(accessory->m_exitX, c.exitX) << c.name;
        EXPECT_FLOAT_EQ(accessory->m_exitY, c.exitY) << c.name;
    }
}

TEST_F(AccessoryDrawing, AMovingAccessoryComesBackFromTheEntryAfterPassingTheExit) {
    std::unique_ptr<Controls::Accessory> accessory = Make(150, 40);
    accessory->m_alpha = 255;
    accessory->m_moveX = 4;
    accessory->ComputeScreenCrossing();
    accessory->Update();  // 154
    accessory->Update();  // 158
    accessory->Update();  // 162 is past the exit at 160
    EXPECT_FLOAT_EQ(accessory->m_x, -20.0f);
    EXPECT_FLOAT_EQ(accessory->m_y, 40.0f);
    accessory->Update();
    EXPECT_FLOAT_EQ(accessory->m_x, -16.0f);
    EXPECT_EQ(DrawOne(*accessory).Pixel(0, 45), kBlue);
}

TEST_F(AccessoryDrawing, ALineThroughACornerKeepsMovingInsteadOfJumpingToTheOrigin) {
    // From the grown screen's top-left corner along its diagonal: three edges are met at that corner.
    std::unique_ptr<Controls::Accessory> accessory = Make(-20, -10);
    accessory->m_moveX = 2;
    accessory->m_moveY = 1;
    accessory->ComputeScreenCrossing();
    EXPECT_EQ(accessory->m_wraps, 0);
    // Past the stale exit at (0, 0) it would jump back there every frame.
    for (int i = 0; i < 15; ++i) accessory->Update();
    EXPECT_FLOAT_EQ(accessory->m_x, 10.0f);
    EXPECT_FLOAT_EQ(accessory->m_y, 5.0f);
}

TEST_F(AccessoryDrawing, FadingInReachesFullAlphaAndFadingOutQueuesItsDeletionOnce) {
    Objects::ObjectManager manager;
    Controls::Accessory* accessory = Make(10, 10).release();
    manager.Add(accessory, Objects::Layers::UI);
    accessory->m_fadeState = Controls::Accessory::FadingIn;
    accessory->m_fadeStep = 100;
    accessory->Update();
    accessory->Update();
    EXPECT_EQ(accessory->m_alpha, 200);
    accessory->Update();
    EXPECT_EQ(accessory->m_alpha, 255);
    EXPECT_EQ(accessory->m_fadeState, Controls::Accessory::NoFade);
    EXPECT_EQ(accessory->m_fadeStep, 0);

    accessory->m_fadeState = Controls::Accessory::FadingOut;
    accessory->m_fadeStep = 0;  // at once
    manager.Update();           // the accessory's update queues it, the manager's flush deletes it
    EXPECT_EQ(manager.Find("acc"), nullptr);
}

TEST_F(AccessoryDrawing, OnlyAnAccessoryWithAJumpBlockIsClickedAndAsksForTheHand) {
    struct Clicks {
        void OnDecided(Controls::Control*) { ++count; }
        int count = 0;
    } clicks;
    std::unique_ptr<Controls::Accessory> accessory = Make(10.7f, 10);
    accessory->AddHandler(Controls::Decided,
                          new Utility::Delegate<Clicks, Controls::Control>(&clicks, &Clicks::OnDecided));
    accessory->OnLeftButtonDown({15, 15});
    accessory->OnMouseMove({15, 15});
    EXPECT_EQ(clicks.count, 0);
    EXPECT_EQ(m_cursor->m_kind, Input::MouseDecorater::Arrow);

    accessory->m_jumpBlock = "block";
    accessory->OnLeftButtonDown({10, 10});  // the left edge is trunc(10.7)
    accessory->OnLeftButtonDown({30, 15});  // right edge trunc(30.7) = 30 is outside
    EXPECT_EQ(clicks.count, 1);
    EXPECT_EQ(m_cursor->m_kind, Input::MouseDecorater::Hand);
}

TEST_F(AccessoryDrawing, PartsAreHiddenUntilShownAndDrawnWithTheAccessory) {
    std::unique_ptr<Controls::Accessory> accessory = Make(40, 40);
    accessory->m_alpha = 255;
    auto* spin = dynamic_cast<Objects::Animation*>(accessory->FindPart("spin"));
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(accessory->GetPart(0), spin);
    EXPECT_EQ(accessory->GetPart(1), nullptr);
    EXPECT_EQ(accessory->GetPart(-1), nullptr);
    EXPECT_EQ(spin->m_visible, 0);
    EXPECT_FALSE(accessory->IsAnimating());
    EXPECT_EQ(DrawOne(*accessory).Pixel(45, 45), kBlue);

    spin->m_visible = 1;
    spin->m_mode = Objects::Animation::Once;
    EXPECT_TRUE(accessory->IsAnimating());
    EXPECT_EQ(DrawOne(*accessory).Pixel(45, 45), kGreen);
    accessory->Update();
    accessory->Update();  // the first frame shows for one update, then the second
    EXPECT_EQ(DrawOne(*accessory).Pixel(45, 45), kRed);
    accessory->Update();
    EXPECT_FALSE(accessory->IsAnimating());

    accessory->m_alpha = 0;
    EXPECT_EQ(DrawOne(*accessory).Pixel(45, 45), kBlack);
}

}  // namespace
