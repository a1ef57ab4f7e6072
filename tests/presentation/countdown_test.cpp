/*
 * Checks the countdown from its single ticks up to what its time-out does to the game. The first
 * fixture logs the timer's events and text changes with their game time, and tests compare that
 * log whole or count names in it. The second uses the game's shared timer in a fuller world, where
 * the room number and the presence of a player decide the outcome. A tick comes on the first frame
 * after the start and then once a second, which is where the expected numbers come from.
 */
#include "base/GlobalProperties.h"
#include "content/episode1/GlobalAcidMachineTimer.h"
#include "navigation/Player.h"
#include "platform/ui.h"
#include "presentation/ReverseTimer.h"
#include "support/GameWorld.h"
#include "support/InteractionRooms.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A countdown on its own, with every event and every change of its text written down with the
// time it happened.
struct CountdownTest : ::testing::Test {
    TestWorld world;
    ReverseTimer* timer = nullptr;
    std::vector<std::string> events;
    std::vector<platform::Subscription> listening;
    std::string lastText;

    void Build(int minutes, int seconds, int secondsToTrigger, int minutesToTrigger = 0) {
        world.Load("Countdown", [&](platform::Scene& scene) {
            timer = &scene.CreateObject("Timer").AddComponent<ReverseTimer>();
            timer->minutes = minutes;
            timer->seconds = seconds;
            timer->secordsToTrigger = secondsToTrigger;
            timer->minutesToTrigger = minutesToTrigger;
        });
        const struct {
            platform::Event<ReverseTimer>* event;
            const char* name;
        } all[] = {{&timer->Timeout, "Timeout"},
                   {&timer->Started, "Started"},
                   {&timer->Stopped, "Stopped"},
                   {&timer->SecondsTriggered, "Seconds"},
                   {&timer->MinutesTriggered, "Minutes"},
                   {&timer->EverySecondTriggered, "EverySecond"},
                   {&timer->EveryMinuteTriggered, "EveryMinute"}};
        // Subscriptions are kept in table order, Timeout first; a later test relies on that order
        // to drop it.
        for (const auto& e : all) {
            listening.push_back(e.event->Subscribe([this, name = e.name] { Note(name); }));
        }
        world.Frames(1);
        lastText = timer->timerText;
    }
    void Note(const std::string& what) {
        char stamp[16];
        std::snprintf(stamp, sizeof stamp, "%.2f ", world.engine->time().time());
        events.push_back(stamp + what);
    }
    // Runs frames, noting each new text.
    void Run(double seconds) {
        // Measured in unscaled time so that the loop still ends when the time scale is 0. The 1e-9
        // keeps rounding from adding a frame. Text is compared after the frame has run, so a
        // change is logged behind that frame's events.
        const double end = world.engine->time().unscaledTime() + seconds - 1e-9;
        while (world.engine->time().unscaledTime() < end) {
            world.Frames(1);
            if (timer->timerText != lastText) {
                lastText = timer->timerText;
                Note(lastText);
            }
        }
    }
    int Count(const std::string& name) const {
        int count = 0;
        for (const std::string& e : events) {
            // Cuts the stamp off at the first space and compares the whole rest, so a count of
            // Seconds leaves out EverySecond.
            count += e.substr(e.find(' ') + 1) == name ? 1 : 0;
        }
        return count;
    }
};

} // namespace

TEST_F(CountdownTest, TwoSecondsShowDropAtOnceThenEverySecondAndTimeOutASecondAfterZero) {
    Build(0, 2, 1);
    EXPECT_EQ(timer->timerText, "00:02");
    timer->StartTimer();
    Run(2.5);
    // The tick at 0.03 takes 2 to 1, the one at 1.03 reaches zero, and the time-out needs a
    // further tick at 2.03.
    EXPECT_EQ(events, (std::vector<std::string>{"0.02 Started", "0.03 EverySecond", "0.03 Seconds",
                                                "0.03 00:01", "1.03 EverySecond", "1.03 Seconds",
                                                "1.03 00:00", "2.03 Timeout"}));
    EXPECT_TRUE(timer->timeout);
    EXPECT_FALSE(timer->isWorking);
}

TEST_F(CountdownTest, TheTextShowsMinutesAndSecondsWithTwoDigitsAtLeast) {
    const struct {
        int minutes;
        int seconds;
        const char* text;
    } cases[] = {{5, 0, "05:00"}, {0, 59, "00:59"}, {120, 0, "120:00"}, {10, 7, "10:07"}};
    for (const auto& c : cases) {
        Build(c.minutes, c.seconds, 1);
        EXPECT_EQ(timer->timerText, c.text);
    }
}

TEST_F(CountdownTest, IntervalEventsFollowSecondsToTrigger) {
    const struct {
        int secondsToTrigger;
        int seconds;     // raised SecondsTriggered
        int everySecond; // raised EverySecondTriggered
    } cases[] = {{0, 0, 0}, {5, 3, 16}};
    for (const auto& c : cases) {
        events.clear();
        // Drops the subscriptions to the previous pass's timer before Build adds those for the new
        // one.
        listening.clear();
        // 1:10 counts 17 ticks in 16.5 s: 16 second ticks and one minute roll-over.
        Build(1, 10, c.secondsToTrigger);
        timer->StartTimer();
        Run(16.5);
        // 70 - 17 = 53. An interval of 5 gives 3 Seconds events from the 16 second ticks, and 0
        // silences EverySecond as well.
        EXPECT_EQ(timer->timerText, "00:53");
        EXPECT_EQ(Count("Seconds"), c.seconds) << c.secondsToTrigger;
        EXPECT_EQ(Count("EverySecond"), c.everySecond) << c.secondsToTrigger;
    }
}

TEST_F(CountdownTest, MinuteEventsFollowMinutesToTriggerAndARollOverTakesOneTick) {
    Build(2, 0, 0, 1);
    timer->StartTimer();
    Run(0.1);
    // Going from 2:00 to 01:59 is a single tick, and it raises both minute events.
    EXPECT_EQ(timer->timerText, "01:59");
    EXPECT_EQ(Count("EveryMinute"), 1);
    EXPECT_EQ(Count("Minutes"), 1);
}

TEST_F(CountdownTest, StopKeepsTheTimeAndEndsTheChainAfterTheWaitingTick) {
    Build(0, 30, 1);
    timer->StartTimer();
    Run(2.5);
    timer->StopTimer();
    // Ticks at about 0, 1 and 2 s have brought 30 down to 27; the next was due after the stop.
    EXPECT_EQ(timer->timerText, "00:27");
    Run(5);
    EXPECT_EQ(timer->timerText, "00:27");
    EXPECT_EQ(Count("Stopped"), 1);
}

TEST_F(CountdownTest, APausedGameHoldsTheCountdown) {
    Build(0, 30, 1);
    timer->StartTimer();
    Run(1.5);
    world.engine->time().SetTimeScale(0);
    Run(5);
    EXPECT_EQ(timer->timerText, "00:28");
    world.engine->time().SetTimeScale(1);
    // No game time passed during the pause, so this second holds just the one tick that was still
    // due, and 28 becomes 27.
    Run(1);
    EXPECT_EQ(timer->timerText, "00:27");
}

TEST_F(CountdownTest, WithoutTimeoutSubscribersItKeepsWorkingAndTimesOutEveryTick) {
    Build(0, 1, 1);
    // Destroying the subscription object unsubscribes it. With nobody listening for Timeout the
    // timer sets its flag but stays working, unlike in the first test, and the text holds at
    // 00:00.
    listening.erase(listening.begin()); // Timeout
    timer->StartTimer();
    Run(3.5);
    EXPECT_TRUE(timer->isWorking);
    EXPECT_TRUE(timer->timeout);
    EXPECT_EQ(timer->timerText, "00:00");
}

TEST_F(CountdownTest, TheDisplayShowsTheTextOnlyWhileVisible) {
    Build(0, 9, 1);
    platform::GameObject& object = timer->gameObject();
    auto& text = object.AddComponent<platform::UIText>();
    auto& display = object.AddComponent<GlobalAcidMachineTimer>();
    display.timerText = &text;
    world.Frames(1);
    // The display hides by zero scale rather than by going inactive.
    EXPECT_EQ(object.transform().localScale, platform::Vec3::Zero());
    display.visible = true;
    timer->StartTimer();
    Run(0.1);
    EXPECT_EQ(object.transform().localScale, platform::Vec3::One());
    EXPECT_EQ(text.text, "00:08");
}

namespace {
// The game's own countdown, in a room with a character that has a Player.
struct CountdownTimeoutTest : ::testing::Test {
    InteractionWorld world;
    Player* player = nullptr;

    void Build(bool withPlayer) {
        world.engine->scenes().Register("E1_GameOver", [](platform::Scene&) {});
        if (withPlayer) {
            player = &world.agent().gameObject().AddComponent<Player>();
        }
        ReverseTimer& timer = *GlobalProperties::ReverseTimer();
        timer.minutes = 0;
        // With one second left the first tick shows zero and the next times out, about a second
        // after the start and well inside the 2.5 s the tests run.
        timer.seconds = 1;
        world.Frames(1);
        timer.StartTimer();
    }
};
} // namespace

TEST_F(CountdownTimeoutTest, OutsideTheAcidRoomTheTimeOutIsThePlayersGameOver) {
    Build(true);
    // Set after the timer has started: the room counts when the time runs out, not at the start.
    GlobalProperties::SetCurrentRoomNumber(3);
    world.RunSeconds(2.5);
    EXPECT_TRUE(player->gameIsOver);
    EXPECT_TRUE(world.controller().isInputLocked);
}

TEST_F(CountdownTimeoutTest, InTheAcidRoomTheCountdownEndsNothing) {
    Build(true);
    GlobalProperties::SetCurrentRoomNumber(5);
    world.RunSeconds(2.5);
    EXPECT_TRUE(GlobalProperties::ReverseTimer()->timeout);
    EXPECT_FALSE(player->gameIsOver);
}

// Before: a time-out with no Player in the scene failed.
TEST_F(CountdownTimeoutTest, WithoutAPlayerTheTimeOutDoesNothing) {
    Build(false);
    GlobalProperties::SetCurrentRoomNumber(3);
    world.RunSeconds(2.5);
    // The flag proves that the time-out really came, so the lack of a logged error means
    // something.
    EXPECT_TRUE(GlobalProperties::ReverseTimer()->timeout);
    EXPECT_FALSE(world.Logged("error"));
}

TEST(CountdownTimeout, WithoutACharacterTheTimeOutDoesNothing) {
    // Unlike the test before, there is no character here at all, not just none with a Player.
    GameWorld world;
    world.Frames(1);
    world.EnterRoom("TestRoom");
    ReverseTimer& timer = *GlobalProperties::ReverseTimer();
    timer.seconds = 1;
    timer.minutes = 0;
    GlobalProperties::SetCurrentRoomNumber(2);
    timer.StartTimer();
    world.RunSeconds(2.5);
    EXPECT_TRUE(timer.timeout);
    EXPECT_FALSE(world.Logged("error"));
}
