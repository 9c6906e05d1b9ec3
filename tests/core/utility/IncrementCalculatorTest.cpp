/*
 * Pins the per-frame values of linear, ease-in and ease-out curves against numbers worked out by
 * formula. Table rows set up a fresh curve with a type, an amount and a duration and sample it at
 * chosen frames. Two further tests cover the ease-out curve past its end and a curve without
 * Initialize.
 */
#include <gtest/gtest.h>

#include "engine/core/utility/IncrementCalculator.h"

namespace {

using Utility::IncrementCalculator;

struct Point {
    int frame;
    float value;
};

struct Case {
    const char* name;
    int type;
    float delta;
    int duration;
    std::vector<Point> points;
};

TEST(IncrementCalculatorTest, Curves) {
    // Ease-in is amount * t * t / (duration * duration), so k is its value at frame 1 and frame 5
    // gives 25k. Ease-out takes k times the square of the frames left from the amount: at frame 1,
    // 14 are left, giving 250 - 196k.
    const float k = 250.0f / 225.0f;  // ease of 250 over 15 frames
    // Frames past the end are not clamped: linear 100 over 4 frames reaches 150 at frame 6. A
    // duration of zero or less gives 0 at frame 0 and the whole amount from frame 1 on.
    const Case cases[] = {
        {"linear, negative amount",
         IncrementCalculator::Linear,
         -90.0f,
         30,
         {{-5, 0.0f}, {0, 0.0f}, {1, -3.0f}, {10, -30.0f}, {30, -90.0f}, {40, -120.0f}}},
        {"linear, positive amount",
         IncrementCalculator::Linear,
         100.0f,
         4,
         {{0, 0.0f}, {1, 25.0f}, {2, 50.0f}, {4, 100.0f}, {6, 150.0f}}},
        {"ease-in",
         IncrementCalculator::EaseIn,
         250.0f,
         15,
         {{0, 0.0f}, {1, k}, {5, 25.0f * k}, {15, 250.0f}, {20, 400.0f * k}}},
        {"ease-in, negative amount",
         IncrementCalculator::EaseIn,
         -250.0f,
         15,
         {{3, -9.0f * k}, {15, -250.0f}}},
        {"ease-out",
         IncrementCalculator::EaseOut,
         250.0f,
         15,
         {{0, 0.0f},
          {1, 250.0f - 196.0f * k},
          {10, 250.0f - 25.0f * k},
          {15, 250.0f},
          {19, 250.0f - 16.0f * k}}},
        {"ease-out, negative amount",
         IncrementCalculator::EaseOut,
         -60.0f,
         2,
         {{1, -45.0f}, {2, -60.0f}, {3, -45.0f}}},
        {"unknown type", 3, 100.0f, 10, {{0, 0.0f}, {5, 0.0f}, {10, 0.0f}}},
        {"no frames: the whole amount at once",
         IncrementCalculator::EaseIn,
         80.0f,
         0,
         {{0, 0.0f}, {1, 80.0f}, {7, 80.0f}}},
        {"negative duration", IncrementCalculator::Linear, -8.0f, -3, {{0, 0.0f}, {1, -8.0f}}},
        {"zero amount", IncrementCalculator::EaseOut, 0.0f, 10, {{1, 0.0f}, {10, 0.0f}}},
    };
    for (const auto& c : cases) {
        IncrementCalculator curve;
        curve.Initialize(c.type, c.delta, c.duration);
        for (const auto& p : c.points)
            EXPECT_FLOAT_EQ(curve.GetValue(p.frame), p.value) << c.name << ", frame " << p.frame;
    }
}

TEST(IncrementCalculatorTest, EaseOutTurnsBackPastItsEnd) {
    IncrementCalculator curve;
    curve.Initialize(IncrementCalculator::EaseOut, 250.0f, 15);
    // Frame 19 is 4 past the end, and squaring loses the sign: 250 - 16 * 250 / 225 is about
    // 232.2.
    EXPECT_NEAR(curve.GetValue(19), 232.2f, 0.05f);
    EXPECT_LT(curve.GetValue(16), curve.GetValue(15));
    // Rising towards the end: every frame adds less than the one before.
    for (int t = 2; t <= 15; ++t)
        EXPECT_LT(curve.GetValue(t) - curve.GetValue(t - 1),
                  curve.GetValue(t - 1) - curve.GetValue(t - 2) + 1e-4f)
            << t;
}

TEST(IncrementCalculatorTest, UninitialisedCurveGivesZero) {
    const IncrementCalculator curve;
    EXPECT_EQ(curve.GetValue(0), 0.0f);
    EXPECT_EQ(curve.GetValue(5), 0.0f);
}

}  // namespace
