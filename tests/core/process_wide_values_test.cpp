/*
 * Checks that ResetProcessWideValues puts the process-wide variables back to the values they have
 * at program start, so that nothing carries over from one world to the next. Values() is a table
 * that pairs, for each value, a function that changes it with one that tells whether it is at its
 * default. The test changes all of them, resets once and then looks at all of them, so a single
 * call has to cover the whole table.
 */
#include "base/GameGlobalProperties.h"
#include "base/GlobalProperties.h"
#include "core/ProcessWideValues.h"
#include "interaction/KeypadButton.h"
#include "interaction/SafeKeypadButton.h"
#include "inventory/InventoryButton.h"
#include "navigation/NavPathFinder.h"
#include "presentation/SubtitleSequencer.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Opens a keypad's flags to a test: they are process-wide, set only by its presses.
template <class Keypad> struct KeypadFlags : Keypad {
    // Reaches the keypad flags through inheritance, and needs no object because they are static.
    // The Keypad:: prefix is required, since names from a base that depends on a template
    // parameter are not found without it.
    static void Dirty() {
        Keypad::keypad.canTap = false;
        Keypad::keypad.accessGranted = true;
    }
};

// One row of the table. dirty must move the value away from its default, and atDefault must only
// read it.
struct ProcessWideValue {
    std::string name;
    std::function<void()> dirty;
    std::function<bool()> atDefault;
};

// Built once, on the first call. Nothing finds process-wide values by itself, so a new one is
// covered only after it gets a row here.
const std::vector<ProcessWideValue>& Values() {
    static const std::vector<ProcessWideValue> values = {
        {"entry room position",
         [] {
             GlobalProperties::SetEntryRoomPosition(platform::Vec3{1, 2, 0});
         },
         [] {
             // The default is no position at all, which differs from a position at the origin.
             return !GlobalProperties::EntryRoomPosition().has_value();
         }},
        {"entry direction", [] { GlobalProperties::SetEntryDirection(Direction::Right); },
         [] {
             return GlobalProperties::EntryDirection() == Direction::Left;
         }},
        {"entry origin node", [] { GlobalProperties::SetEntryOriginNode("Node (1)"); },
         [] {
             return GlobalProperties::EntryOriginNode().empty();
         }},
        {"entry destination node", [] { GlobalProperties::SetEntryDestinationNode("Node (2)"); },
         [] {
             return GlobalProperties::EntryDestinationNode().empty();
         }},
        {"entry path name", [] { GlobalProperties::SetEntryPathName("Path (1)"); },
         [] {
             return GlobalProperties::EntryPathName().empty();
         }},
        {"current room", [] { GlobalProperties::SetCurrentRoomNumber(5); },
         [] {
             return GlobalProperties::CurrentRoomNumber() == 0;
         }},
        {"allow pickup", [] { GlobalProperties::SetAllowPickup(true); },
         [] {
             return !GlobalProperties::AllowPickup();
         }},
        {"game over pending", [] { GlobalProperties::SetGameOverPending(true); },
         [] {
             return !GlobalProperties::GameOverPending();
         }},
        {"menu items usable", [] { GameGlobalProperties::CanUseMenuItems = true; },
         [] {
             return !GameGlobalProperties::CanUseMenuItems;
         }},
        {"English hint", [] { GameGlobalProperties::currentPuzzleHint_EN = "Find the key."; },
         [] {
             return GameGlobalProperties::currentPuzzleHint_EN.empty();
         }},
        {"Persian hint", [] { GameGlobalProperties::currentPuzzleHint_FA = "کلید"; },
         [] {
             return GameGlobalProperties::currentPuzzleHint_FA.empty();
         }},
        {"door keypad", [] { KeypadFlags<KeypadButton>::Dirty(); },
         [] {
             // Both flags must be back, so a reset that restores only one of them fails.
             return KeypadButton::canTap() && !KeypadButton::accessGranted();
         }},
        {"safe keypad", [] { KeypadFlags<SafeKeypadButton>::Dirty(); },
         [] {
             return SafeKeypadButton::canTap() && !SafeKeypadButton::accessGranted();
         }},
        {"inventory button scale", [] { InventoryButton::scale = platform::Vec3::Zero(); },
         [] {
             return InventoryButton::scale == platform::Vec3::One();
         }},
        {"path search allowed", [] { NavPathFinder::allowToFind = false; },
         [] {
             // This value starts out true, so false is the changed state.
             return NavPathFinder::allowToFind;
         }},
        {"subtitles skippable", [] { SubtitleSequencer::canBeSkipped = false; },
         [] {
             return SubtitleSequencer::canBeSkipped;
         }},
    };
    return values;
}

} // namespace

TEST(ProcessWideValues, ResetPutsEveryDirtiedValueBackToItsProgramStartValue) {
    for (const ProcessWideValue& value : Values()) {
        value.dirty();
        // Without this check, a row whose dirty function has no effect would pass even if the
        // reset left its value out.
        ASSERT_FALSE(value.atDefault()) << value.name << " was not dirtied";
    }
    ResetProcessWideValues();
    for (const ProcessWideValue& value : Values()) {
        EXPECT_TRUE(value.atDefault()) << value.name;
    }
}
