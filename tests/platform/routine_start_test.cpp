/*
 * Starts a coroutine that finishes inside the start call and checks that its handle can still be
 * tested and stopped, although nothing is pending.
 */
#include "platform/routine.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {
class Instant : public platform::Component {
public:
    int ran = 0;
    // The co_return makes this a coroutine even though it never waits.
    platform::Routine Once() {
        ++ran;
        co_return;
    }
};
} // namespace

TEST(RoutineStart, ARoutineThatEndsWithoutWaitingLeavesAHarmlessHandle) {
    TestWorld world;
    Instant* instant = nullptr;
    world.Load("A", [&](platform::Scene& s) {
        instant = &s.CreateObject("Instant").AddComponent<Instant>();
    });
    const platform::RoutineHandle handle = instant->StartRoutine(instant->Once());
    EXPECT_TRUE(handle);
    EXPECT_EQ(instant->ran, 1);
    EXPECT_EQ(world.engine->routines().pendingCount(), 0u);
    instant->StopRoutine(handle);
}
