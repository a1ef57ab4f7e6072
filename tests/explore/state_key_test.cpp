/*
 * Compares keys made from slightly different observations of the game, to pin down when two states
 * count as the same. SomeState gives the common starting point, and the tests alter copies of it.
 * A key that misses a difference or blurs the border between two fields makes an inequality check
 * fail.
 */
#include "host/explore/StateKey.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

game_probe::Observation SomeState() {
    game_probe::Observation seen;
    seen.scene = "E1_R3";
    seen.record = R"({"RoomNumber":3})";
    seen.usingSlot = "E1R6Hose";
    seen.shownUi = "InventoryButton;SettingsButton;";
    seen.countdown = "off";
    seen.saveFile = "none";
    return seen;
}

// The name is printed when a check fails, so the message tells which row is at fault.
struct FieldChange {
    const char* field;
    std::function<void(game_probe::Observation&)> change;
};

} // namespace

TEST(StateKey, EqualObservationsGiveEqualKeys) {
    EXPECT_EQ(StateKey(SomeState()), StateKey(SomeState()));
}

// A field the key ignored would merge states with different futures.
TEST(StateKey, EveryFieldThatDecidesTheFutureChangesTheKey) {
    const FieldChange changes[] = {
        {"scene",
         [](auto& s) {
             s.scene = "E1_R4";
         }},
        {"record",
         [](auto& s) {
             s.record = R"({"RoomNumber":4})";
         }},
        {"using slot",
         [](auto& s) {
             s.usingSlot = "";
         }},
        {"shown ui",
         [](auto& s) {
             s.shownUi = "SettingsButton;";
         }},
        {"input lock",
         [](auto& s) {
             // SomeState leaves this flag and paused at their defaults, so both rows need those
             // defaults to be false.
             s.inputLocked = true;
         }},
        {"pause",
         [](auto& s) {
             s.paused = true;
         }},
        {"countdown",
         [](auto& s) {
             s.countdown = "running 4";
         }},
        {"save file",
         [](auto& s) {
             s.saveFile = R"({"RoomNumber":2})";
         }},
    };
    const std::string key = StateKey(SomeState());
    for (const FieldChange& change : changes) {
        // A fresh observation for each row keeps changes from piling up, so a difference comes
        // from that row's field alone.
        game_probe::Observation changed = SomeState();
        change.change(changed);
        EXPECT_NE(StateKey(changed), key) << change.field;
    }
}

// Moving text from one field to the next must not give the same key.
TEST(StateKey, FieldsCannotRunTogether) {
    game_probe::Observation a = SomeState();
    game_probe::Observation b = SomeState();
    // Joined without a border, both pairs read "E1_R3xy": "E1_R3x" + "y" and "E1_R3" + "xy".
    a.scene = "E1_R3x";
    a.record = "y";
    b.scene = "E1_R3";
    b.record = "xy";
    EXPECT_NE(StateKey(a), StateKey(b));
}
