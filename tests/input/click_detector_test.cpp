/*
 * Drives a ClickDetector with simulated presses, drags and releases and checks which events it
 * raises and in what order. The fixture enters a room, waits until no earlier press can count
 * towards a double click, and only then attaches an EventLog, which records the events by name.
 * The tests cover what a press hits (UI, objects or the bare screen), what an input lock
 * withholds, and the time limits of double clicks and swipes. The timing tests count frames of
 * 1/60 s, so 18 frames are exactly the limit of 0.3 s, and they repeat from several start times
 * because rounding of the clock differs there.
 */
#include "base/GameGlobalProperties.h"
#include "platform/engine.h"
#include "platform/ui.h"
#include "support/GameWorld.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using platform::Vec2;
using platform::Vec3;
using Names = std::vector<std::string>;

namespace {

// Subscribes to every event of the detector and writes down what it hears, in order.
struct EventLog {
    // Event names in the order heard; events raised by one press stand next to each other, so
    // tests can compare whole sequences.
    Names events;
    // One entry for each GameObjectClicked, holding the full list of objects that the press hit.
    std::vector<ClickDetector::ClickList> objectClicks;
    std::vector<platform::Subscription> subscriptions;

    // The handlers capture this, so a log must stay at one address while it is subscribed; the
    // fixture therefore keeps it behind a unique_ptr and never moves the object itself.
    explicit EventLog(ClickDetector& d) {
        Note(d.DoubleClick, "DoubleClick");
        Note(d.DoubleClickMissed, "DoubleClickMissed");
        Note(d.BeforeScreenClickedWithoutLockPermission,
             "BeforeScreenClickedWithoutLockPermission");
        Note(d.BeforeScreenClicked, "BeforeScreenClicked");
        Note(d.ScreenClicked, "ScreenClicked");
        subscriptions.push_back(
            d.GameObjectClicked.Subscribe([this](const ClickDetector::ClickList& list, Vec2) {
                events.push_back("GameObjectClicked");
                objectClicks.push_back(list);
            }));
        Note(d.UIElementClicked, "UIElementClicked");
        Note(d.SwipeLeft, "SwipeLeft");
        Note(d.SwipeRight, "SwipeRight");
        Note(d.SwipeLeftWithoutLockPermission, "SwipeLeftWithoutLockPermission");
        Note(d.SwipeRightWithoutLockPermission, "SwipeRightWithoutLockPermission");
        Note(d.SwipeEnd, "SwipeEnd");
        Note(d.ClickEnd, "ClickEnd");
        Note(d.ClickEndWithoutLockPermission, "ClickEndWithoutLockPermission");
    }
    // Accepts an event with any argument types and drops the arguments, keeping just the name. The
    // name is held as a bare pointer, so it must outlive the subscription, as the string literals
    // passed here do.
    template <class... A> void Note(platform::Event<ClickDetector, A...>& event, const char* name) {
        subscriptions.push_back(event.Subscribe([this, name](A...) { events.push_back(name); }));
    }
    long Count(const std::string& name) const {
        return std::count(events.begin(), events.end(), name);
    }
};

struct ClickDetectorTest : ::testing::Test {
    GameWorld world;
    std::unique_ptr<EventLog> log;
    void SetUp() override {
        world.Frames(1);
        world.EnterRoom("TestRoom");
        // The menu button shows, as in any room, but opens nothing: presses only meet the UI.
        GameGlobalProperties::ShowSettingsButton();
        platform::Scenes()
            .Find("SettingsButton")
            ->GetComponent<platform::UIButton>()
            ->interactable = false;
        // The log is attached after this wait, so nothing raised while the room was entered
        // reaches it.
        world.RunSeconds(1); // well past the double-click window of the start
        log = std::make_unique<EventLog>(world.detector());
    }

    // The time that the next simulated input will carry, used to tell in a failure message where a
    // trial began.
    double NextFrameTime() const { return world.engine->time().time() + TestWorld::kFrame; }

    // Presses and drags left by the swipe threshold over the frames, reaching it on the last.
    void DragLeftByTheThreshold(int frames) {
        const float threshold = world.detector().swipeThreshold;
        world.Press({1000, 500});
        // Each move takes one frame, so the threshold is reached the given number of frames after
        // the press: 6 frames are 0.1 s. With 6 frames, the first move covers a sixth of the way
        // and the sixth covers all of it.
        for (int f = 1; f <= frames; ++f) {
            world.MoveTo({1000 - threshold * static_cast<float>(f) / frames, 500});
        }
        world.Release();
    }
};

} // namespace

TEST_F(ClickDetectorTest, PressOnAnObjectRaisesItsClickAndNoScreenClick) {
    // The crate lies at (3, 0) in world units; Screen turns that into the pixel position a press
    // needs.
    world.Tap(GameWorld::Screen(3, 0));
    // A press with no recent one before it reports DoubleClickMissed first. The events before the
    // click come next, then the object click in place of ScreenClicked, and the end events follow
    // on release.
    EXPECT_EQ(log->events, (Names{"DoubleClickMissed", "BeforeScreenClickedWithoutLockPermission",
                                  "BeforeScreenClicked", "GameObjectClicked",
                                  "ClickEndWithoutLockPermission", "ClickEnd", "SwipeEnd"}));
    ASSERT_EQ(log->objectClicks.size(), 1u);
    ASSERT_EQ(log->objectClicks[0].size(), 1u);
    EXPECT_EQ(log->objectClicks[0][0].itemObject->name, "Crate");
    EXPECT_EQ(log->objectClicks[0][0].layer, "Interactable");
    EXPECT_EQ(log->objectClicks[0][0].index, 0);
}

TEST_F(ClickDetectorTest, ObjectsOnUnlistedLayersFallThroughToTheScreen) {
    world.Tap(GameWorld::Screen(-3, 0));
    EXPECT_EQ(log->Count("GameObjectClicked"), 0);
    EXPECT_EQ(log->Count("ScreenClicked"), 1);
}

TEST_F(ClickDetectorTest, OverlappingObjectsAreListedInOrderWithTheirLayers) {
    platform::GameObject* floor = platform::Scenes().Find("Floor");
    // Moving the floor onto the crate makes a single press hit both; the crate stays first and the
    // floor gets index 1.
    floor->transform().localPosition = {3, 0, 0};
    world.Tap(GameWorld::Screen(3, 0));
    ASSERT_EQ(log->objectClicks.size(), 1u);
    const auto& clicks = log->objectClicks[0];
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_EQ(clicks[0].itemObject->name, "Crate");
    EXPECT_EQ(clicks[1].itemObject->name, "Floor");
    EXPECT_EQ(clicks[1].layer, "Floor");
    EXPECT_EQ(clicks[1].index, 1);
}

TEST_F(ClickDetectorTest, PressOnAUIElementStopsBeforeObjectsAndScreen) {
    platform::GameObject& canvas = platform::Scenes().activeScene()->CreateObject("Panels");
    canvas.AddComponent<platform::UICanvas>();
    canvas.AddComponent<platform::UIHitTester>();
    const Vec2 crate = GameWorld::Screen(3, 0);
    platform::Scenes()
        .activeScene()
        ->CreateObject("Panel", &canvas)
        .AddComponent<platform::UIImage>()
        .rect = {crate.x - 50, crate.y - 50, 100, 100};
    world.Tap(crate);
    EXPECT_EQ(log->Count("UIElementClicked"), 1);
    EXPECT_EQ(log->Count("GameObjectClicked"), 0);
    EXPECT_EQ(log->Count("ScreenClicked"), 0);
    // Without UIOverlap the UI click is still raised, which is why its count rises to 2, but it no
    // longer keeps the press from the objects beneath.
    world.detector().UIOverlap = false;
    world.Tap(crate);
    EXPECT_EQ(log->Count("UIElementClicked"), 2);
    EXPECT_EQ(log->Count("GameObjectClicked"), 1);
}

// The pause button (over "UnderButton") and the pause menu are outside the play.
TEST_F(ClickDetectorTest, APressOnThePauseUiRaisesNoEventOfThePlayFromPressToRelease) {
    GameGlobalProperties::ShowSettingsButton();
    world.Press({90, 990});
    // The drag covers 310 pixels in one frame, far more than the 100 that are enough for a swipe
    // elsewhere in these tests, so an empty log shows that the whole stroke is ignored and not
    // just its press.
    world.MoveTo({400, 990});
    world.Release();
    EXPECT_TRUE(log->events.empty()) << log->events.size();
    // A press on the crate must work again right away: ignoring one stroke may not leave the
    // detector ignoring the next.
    world.Tap(GameWorld::Screen(3, 0));
    EXPECT_EQ(log->Count("GameObjectClicked"), 1);
}

TEST_F(ClickDetectorTest, AnOverlayOnTheRoomsOwnCanvasIsHitBeforeTheObjectsUnderIt) {
    platform::Scene& room = *platform::Scenes().activeScene();
    platform::GameObject& canvas = room.CreateObject("RoomCanvas");
    canvas.AddComponent<platform::UICanvas>().sortingOrder = 10;
    canvas.AddComponent<platform::UIHitTester>();
    platform::GameObject& overlay = room.CreateObject("Overlay", &canvas);
    const Vec2 crate = GameWorld::Screen(3, 0);
    overlay.AddComponent<platform::UIImage>().rect = {crate.x - 50, crate.y - 50, 100, 100};
    std::vector<std::string> hit;
    auto noted =
        world.detector().UIElementClicked.Subscribe([&hit](const ClickDetector::ClickList& list) {
            hit.push_back(list.front().itemObject->name);
        });
    world.Tap(crate);
    EXPECT_EQ(hit, Names{"Overlay"});
    EXPECT_EQ(log->Count("GameObjectClicked"), 0);
    // An element scaled to zero has no area to hit, so the press now reaches the crate though the
    // overlay is still active.
    overlay.transform().localScale = Vec3::Zero();
    world.Tap(crate);
    EXPECT_EQ(log->Count("GameObjectClicked"), 1);
}

TEST_F(ClickDetectorTest, LockWithholdsLockedEventsOnly) {
    // The lock holds back BeforeScreenClicked and the object and screen clicks. The double-click
    // events, the WithoutLockPermission variants, ClickEnd and SwipeEnd still come through.
    world.controller().isInputLocked = true;
    world.Tap(GameWorld::Screen(3, 0));
    world.Tap(GameWorld::Screen(-3, 0));
    const Names onePress = {"DoubleClickMissed", "BeforeScreenClickedWithoutLockPermission",
                            "ClickEndWithoutLockPermission", "ClickEnd", "SwipeEnd"};
    Names expected = onePress;
    expected.insert(expected.end(), onePress.begin(), onePress.end());
    // Each press yields 5 names, so index 5 is the first name of the second press.
    expected[5] = "DoubleClick"; // the second press came 2 frames after the first
    EXPECT_EQ(log->events, expected);
}

TEST_F(ClickDetectorTest, LockExceptionsPassTheWholeListOnlyWhenOneIsHit) {
    platform::GameObject* floor = platform::Scenes().Find("Floor");
    // The input lock is not set here: a filled exception list is enough to withhold a press that
    // misses all its entries, and such a press does not turn into a screen click either.
    world.controller().LockExceptions = {floor};
    world.Tap(GameWorld::Screen(3, 0));
    EXPECT_EQ(log->Count("GameObjectClicked"), 0);
    EXPECT_EQ(log->Count("ScreenClicked"), 0);
    floor->transform().localPosition = {3, 0, 0};
    world.RunSeconds(0.5);
    world.Tap(GameWorld::Screen(3, 0));
    ASSERT_EQ(log->objectClicks.size(), 1u);
    // The floor is the one exception, yet the crate is passed on too: one match lets the
    // unfiltered list through.
    EXPECT_EQ(log->objectClicks[0].size(), 2u);
}

TEST_F(ClickDetectorTest, PressesWithinTheThresholdAreDoubleClicks) {
    const struct {
        double gap;
        const char* second;
    } cases[] = {{0.25, "DoubleClick"}, {0.3, "DoubleClickMissed"}, {0.5, "DoubleClickMissed"}};
    for (const auto& c : cases) {
        world.RunSeconds(1);
        log->events.clear();
        world.Press({960, 800});
        world.Release();
        // The release and the second press take a frame each, so they are taken off the wait. For
        // 0.25 s that is 1 + 13 + 1 = 15 frames from press to press.
        world.RunSeconds(c.gap - 2 * TestWorld::kFrame);
        world.Press({960, 800});
        world.Release();
        EXPECT_EQ(log->events[0], "DoubleClickMissed") << c.gap;
        // The first press is a miss in each case, so a second miss makes the count 2, while a
        // double click is counted once.
        EXPECT_EQ(log->Count(c.second), std::string(c.second) == "DoubleClick" ? 1 : 2) << c.gap;
    }
}

// Runs a press-timing trial from many start times: 90 consecutive trials (enough to meet every
// rounding of the times) from each of early, after minutes and after an hour.
void FromEveryStartTime(TestWorld& world, const std::function<void()>& trial) {
    platform::Time& time = world.engine->time();
    for (const double start : {1.0, 97.3, 1000.1, 3600.7}) {
        // A frame advances the scaled clock by kFrame times the scale, so this factor moves it by
        // start minus the current time in a single frame. The scale must be back at 1 before a
        // trial, or its frames would no longer last 1/60 s.
        time.SetTimeScale((start - time.time()) / TestWorld::kFrame); // one frame to get there
        world.Frames(1);
        time.SetTimeScale(1);
        for (int i = 0; i < 90; ++i) {
            // Waits of 19, 20 and 21 frames all exceed the 18 of the window, and varying them
            // shifts the times at which the trials begin.
            world.Frames(19 + i % 3); // past the double-click window of the last trial
            trial();
        }
    }
}

TEST_F(ClickDetectorTest, ThreeTenthsOfASecondApartIsNeverADoubleClickWhateverTheStartTime) {
    const struct {
        int frames;
        long doubleClicks;
    } gaps[] = {{17, 1}, {18, 0}};
    FromEveryStartTime(world, [this, &gaps] {
        for (const auto& gap : gaps) {
            log->events.clear();
            const double first = NextFrameTime();
            world.Press({960, 800});
            world.Release();
            // Release and the second press supply the other two frames: for 17 that is 1 + 15 + 1.
            world.Frames(gap.frames - 2);
            world.Press({960, 800});
            world.Release();
            EXPECT_EQ(log->Count("DoubleClick"), gap.doubleClicks)
                << gap.frames << " frames from " << first << " s";
            // Each press raises exactly one of the two events, so the two counts add up to 2.
            EXPECT_EQ(log->Count("DoubleClickMissed"), 2 - gap.doubleClicks);
            // Without this pause the first press of the next gap would still be within reach of
            // the last one and count as a double click.
            world.Frames(20);
        }
    });
}

TEST_F(ClickDetectorTest, AStrokeOfThreeTenthsOfASecondIsNeverASwipeWhateverTheStartTime) {
    const struct {
        int frames;
        long swipes;
    } strokes[] = {{17, 1}, {18, 0}};
    FromEveryStartTime(world, [this, &strokes] {
        for (const auto& stroke : strokes) {
            log->events.clear();
            const double first = NextFrameTime();
            // The frames are counted from the press to the move that reaches the threshold; the
            // release comes a frame later and does not count towards the limit.
            DragLeftByTheThreshold(stroke.frames);
            EXPECT_EQ(log->Count("SwipeLeft"), stroke.swipes)
                << stroke.frames << " frames from " << first << " s";
        }
    });
}

TEST_F(ClickDetectorTest, SwipeNeedsTheThresholdWithinThreeTenthsOfASecond) {
    const struct {
        int frames;
        long swipes;
    } cases[] = {{6, 1}, {21, 0}}; // 0.1 s and 0.35 s of movement
    for (const auto& c : cases) {
        log->events.clear();
        DragLeftByTheThreshold(c.frames);
        EXPECT_EQ(log->Count("SwipeLeft"), c.swipes) << c.frames;
        // Input is not locked here, so both variants of the event must come in equal number.
        EXPECT_EQ(log->Count("SwipeLeftWithoutLockPermission"), c.swipes) << c.frames;
        EXPECT_EQ(log->Count("SwipeRight"), 0);
        world.RunSeconds(0.5);
    }
}

TEST_F(ClickDetectorTest, LongQuickStrokeSwipesRepeatedly) {
    world.Press({400, 500});
    for (int f = 1; f <= 6; ++f) {
        world.MoveTo({400 + 100.0f * static_cast<float>(f), 500});
    }
    world.Release();
    // A swipe does not end the stroke: each step of 100 pixels raises another, so a handler must
    // expect several swipes from one press.
    EXPECT_EQ(log->Count("SwipeRight"), 6);
}

TEST_F(ClickDetectorTest, HoldingStillEndsTheMeasurementAboutOnceASecond) {
    world.Press({960, 800});
    // The press itself takes a frame, so the finger has been down for 2.5 s in all: two
    // measurements have run out and a third is under way, which the release then ends.
    world.RunSeconds(2.5 - TestWorld::kFrame);
    EXPECT_EQ(log->Count("SwipeEnd"), 2);
    world.Release();
    EXPECT_EQ(log->Count("SwipeEnd"), 3);
}
