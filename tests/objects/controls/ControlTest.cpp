/*
 * Exercises the event and hover behaviour that Controls::Control passes on to its subclasses, with
 * no drawing involved. PlainControl fills in the overrides with empty bodies so that a control can
 * be created, and Owner writes each handler call down as text with the sender's name. One
 * comparison of that list therefore checks the order, the method and the sender together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/objects/controls/Control.h"

namespace {

class PlainControl : public Controls::Control {
public:
    void Initialize() override {}
    void Finalize() override {}
    using Controls::Control::Draw;
    void Draw() override {}
};

struct Owner {
    void First(Controls::Control* sender) { calls.push_back("first " + sender->m_name); }
    void Second(Controls::Control* sender) { calls.push_back("second " + sender->m_name); }
    std::vector<std::string> calls;
};

using OwnerDelegate = Utility::Delegate<Owner, Controls::Control>;

TEST(Control, HandlersOfAnEventRunInRegistrationOrderAndOnlyForTheirEvent) {
    Owner owner;
    PlainControl control;
    control.m_name = "ok";
    // Second goes in before First, so the expected list can only come from the order of
    // registration.
    control.AddHandler(Controls::Decided, new OwnerDelegate(&owner, &Owner::Second));
    control.AddHandler(Controls::DecideEffectStarted, new OwnerDelegate(&owner, &Owner::Second));
    control.AddHandler(Controls::Decided, new OwnerDelegate(&owner, &Owner::First));

    control.RaiseEvent(Controls::Decided, &control);
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"second ok", "first ok"}));

    owner.calls.clear();
    control.RaiseEvent(Controls::MouseEnter, &control);
    EXPECT_TRUE(owner.calls.empty());
}

TEST(Control, ADelegateWithoutOwnerOrMethodDoesNothing) {
    Owner owner;
    PlainControl control;
    control.AddHandler(Controls::Decided, new OwnerDelegate(nullptr, &Owner::First));
    control.AddHandler(Controls::Decided, new OwnerDelegate(&owner, nullptr));
    control.RaiseEvent(Controls::Decided, &control);
    EXPECT_TRUE(owner.calls.empty());
}

TEST(Control, TheMouseMoveKeepsTheHoverFlag) {
    PlainControl control;
    control.m_x = 10;
    control.m_width = 5;
    control.m_height = 5;
    // The control covers x from 10 up to but not including 15: 12 is inside, 15 is already
    // outside.
    control.OnMouseMove({12, 2});
    EXPECT_EQ(control.m_hover, 1);
    control.OnMouseMove({15, 2});
    EXPECT_EQ(control.m_hover, 0);
}

}  // namespace
