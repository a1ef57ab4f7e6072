/*
 * Plays through the two locked things from the walk to the opened lock: a door with a keypad and a
 * safe with its contents. Walking up to either one shows its panel, typing the code on the panel
 * raises AccessGranted, and the door or safe passes that on to its own subscribers. The tests also
 * cover what opening the safe changes in the room, when it saves the game, and a safe that is
 * opened while the room is still starting.
 */
#include "base/GlobalProperties.h"
#include "interaction/KeypadButton.h"
#include "interaction/SafeKeypadButton.h"
#include "platform/ui.h"
#include "support/LockRooms.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

// A panel is shown or hidden by its scale and stays in the scene, so 1 means shown and 0 hidden.
// The container must exist, since the result of Find is not checked.
float PanelScale(std::string_view container) {
    return platform::Scenes().Find(container)->transform().localScale.x;
}

std::string Led(std::string_view container) {
    return platform::Scenes()
        .Find(container)
        ->transform()
        .Find("Keypad/LED")
        ->gameObject()
        .GetComponent<platform::UIText>()
        ->text;
}

// The helpers take the world as an argument because each test builds its own, with the room it
// needs.
struct LockTest : ::testing::Test {
    static void Type(LockWorld& world, const std::string& keys, platform::Vec2 (*key)(int)) {
        for (char c : keys) {
            world.Tap(key(c - '0'));
        }
    }
    // Looks in the settings entry "*", which holds states that belong to no single room. The id
    // must exist there, as the result is used unchecked.
    static bool GlobalState(LockWorld& world, int id) {
        return world.controller().FindRoomSetting("*")->FindState(id)->IsChanged;
    }
};

} // namespace

TEST_F(LockTest, TheDoorShowsItsKeypadAndTheRightCodeIsPassedOn) {
    LockWorld world(96);
    // Hidden first, so that the scale of 1 awaited below can only come from reaching the door.
    platform::Scenes().Find(KeypadButton::kContainer)->transform().localScale = {};
    std::vector<std::string> ledWhenGranted;
    auto granted = world.keypadDoor().AccessGranted.Subscribe(
        [&ledWhenGranted] { ledWhenGranted.push_back(Led(KeypadButton::kContainer)); });

    world.TapAt(4.5f, InteractionWorld::kFloorY);
    ASSERT_TRUE(world.RunUntil([] { return PanelScale(KeypadButton::kContainer) == 1; }));
    // Showing the keypad also sets global state 9.
    EXPECT_TRUE(GlobalState(world, 9));
    world.RunSeconds(0.2);
    EXPECT_FALSE(world.locked()); // the pending waits released the lock again

    Type(world, "8261", DoorKey);
    // The display still holds the digits, so the door passes the event on at once, before the
    // keypad changes to OPEN.
    EXPECT_EQ(ledWhenGranted, (std::vector<std::string>{"8261"}));
    EXPECT_EQ(Led(KeypadButton::kContainer), "OPEN");
    // The panel closes one second after the code; the extra 0.1 s is a margin for frames.
    world.RunSeconds(1.1);
    EXPECT_EQ(PanelScale(KeypadButton::kContainer), 0);
    EXPECT_TRUE(KeypadButton::accessGranted());
}

TEST_F(LockTest, AfterTheCodeTheDoorNeverShowsItsKeypadAgain) {
    LockWorld world(96);
    platform::Scenes().Find(KeypadButton::kContainer)->transform().localScale = {};
    world.TapAt(4.5f, InteractionWorld::kFloorY);
    ASSERT_TRUE(world.RunUntil([] { return PanelScale(KeypadButton::kContainer) == 1; }));
    world.RunSeconds(0.2);
    Type(world, "8261", DoorKey);
    world.RunSeconds(1.5);
    ASSERT_EQ(PanelScale(KeypadButton::kContainer), 0);

    // Walking away and back makes the character arrive at the door anew, which would show the
    // panel again if the granted access were ignored.
    world.TapAt(-3, InteractionWorld::kFloorY);
    world.WalkUntilStanding();
    world.TapAt(4.5f, InteractionWorld::kFloorY);
    world.WalkUntilStanding();
    // Leaves time for a panel that would appear with a delay after the arrival.
    world.RunSeconds(2);
    EXPECT_EQ(PanelScale(KeypadButton::kContainer), 0);
}

TEST_F(LockTest, TheSafeCodeOpensTheSafeASecondLaterAndSaves) {
    LockWorld world(97);
    const auto saveFile = world.dataDir / "Kelvanorrish/Tarrowden/E1/SaveGame" /
                          "Tarrowden_E1_SaveGame_AutoSave000.sg";
    EXPECT_EQ(PanelScale(SafeKeypadButton::kContainer), 0);
    EXPECT_EQ(platform::Scenes().Find("SafeOpen")->transform().localScale, platform::Vec3::Zero());
    EXPECT_EQ(platform::Scenes().Find("KeyCard")->transform().localScale, platform::Vec3::Zero());
    int opened = 0;
    auto granted = world.safe().AccessGranted.Subscribe([&opened] { ++opened; });

    world.TapAt(4.5f, InteractionWorld::kFloorY);
    ASSERT_TRUE(world.RunUntil([] { return PanelScale(SafeKeypadButton::kContainer) == 1; }));
    world.RunSeconds(0.2);
    EXPECT_FALSE(world.locked());
    Type(world, "7316", SafeKey);
    // Typing the last digit is not enough: the safe opens when its keypad raises the event a
    // second later.
    EXPECT_EQ(opened, 0);
    world.RunSeconds(1.1);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(world.Logged("Open Safe"));
    EXPECT_EQ(platform::Scenes().Find("SafeOpen")->transform().localScale, platform::Vec3::One());
    EXPECT_EQ(platform::Scenes().Find("KeyCard")->transform().localScale, platform::Vec3::One());
    EXPECT_TRUE(world.pickup("Watch").isEnabled);
    // The open safe switches its own use off, and closing it switches it on again.
    EXPECT_FALSE(world.safe().useItem->IsEnabled);
    EXPECT_TRUE(std::filesystem::exists(saveFile));

    world.safe().CloseSafe();
    EXPECT_TRUE(world.Logged("Close Safe"));
    EXPECT_EQ(platform::Scenes().Find("KeyCard")->transform().localScale, platform::Vec3::Zero());
    // Closing must take the card out of play as well as out of sight, or it could still be picked
    // up from a shut safe.
    EXPECT_FALSE(world.pickup("KeyCard").isEnabled);
    EXPECT_TRUE(world.safe().useItem->IsEnabled);
}

TEST_F(LockTest, OpeningTheSafeAfterTheAcidRoomMakesNoSave) {
    LockWorld world(97);
    // Global state 5 suppresses the save, while the safe itself opens as usual.
    world.controller().FindRoomSetting("*")->FindState(5)->IsChanged = true;
    // Shows the panel directly, as the walk to the safe does not matter for this check.
    SafeKeypadButton::Show();
    Type(world, "7316", SafeKey);
    world.RunSeconds(1.1);
    EXPECT_TRUE(world.Logged("Open Safe"));
    // Looks for the topmost save folder, so a save under any other file name would be noticed too.
    EXPECT_FALSE(std::filesystem::exists(world.dataDir / "Kelvanorrish"));
}

namespace {

// Opens the safe on its first frame, as room 7's script does when its state says so.
struct OpensTheSafeOnItsFirstFrame : platform::Component {
    void OnFirstFrame() override {
        platform::Scenes().Find("Safe")->GetComponent<Safe>()->OpenSafe();
    }
};

// Creates the opener in a separate object, so the caller decides whether it comes before or after
// the safe.
void AddSafeOpener(platform::Scene& scene) {
    scene.CreateObject("SafeOpener").AddComponent<OpensTheSafeOnItsFirstFrame>();
}

} // namespace

// The parameter is true when the opener is created before the safe's room and false when after it.
// Both orders must end in the same state, because OpenSafe may run before the safe has had its own
// first frame.
class SafeOpenedOnEntry : public ::testing::TestWithParam<bool> {};

TEST_P(SafeOpenedOnEntry, ShowsTheOpenSafeWithTappableItemsWhicheverFirstFrameRunsFirst) {
    const bool openerFirst = GetParam();
    // Starts in another room, so the room under test can be registered first and then entered from
    // scratch.
    LockWorld world(96);
    world.engine->scenes().Register("E1_R95", [openerFirst](platform::Scene& scene) {
        if (openerFirst) {
            AddSafeOpener(scene);
        }
        BuildSafeRoom(scene);
        if (!openerFirst) {
            AddSafeOpener(scene);
        }
    });
    world.EnterRoom("E1_R95");
    world.RunSeconds(0.5);

    for (const char* name : {"SafeOpen", "KeyCard", "Watch"}) {
        EXPECT_EQ(platform::Scenes().Find(name)->transform().localScale, platform::Vec3::One())
            << name;
    }
    EXPECT_TRUE(world.pickup("KeyCard").isEnabled);
    EXPECT_TRUE(world.pickup("Watch").isEnabled);
    EXPECT_FALSE(world.safe().useItem->IsEnabled);
    // Visible is not enough: the tap below checks that the items can really be hit in the open
    // safe.
    std::vector<std::string> tapped;
    auto clicks = world.detector().GameObjectClicked.Subscribe(
        [&tapped](const ClickDetector::ClickList& list, platform::Vec2) {
            for (const ClickData& click : list) {
                tapped.push_back(click.itemObject->name);
            }
        });
    world.TapAt(4.8f, -1);
    // Searches the list instead of comparing it whole, as other objects at that point may be hit
    // too.
    EXPECT_NE(std::find(tapped.begin(), tapped.end(), "Watch"), tapped.end());
}

INSTANTIATE_TEST_SUITE_P(FirstFrameOrders, SafeOpenedOnEntry, ::testing::Bool(),
                         [](const auto& info) {
                             // Names the two cases in the test output, which would otherwise show
                             // just the parameter.
                             return info.param ? "OpenerBeforeSafe" : "OpenerAfterSafe";
                         });
