#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/times/FPSManager.h"
#include "engine/platform/Clock.h"

namespace {

struct Step {
    uint32_t now;
    int due;
    uint32_t gateAfter;
};

struct GateCase {
    const char* name;
    int fps;
    uint32_t start;
    std::vector<Step> steps;
};

void PrintTo(const GateCase& c, std::ostream* os) {
    *os << c.name;
}

class FrameGate : public testing::TestWithParam<GateCase> {};

TEST_P(FrameGate, FollowsTheTable) {
    const GateCase& c = GetParam();
    Times::FPSManager gate;
    gate.Start(c.fps, c.start);
    for (const Step& step : c.steps) {
        SCOPED_TRACE(testing::Message() << "clock " << step.now);
        EXPECT_EQ(gate.Wait(step.now), step.due);
        EXPECT_EQ(gate.m_timekeeper.m_gateTime, step.gateAfter);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, FrameGate,
    testing::Values(
        // 16.666... ms: due once 17 ms have passed, then the gate moves on by 16 ms only.
        GateCase{"SixtyFramesStepSixteen",
                 60,
                 0,
                 {{0, 0, 0}, {16, 0, 0}, {17, 1, 16}, {17, 0, 16}, {32, 0, 16}, {33, 1, 32}, {49, 1, 48}}},
        // A stall of five periods: three frames in a row, the gate catching up by 33, 33 and 16.
        GateCase{"CatchesUpAfterAStall", 60, 0, {{84, 1, 33}, {84, 1, 66}, {84, 1, 82}, {84, 0, 82}}},
        // Exactly two periods: advances by two.
        GateCase{"TwoWholePeriodsAdvanceByTwo", 50, 0, {{40, 1, 40}, {59, 0, 40}, {60, 1, 60}}},
        // A long stall still moves at most two periods per frame.
        GateCase{"NeverSkipsMoreThanTwoPeriods", 50, 0, {{1000, 1, 40}, {1000, 1, 80}}},
        // The clock wraps at 2^32; the unsigned difference keeps the gate going.
        GateCase{
            "AcrossTheClockWrap",
            60,
            0xFFFFFFF0u,
            {{0xFFFFFFFFu, 0, 0xFFFFFFF0u}, {0x00000001u, 1, 0x00000000u}, {0x00000011u, 1, 0x00000010u}}},
        // After days of running the gate still steps exactly; a float sum would round it past the clock.
        GateCase{"FarIntoTheRun",
                 60,
                 0x30000000u,
                 {{0x30000000u + 17, 1, 0x30000000u + 16}, {0x30000000u + 33, 1, 0x30000000u + 32}}},
        // No usable frame rate in the preference file: the game runs at 60.
        GateCase{"ZeroFpsRunsAtSixty", 0, 0, {{16, 0, 0}, {17, 1, 16}}},
        GateCase{"NegativeFpsRunsAtSixty", -5, 0, {{16, 0, 0}, {17, 1, 16}}}),
    [](const testing::TestParamInfo<GateCase>& info) { return info.param.name; });

TEST(FrameGate, RunsSixtyTwoAndAHalfFramesASecondAtSixty) {
    Times::FPSManager gate;
    gate.Start(60, 0);
    int frames = 0;
    // Frame k falls due at 16k + 1 ms: 500 frames in the first 8001 ms, 16 ms apart.
    for (uint32_t now = 0; now <= 8001; ++now) frames += gate.Wait(now);
    EXPECT_EQ(frames, 500);
}

TEST(FrameGate, ReportsTheTimeUntilTheNextFrame) {
    Times::FPSManager gate;
    gate.Start(60, 100);
    EXPECT_EQ(gate.MillisecondsUntilDue(100), 17u);
    EXPECT_EQ(gate.MillisecondsUntilDue(110), 7u);
    EXPECT_EQ(gate.MillisecondsUntilDue(116), 1u);
    EXPECT_EQ(gate.MillisecondsUntilDue(117), 0u);
    EXPECT_EQ(gate.MillisecondsUntilDue(500), 0u);
    // Waiting exactly that long always finds the frame due, never one millisecond early.
    for (uint32_t now = 100; now < 400; ++now) {
        const uint32_t wait = gate.MillisecondsUntilDue(now);
        if (wait > 0) {
            EXPECT_EQ(gate.Wait(now + wait - 1), 0) << now;
            EXPECT_EQ(gate.Wait(now + wait), 1) << now;
        }
    }
}

TEST(FrameGate, CountsOnlyFramesThatEndWithinTheirSlot) {
    Times::FPSManager gate;
    gate.Start(60, 0);
    ASSERT_EQ(gate.Wait(17), 1);  // slot 16..32.67
    EXPECT_EQ(gate.CountFrame(20), 1);
    EXPECT_EQ(gate.m_timekeeper.m_frameCount, 1);
    ASSERT_EQ(gate.Wait(33), 1);  // slot 32..48.67
    EXPECT_EQ(gate.CountFrame(48), 1);
    EXPECT_EQ(gate.m_timekeeper.m_frameCount, 2);
    ASSERT_EQ(gate.Wait(49), 1);  // slot 48..64.67: this frame took too long
    EXPECT_EQ(gate.CountFrame(65), 0);
    EXPECT_EQ(gate.m_timekeeper.m_frameCount, 2);
}

TEST(FrameGate, ResetsTheCounterOnceASecond) {
    Times::FPSManager gate;
    gate.Start(60, 0);
    gate.m_timekeeper.m_frameCount = 7;
    gate.ResetSecondIfElapsed(999);
    EXPECT_EQ(gate.m_timekeeper.m_frameCount, 7);
    gate.ResetSecondIfElapsed(1000);
    EXPECT_EQ(gate.m_timekeeper.m_frameCount, 0);
    EXPECT_EQ(gate.m_timekeeper.m_secondStart, 1000u);
}

TEST(FrameGate, ReadsTheProgramClockWhenNoTimeIsGiven) {
    Platform::ManualClock clock(1000);
    Times::FPSManager gate;
    gate.Start(60, Platform::Clock::Now());
    clock.Advance(16);
    EXPECT_EQ(gate.Wait(), 0);
    clock.Advance(1);
    EXPECT_EQ(gate.Wait(), 1);
    EXPECT_EQ(gate.CountFrame(), 1);
}

}  // namespace
