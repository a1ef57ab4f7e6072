/*
 * Types codes on the door keypad and the safe keypad and checks the display, the indicators, the
 * sounds and the access flags. Keys are pressed through simulated taps at their screen positions,
 * so a press takes the same path as in the game. The two keypads differ in timing: the door's
 * raises AccessGranted at once and sets its flag afterwards, while the safe's sets the flag first
 * and raises the event a second later. Both shut their panel after about a second and keep
 * separate flags.
 */
#include "interaction/KeypadButton.h"
#include "interaction/SafeKeypadButton.h"
#include "platform/audio.h"
#include "platform/ui.h"
#include "support/GameWorld.h"
#include "support/KeypadPanels.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using platform::GameObject;

namespace {

struct KeypadTest : ::testing::Test {
    GameWorld world;
    std::vector<std::string> sounds;
    platform::Subscription soundLog;

    void SetUp() override {
        world.Frames(1);
        world.engine->scenes().Register("KeypadRoom", BuildKeypadRoom);
        world.EnterRoom("KeypadRoom");
        world.RunSeconds(0.5);
        // Subscribed after the room has settled, so sounds from entering it are not counted.
        soundLog = world.engine->audio().started.Subscribe(
            [this](const platform::AudioSource&, const platform::AudioClip& clip) {
                sounds.push_back(clip.name);
            });
    }

    void Type(const std::string& keys, platform::Vec2 (*key)(int)) {
        for (char c : keys) {
            // D stands for the delete key, which the position function knows as -1; a digit
            // becomes its value, so '7' gives 7.
            world.Tap(key(c == 'D' ? -1 : c - '0'));
        }
    }
    // Gives null when the panel or the path does not exist. Led and Lit use the result unchecked,
    // so they need names that are in the room.
    static GameObject* Part(std::string_view container, std::string_view path) {
        GameObject* panel = platform::Scenes().Find(container);
        platform::Transform* part = panel ? panel->transform().Find(path) : nullptr;
        return part ? &part->gameObject() : nullptr;
    }
    static std::string Led(std::string_view container) {
        return Part(container, "Keypad/LED")->GetComponent<platform::UIText>()->text;
    }
    static bool Lit(std::string_view container, std::string_view indicator) {
        // Reads the indicator's own active flag, which does not depend on whether the panel around
        // it is visible.
        return Part(container, std::string("Keypad/") += indicator)->activeSelf();
    }
    static float PanelScale(std::string_view container) {
        return platform::Scenes().Find(container)->transform().localScale.x;
    }
    template <class Button> static std::vector<Button*> Buttons(std::string_view container) {
        std::vector<Button*> buttons;
        platform::Scenes().Find(container)->GetComponentsInChildren(buttons);
        return buttons;
    }
    long Count(const std::string& sound) const {
        return std::count(sounds.begin(), sounds.end(), sound);
    }
};

} // namespace

TEST_F(KeypadTest, DeleteAfterThreeDigitsClearsThemAll) {
    Type("826", DoorKey);
    EXPECT_EQ(Led(KeypadButton::kContainer), "826");
    Type("D", DoorKey);
    EXPECT_EQ(Led(KeypadButton::kContainer), "");
    // Delete sounds like any other key: three digits and one delete make 4.
    EXPECT_EQ(Count("FX_Keypad_Button"), 4);
}

TEST_F(KeypadTest, WrongCodeShowsErrorForOneSecondAndIgnoresPressesMeanwhile) {
    // The fourth digit sets off the check by itself; there is no key to confirm.
    Type("1234", DoorKey);
    EXPECT_EQ(Count("FX_Keypad_Fail"), 1);
    EXPECT_TRUE(Lit(KeypadButton::kContainer, "ERR"));
    EXPECT_FALSE(KeypadButton::canTap());
    Type("5", DoorKey);
    // Still 4, from the digits of the wrong code: an ignored press makes no sound and leaves the
    // display alone.
    EXPECT_EQ(Count("FX_Keypad_Button"), 4);
    EXPECT_EQ(Led(KeypadButton::kContainer), "1234");
    world.RunSeconds(1);
    EXPECT_EQ(Led(KeypadButton::kContainer), "");
    EXPECT_FALSE(Lit(KeypadButton::kContainer, "ERR"));
    Type("5", DoorKey);
    EXPECT_EQ(Led(KeypadButton::kContainer), "5");
}

TEST_F(KeypadTest, DoorCodeGrantsAccessBeforeTheLedShowsOpen) {
    std::vector<std::string> ledsSeen;
    std::vector<bool> grantedSeen;
    // Each button has its own AccessGranted event, so all of them are watched; the single entry
    // expected below shows that just one raises it.
    for (KeypadButton* button : Buttons<KeypadButton>(KeypadButton::kContainer)) {
        button->Listen(button->AccessGranted, [&] {
            ledsSeen.push_back(Led(KeypadButton::kContainer));
            grantedSeen.push_back(KeypadButton::accessGranted());
        });
    }
    Type("8261", DoorKey);
    EXPECT_EQ(ledsSeen, (std::vector<std::string>{"8261"}));
    // At the time of the event the flag is not yet set and the display still shows the digits, so
    // a subscriber must not rely on accessGranted().
    EXPECT_EQ(grantedSeen, (std::vector<bool>{false}));
    EXPECT_EQ(Led(KeypadButton::kContainer), "OPEN");
    EXPECT_TRUE(KeypadButton::accessGranted());
    EXPECT_TRUE(Lit(KeypadButton::kContainer, "OPEN"));
    EXPECT_EQ(Count("FX_Keypad_Open"), 1);
    EXPECT_EQ(PanelScale(KeypadButton::kContainer), 1);
    world.RunSeconds(1);
    EXPECT_EQ(PanelScale(KeypadButton::kContainer), 0);
    // An opened keypad stays closed to taps, unlike one that showed an error.
    EXPECT_FALSE(KeypadButton::canTap());
    EXPECT_FALSE(SafeKeypadButton::accessGranted());
}

TEST_F(KeypadTest, SafeCodeGrantsAccessOneSecondLaterAsThePanelCloses) {
    EXPECT_EQ(PanelScale(SafeKeypadButton::kContainer), 0);
    // The safe's panel starts at scale 0, where its keys could not be tapped.
    SafeKeypadButton::Show();
    std::vector<float> scaleSeen;
    for (SafeKeypadButton* button : Buttons<SafeKeypadButton>(SafeKeypadButton::kContainer)) {
        button->Listen(button->AccessGranted, [&] {
            // Unlike at the door, the flag is already set when the event comes.
            EXPECT_TRUE(SafeKeypadButton::accessGranted());
            scaleSeen.push_back(PanelScale(SafeKeypadButton::kContainer));
        });
    }
    Type("7316", SafeKey);
    EXPECT_TRUE(scaleSeen.empty());
    EXPECT_EQ(Led(SafeKeypadButton::kContainer), "OPEN");
    world.RunSeconds(1);
    // One event, raised while the panel still has full scale; the panel goes to 0 right after it.
    EXPECT_EQ(scaleSeen, (std::vector<float>{1}));
    EXPECT_EQ(PanelScale(SafeKeypadButton::kContainer), 0);
    EXPECT_FALSE(KeypadButton::accessGranted());
    EXPECT_TRUE(KeypadButton::canTap());
}

TEST_F(KeypadTest, TheDoorCodeDoesNotOpenTheSafe) {
    SafeKeypadButton::Show();
    // These digits open the door keypad, so their failure here shows that each keypad checks its
    // own code.
    Type("8261", SafeKey);
    EXPECT_EQ(Count("FX_Keypad_Fail"), 1);
    EXPECT_FALSE(SafeKeypadButton::accessGranted());
}

TEST_F(KeypadTest, ResetClearsAnOpenedKeypad) {
    Type("8261", DoorKey);
    // Comes straight after the code, before the panel's closing delay has run out, so the reset
    // must undo a keypad that is still busy opening.
    world.controller().ResetGameSettings();
    EXPECT_TRUE(KeypadButton::canTap());
    EXPECT_FALSE(KeypadButton::accessGranted());
    EXPECT_EQ(Led(KeypadButton::kContainer), "");
    EXPECT_FALSE(Lit(KeypadButton::kContainer, "OPEN"));
}

TEST_F(KeypadTest, AButtonWithoutADigitInItsNameTypesNothing) {
    GameObject* keys = Part(KeypadButton::kContainer, "Keypad/Buttons");
    auto& shortName = platform::Scenes().activeScene()->CreateObject("Key", keys);
    // Tap is called directly, as this button has no place on the screen. The press still sounds,
    // but the name "Key" yields no digit to type.
    shortName.AddComponent<KeypadButton>().Tap();
    EXPECT_EQ(Led(KeypadButton::kContainer), "");
    EXPECT_EQ(Count("FX_Keypad_Button"), 1);
}
