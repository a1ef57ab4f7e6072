/*
 * Drives room 7 of episode 1 through taps and simulated time: the laptop with its two emails, the
 * safe with its keypad, and the black light. Each test gets its own EpisodeWorld from the fixture,
 * sets the global states or language the room should find, enters from room 6 and then uses the
 * helpers to open the laptop or safe. Results are read back as object scales, where 0 means
 * hidden, and as room states, global states and held items. State set before entry matters because
 * the tests check what the room shows as soon as it is entered.
 */
#include "content/episode1/scenes/SafeKeypadPanel.h"
#include "interaction/BlackLightAction.h"
#include "interaction/Interaction.h"
#include "interaction/Pickup.h"
#include "interaction/SafeKeypadButton.h"
#include "interaction/UseItem.h"
#include "platform/animation.h"
#include "platform/engine.h"
#include "platform/render.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "support/EpisodeRooms.h"
#include "support/NavTestRoom.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Size of an email button on show; a hidden one has scale 0, so the tests compare with this value
// rather than with 1.
constexpr float kButtonScale = 0.7745081f;

struct Room7Test : ::testing::Test {
    EpisodeWorld world;

    void Enter() { world.EnterFrom(7, 6); }
    // Global state 2 has to be set before the entry, so that the room already finds the generator
    // running.
    void EnterPowered() {
        world.SetGlobal(2);
        Enter();
    }
    // Needs the powered room. A failed ASSERT in here leaves only this helper, and the calling
    // test runs on.
    void OpenLaptop() {
        world.Hold("E1R8Adapter");
        world.TapObject("Laptop");
        ASSERT_TRUE(world.RunUntil([this] { return world.Scale("LaptopEmailScreen") == 1; }));
    }
    // Subtracting '0' turns a character into its key number, so '7' gives key 7. The string may
    // hold digits only.
    void Type(const std::string& code) {
        for (char digit : code) {
            world.Tap(SafePanelKey(digit - '0'));
        }
    }
    // The code is typed 0.2 s after the keypad has reached full size, and another 1.2 s pass
    // before returning so that callers see the opened safe and its stored state.
    void OpenSafe() {
        world.TapObject("Safe");
        ASSERT_TRUE(world.RunUntil([this] { return world.Scale("SafeKeypadContainer") == 1; }));
        world.RunSeconds(0.2);
        Type("7316");
        world.RunSeconds(1.2);
    }
    // The result follows the order of this list, not the order in which pages were opened, and any
    // scale above 0 counts as shown. With no page open it is empty.
    std::vector<std::string> ShownPages() const {
        std::vector<std::string> shown;
        for (const char* page : {"email1_EN", "email1_FA", "email2_EN", "email2_FA"}) {
            if (world.Scale(page) > 0) {
                shown.emplace_back(page);
            }
        }
        return shown;
    }
    std::string ButtonText(const char* button) const {
        return world.Object(button).GetComponentInChildren<platform::UIText>()->text;
    }
    bool LaptopOn() const {
        return world.Object("Laptop").GetComponent<platform::Animator>()->GetBool("TurnOn");
    }
};

using Pages = std::vector<std::string>;

} // namespace

TEST_F(Room7Test, BeforeTheGeneratorTheLaptopIsDarkAndDoesNotOpen) {
    Enter();
    EXPECT_FALSE(world.Object("Laptop").GetComponent<UseItem>()->IsEnabled);
    EXPECT_EQ(world.Scale("Lights"), 0);
    EXPECT_FALSE(LaptopOn());
    // The adapter is in hand, so the missing generator is what keeps the laptop shut; the refused
    // use must not consume it either.
    world.Hold("E1R8Adapter");
    world.TapObjectAndSettle("Laptop");
    EXPECT_EQ(world.Scale("LaptopEmailScreen"), 0);
    EXPECT_TRUE(world.Holds("E1R8Adapter"));
}

TEST_F(Room7Test, WithTheGeneratorTheLaptopOpensTheEmailsOnePageAtATime) {
    EnterPowered();
    EXPECT_EQ(world.Scale("Lights"), 1);
    EXPECT_TRUE(LaptopOn());
    OpenLaptop();
    EXPECT_TRUE(world.controller().isInputLocked);
    EXPECT_EQ(world.Scale("InventoryButton"), 0);
    // Opening the laptop brings up the buttons alone; a page appears only after its button is
    // tapped.
    EXPECT_EQ(ShownPages(), Pages{});
    EXPECT_FLOAT_EQ(world.Scale("email1Btn_EN"), kButtonScale);
    EXPECT_FLOAT_EQ(world.Scale("email2Btn_EN"), kButtonScale);
    EXPECT_EQ(world.Scale("email1Btn_FA"), 0);

    // Declared before the subscription that writes to it, so it is destroyed after that
    // subscription at the end of the test.
    std::vector<std::string> reported;
    auto story = Interaction::Reported.Subscribe(
        [&reported](std::string_view kind, const std::string& what) {
            reported.push_back(std::string(kind) + " " + what);
        });
    world.TapElement("email1Btn_EN");
    EXPECT_EQ(ShownPages(), Pages{"email1_EN"});
    // Reading the first email must leave global state 7 alone; it is the second email that sets
    // it.
    EXPECT_FALSE(world.Global(7));
    world.TapElement("email2Btn_EN");
    EXPECT_EQ(ShownPages(), Pages{"email2_EN"});
    EXPECT_TRUE(world.Global(7));
    // Going back to the first email replaces the second page and is reported again, which is why
    // three taps give three reports.
    world.TapElement("email1Btn_EN");
    EXPECT_EQ(ShownPages(), Pages{"email1_EN"});

    EXPECT_EQ(reported, (std::vector<std::string>{"email 1 email1_EN", "email 2 email2_EN",
                                                  "email 1 email1_EN"}));
    world.TapElement("EmailBackButton");
    EXPECT_EQ(world.Scale("LaptopEmailScreen"), 0);
    EXPECT_GT(world.Scale("InventoryButton"), 0);
    EXPECT_FALSE(world.controller().isInputLocked);
}

TEST_F(Room7Test, InPersianTheButtonsShowShapedTextsWithThePersianYeh) {
    world.controller().Language = "FA";
    EnterPowered();
    OpenLaptop();
    EXPECT_FLOAT_EQ(world.Scale("email1Btn_FA"), kButtonScale);
    EXPECT_FLOAT_EQ(world.Scale("email2Btn_FA"), kButtonScale);
    EXPECT_EQ(world.Scale("email1Btn_EN"), 0);
    EXPECT_EQ(world.Scale("email2Btn_EN"), 0);
    // The label holds text already shaped for right-to-left display, so the plain literal goes
    // through ShapeRtl before the two are compared.
    EXPECT_EQ(ButtonText("email1Btn_FA"), platform::ShapeRtl("ایمیل ۱: ژنراتور"));
    EXPECT_EQ(ButtonText("email2Btn_FA"), platform::ShapeRtl("ایمیل ۲: کلید ون"));

    world.TapElement("email2Btn_FA");
    EXPECT_EQ(ShownPages(), Pages{"email2_FA"});
    EXPECT_TRUE(world.Global(7));
}

TEST_F(Room7Test, TheSafeCodeOpensTheSafeAndItsItemsAreKeptOnReEntry) {
    Enter();
    OpenSafe();
    EXPECT_TRUE(world.RoomState("R7", 1));
    EXPECT_TRUE(std::filesystem::exists(world.dataDir / "Kelvanorrish/Tarrowden/E1/SaveGame" /
                                        "Tarrowden_E1_SaveGame_AutoSave000.sg"));
    EXPECT_EQ(world.Scale("SafeOpen"), 1);
    world.TapObjectAndSettle("KeyCard");
    EXPECT_TRUE(world.Holds("E1R7KeyCard"));
    EXPECT_TRUE(world.RoomState("R7", 3));

    // Leaving and coming back makes the room rebuild itself from its record: state 1 keeps the
    // safe open and state 3 keeps the key card away, while the watch is still there because state
    // 4 is not set yet.
    world.EnterFrom(6, 7);
    world.EnterFrom(7, 6);
    EXPECT_EQ(world.Scale("SafeOpen"), 1);
    EXPECT_EQ(world.Scale("KeyCard"), 0);
    EXPECT_EQ(world.Scale("Watch"), 1);
    EXPECT_FALSE(world.Object("Safe").GetComponent<UseItem>()->IsEnabled);
    world.TapObjectAndSettle("Watch");
    EXPECT_TRUE(world.Holds("E1R7Watch"));
    EXPECT_TRUE(world.RoomState("R7", 4));
}

// After the acid room's first entry the safe opens without a save; the game over's reload then
// finds it shut, and its keypad must take the code again.
TEST_F(Room7Test, ASafeOpenedAfterTheLastSaveOpensAgainOnceThatSaveIsReloaded) {
    world.EnterFrom(5, 2);
    // Counted after the entry to room 5, so that only a save made by opening the safe could raise
    // it.
    const int savesBefore = world.saves;
    Enter();
    OpenSafe();
    ASSERT_TRUE(world.RoomState("R7", 1));
    EXPECT_EQ(world.saves, savesBefore);

    ASSERT_TRUE(world.controller().LoadGame());
    ASSERT_TRUE(world.RunUntilScene("E1_R5"));
    // State 1 was set after the save was written, so loading takes it back to false.
    EXPECT_FALSE(world.RoomState("R7", 1));
    Enter();
    EXPECT_EQ(world.Scale("SafeOpen"), 0);
    OpenSafe();
    EXPECT_TRUE(world.RoomState("R7", 1));
    EXPECT_EQ(world.Scale("SafeOpen"), 1);
    EXPECT_EQ(world.Scale("Watch"), 1);
}

TEST_F(Room7Test, TappingTheKeypadsBackgroundClosesItAndAKeyDoesNot) {
    Enter();
    world.TapObject("Safe");
    ASSERT_TRUE(world.RunUntil([this] { return world.Scale("SafeKeypadContainer") == 1; }));
    world.RunSeconds(0.2);
    const platform::Vec2 playerBefore = world.agentPosition();
    world.Tap(SafePanelKey(5));
    EXPECT_EQ(world.Scale("SafeKeypadContainer"), 1);
    // This point lies on the background, outside the keys. The position check below shows that the
    // closing tap does not also send the character walking.
    world.Tap({100, 100});
    world.RunSeconds(0.5);
    EXPECT_EQ(world.Scale("SafeKeypadContainer"), 0);
    EXPECT_TRUE(Near(world.agentPosition(), playerBefore));
}

TEST_F(Room7Test, TheBlackLightShowsTheTraceOnTheSafe) {
    Enter();
    // Looks the sprite up on each call and reads its opacity, which goes from 0 to above 0.9
    // within the second allowed after the use.
    const auto alpha = [this] {
        return world.Object("SafeTrace (7)").GetComponent<platform::SpriteRenderer>()->color.a;
    };
    EXPECT_EQ(alpha(), 0);
    world.Hold("E1R8BlackLight");
    world.TapObjectAndSettle("Safe");
    world.RunSeconds(1);
    EXPECT_GT(alpha(), 0.9f);
}
