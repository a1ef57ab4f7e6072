/*
 * Runs coroutines on a component and steps the world frame by frame to see when they resume, pause
 * and die. The coroutines report through references to locals of the test, so those locals have to
 * outlive them. Each test starts from a scene with a single host object, and time moves when the
 * test asks for frames or seconds.
 */
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>

using platform::NextFrame;
using platform::Routine;
using platform::RoutineHandle;
using platform::WaitRealSeconds;
using platform::WaitSeconds;

namespace {

// Counts live instances in an int owned by the test, which shows whether the locals of a coroutine
// have been destroyed.
struct LifetimeCounter {
    explicit LifetimeCounter(int& alive) : alive_(alive) { ++alive_; }
    ~LifetimeCounter() { --alive_; }
    LifetimeCounter(const LifetimeCounter&) = delete;
    LifetimeCounter& operator=(const LifetimeCounter&) = delete;
    int& alive_;
};

class Host : public platform::Component {};

Routine WaitGame(double seconds, std::optional<double>& doneAt) {
    co_await WaitSeconds{seconds};
    // Both waits record the unscaled clock, so their durations can be compared on the same scale.
    doneAt = platform::GameTime().unscaledTime();
}

Routine WaitReal(double seconds, std::optional<double>& doneAt) {
    co_await WaitRealSeconds{seconds};
    doneAt = platform::GameTime().unscaledTime();
}

Routine WaitForFlag(const bool& flag, std::optional<double>& doneAt) {
    // The second argument is the period between two looks at the condition, here half a second.
    co_await platform::WaitUntil([&flag] { return flag; }, 0.5);
    doneAt = platform::GameTime().time();
}

Routine HoldCounter(int& alive, bool& finished) {
    // The counter lives in the coroutine's frame, so it goes away either at the normal end or when
    // the waiting coroutine is destroyed.
    LifetimeCounter counter(alive);
    co_await WaitSeconds{10};
    finished = true;
}

Routine Child(int& steps) {
    ++steps;
    co_await NextFrame{};
    ++steps;
    throw std::runtime_error("child failed");
}

Routine Parent(int& steps, bool& caught) {
    try {
        // The child's error surfaces at this co_await, after the child has resumed once, so an
        // ordinary catch can handle it.
        co_await Child(steps);
    } catch (const std::runtime_error&) {
        caught = true;
    }
}

struct RoutineTest : ::testing::Test {
    TestWorld world;
    Host* host = nullptr;
    void SetUp() override {
        world.Load("room", [this](platform::Scene& scene) {
            host = &scene.CreateObject("host").AddComponent<Host>();
        });
    }
};

} // namespace

TEST_F(RoutineTest, GameTimeWaitsFollowTheTimeScaleAndRealTimeWaitsDoNot) {
    std::optional<double> game;
    std::optional<double> real;
    // At half speed one game second takes two real ones, so the waits end near 2.0 and 1.0. The
    // tolerance is one frame, because a wait can end only on a frame.
    world.engine->time().SetTimeScale(0.5);
    host->StartRoutine(WaitGame(1.0, game));
    host->StartRoutine(WaitReal(1.0, real));
    world.RunSeconds(3);
    ASSERT_TRUE(game && real);
    EXPECT_NEAR(*real, 1.0, TestWorld::kFrame + 1e-9);
    EXPECT_NEAR(*game, 2.0, TestWorld::kFrame + 1e-9);
}

TEST_F(RoutineTest, GameTimeWaitStandsStillWhilePaused) {
    std::optional<double> game;
    world.engine->time().SetTimeScale(0);
    host->StartRoutine(WaitGame(0.1, game));
    world.RunSeconds(2);
    EXPECT_FALSE(game);
}

TEST_F(RoutineTest, WaitUntilLooksAtItsConditionOncePerPeriodAndEndsAtTheFirstLookThatHolds) {
    bool flag = true;
    std::optional<double> doneAt;
    const double start = platform::GameTime().time();
    host->StartRoutine(WaitForFlag(flag, doneAt));
    // The flag was true when the routine started, so a look at the very start would have ended the
    // wait. The looks at 0.5 and 1.0 see false. The flag is set again at 1.2, and the next look
    // comes at 1.5.
    flag = false;
    world.RunSeconds(1.2);
    EXPECT_FALSE(doneAt);
    flag = true;
    world.RunSeconds(1);
    ASSERT_TRUE(doneAt);
    EXPECT_NEAR(*doneAt - start, 1.5, TestWorld::kFrame + 1e-9);
}

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWaitAndResumesOnALaterFrame) {
    int steps = 0;
    bool caught = false;
    host->StartRoutine(Parent(steps, caught));
    // The first step ran inside StartRoutine, through the parent into the child, before any frame.
    EXPECT_EQ(steps, 1);
    world.Frames(1);
    EXPECT_EQ(steps, 2);
    EXPECT_TRUE(caught);
}

TEST_F(RoutineTest, StoppingDestroysTheLocalsAndNeverResumes) {
    int alive = 0;
    bool finished = false;
    RoutineHandle handle = host->StartRoutine(HoldCounter(alive, finished));
    EXPECT_EQ(alive, 1);
    host->StopRoutine(handle);
    EXPECT_EQ(alive, 0);
    // Eleven seconds exceed the ten that the routine waits for, so a surviving one would have
    // finished. Stopping it again with the old handle must do no harm.
    world.RunSeconds(11);
    EXPECT_FALSE(finished);
    host->StopRoutine(handle);
}

TEST_F(RoutineTest, DiesWithItsOwner) {
    int alive = 0;
    bool finished = false;
    host->StartRoutine(HoldCounter(alive, finished));
    host->StartRoutine(HoldCounter(alive, finished));
    EXPECT_EQ(alive, 2);
    world.engine->scenes().Destroy(host->gameObject());
    // The frame after Destroy is where the host and its routines are released.
    world.Frames(1);
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(world.engine->routines().pendingCount(), 0u);
}

TEST_F(RoutineTest, LogsAnErrorThatEscapesTheRoutine) {
    int steps = 0;
    host->StartRoutine(Child(steps));
    world.Frames(1);
    EXPECT_TRUE(
        world.Logged("error in routine of (anonymous namespace)::Host on \"host\": child failed"));
}

TEST_F(RoutineTest, PausesWhileItsObjectIsInactive) {
    std::optional<double> game;
    host->StartRoutine(WaitGame(0.5, game));
    host->gameObject().SetActive(false);
    world.RunSeconds(1);
    EXPECT_FALSE(game);
    host->gameObject().SetActive(true);
    // One frame is enough after a full second of inactivity: the half second ran out meanwhile,
    // and just the resumption was held back.
    world.Frames(1);
    EXPECT_TRUE(game);
}

TEST_F(RoutineTest, KeepsRunningWhileItsComponentIsDisabled) {
    std::optional<double> game;
    host->StartRoutine(WaitGame(0.5, game));
    host->enabled = false;
    world.RunSeconds(1);
    EXPECT_TRUE(game);
}

TEST_F(RoutineTest, WaitOfWholeSecondsTakesExactlyThatManyFrames) {
    std::optional<double> game;
    const auto startFrame = world.engine->time().frameCount();
    host->StartRoutine(WaitGame(4.0, game));
    // Four seconds at 60 frames a second make 240 frames. Rounding in the summed frame times must
    // not end the wait at 239 or push it to 241.
    world.Frames(239);
    EXPECT_FALSE(game);
    world.Frames(1);
    EXPECT_TRUE(game);
    EXPECT_EQ(world.engine->time().frameCount() - startFrame, 240);
}
