/*
 * Tests how GameGlobalProperties::UpdateHelp picks the puzzle hint from the saved room records and
 * the current room number. A test describes the progress in a Records value, Record() turns that
 * into saved rooms on the controller, and the room number is set before UpdateHelp writes the
 * English and Persian texts. Both inputs have to be in place before that call. Further tests cover
 * the shaping of Persian text, the hand that goes with the knife hint and the announcement of a
 * newly chosen hint.
 */
#include "base/GameGlobalProperties.h"
#include "base/GlobalProperties.h"
#include "core/GameController.h"
#include "platform/animation.h"
#include "platform/text.h"
#include "support/GameWorld.h"
#include "support/SaveFiles.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {
constexpr const char* kKnife = "You can release yourself with that knife.";
constexpr const char* kBlood = "Maybe you can find out the password from blood stains.";
constexpr const char* kUv = "Maybe the UV light will help us find out the password.";
constexpr const char* kSafe = "We should open the safe.";
constexpr const char* kNone = "...";
// Put in place before an update; finding it afterwards means that no rule chose a hint and the old
// one was kept.
constexpr const char* kEarlier = "an earlier hint";

// What the records say: which states are set, and whether rooms 1 and 7 have a record at all.
struct Records {
    // The defaults describe the start of the game: both rooms have a record, but nothing in them
    // is done.
    bool room1 = true;
    bool ropeDone = false;
    bool doorSolved = false;
    bool keypadSeen = false;
    bool room7 = true;
    bool safeOpen = false;
    bool gateOpen = false;
    bool blackLight = false;
};

struct HintCase {
    const char* name;
    int room;
    Records records;
    const char* hint;
};

void Record(GameController& controller, const Records& r) {
    // Drops the rooms of the previous case, so cases cannot affect each other. The global record
    // survives the reset with its states cleared, which is why state 9 can be set on it directly.
    controller.ResetGameSettings();
    if (r.keypadSeen) {
        controller.FindRoomSetting("*")->FindState(9)->IsChanged = true;
    }
    std::vector<int> room1;
    if (r.ropeDone) {
        room1.push_back(4);
    }
    if (r.doorSolved) {
        room1.push_back(5);
    }
    // Without a room 1 record, ropeDone and doorSolved have no effect, because their states 4 and
    // 5 are stored only there.
    if (r.room1) {
        controller.SaveRoomSetting(save_files::Room("R1", 5, room1));
    }
    if (r.room7) {
        controller.SaveRoomSetting(
            save_files::Room("R7", 3, r.safeOpen ? std::vector{1} : std::vector<int>{}));
    }
    // R5 is saved in either case, with state 6 set for an open gate, whereas R8 gets a record only
    // with the black light.
    controller.SaveRoomSetting(
        save_files::Room("R5", 8, r.gateOpen ? std::vector{6} : std::vector<int>{}));
    if (r.blackLight) {
        controller.SaveRoomSetting(save_files::Room("R8", 4, {3}));
    }
}

// Works on a copy, so the Records value passed in stays usable for further cases.
Records RopeDone(Records r) {
    r.ropeDone = true;
    return r;
}
} // namespace

TEST(PuzzleHints, TheFirstRuleThatAppliesChoosesTheHint) {
    GameWorld world;
    world.Frames(1);
    const Records start;
    Records keypadSeen = RopeDone(start);
    keypadSeen.keypadSeen = true;
    Records doorSolved = keypadSeen;
    doorSolved.doorSolved = true;
    Records light = RopeDone(start);
    light.blackLight = true;
    Records lightNoSafeRecord = light;
    lightNoSafeRecord.room7 = false;
    Records safeOpen = RopeDone(start);
    safeOpen.safeOpen = true;
    Records safeOpenRopeNot = start;
    safeOpenRopeNot.safeOpen = true;
    Records noRoom1 = start;
    noRoom1.room1 = false;
    Records gateOpen = RopeDone(start);
    gateOpen.gateOpen = true;

    // The rows pin which rule wins. In room 7 with the safe closed, the black light gives the UV
    // hint ahead of the safe hint. In room 1 an uncut rope gives the knife hint even with the safe
    // or gate open, and a missing room 1 record counts as uncut. With the safe closed and the gate
    // open, room 7 keeps the earlier hint, which is not the same as getting the placeholder.
    const HintCase cases[] = {
        {"rope not cut", 1, start, kKnife},
        {"no record of room 1 yet", 1, noRoom1, kKnife},
        {"rope cut, no keypad seen", 1, RopeDone(start), kNone},
        {"rope cut, a keypad seen", 1, keypadSeen, kBlood},
        {"door solved", 1, doorSolved, kNone},
        {"safe and gate closed, no black light, room 7", 7, RopeDone(start), kSafe},
        {"the same in room 8", 8, RopeDone(start), kNone},
        {"black light, room 7", 7, light, kUv},
        {"black light, room 8", 8, light, kUv},
        {"black light, no record of room 7", 8, lightNoSafeRecord, kNone},
        {"safe open", 7, safeOpen, kNone},
        {"safe open, room 1, rope not cut", 1, safeOpenRopeNot, kKnife},
        {"safe closed, gate open", 7, gateOpen, kEarlier},
        {"safe closed, gate open, room 1, rope not cut", 1,
         [] {
             Records r;
             r.gateOpen = true;
             return r;
         }(),
         kKnife},
    };
    for (const HintCase& c : cases) {
        Record(world.controller(), c.records);
        GlobalProperties::SetCurrentRoomNumber(c.room);
        // Set anew on each pass, or a hint left by the previous case could pass for one that was
        // kept.
        GameGlobalProperties::currentPuzzleHint_EN = kEarlier;
        GameGlobalProperties::currentPuzzleHint_FA = kEarlier;
        GameGlobalProperties::UpdateHelp();
        EXPECT_EQ(GameGlobalProperties::currentPuzzleHint_EN, c.hint) << c.name;
    }
}

TEST(PuzzleHints, PersianHintsAreShapedButThePlaceholderIsNot) {
    GameWorld world;
    world.Frames(1);
    Records keypadSeen = RopeDone({});
    keypadSeen.keypadSeen = true;
    const struct {
        int room;
        Records records;
        const char* persian;
    } cases[] = {{1, keypadSeen, "شاید از روی لکه های خون بتونی رمز رو حدس بزنی. "},
                 {7, RopeDone({}), "باید گاوصندوق رو باز کنیم."},
                 {3, RopeDone({}), nullptr}};
    for (const auto& c : cases) {
        Record(world.controller(), c.records);
        GlobalProperties::SetCurrentRoomNumber(c.room);
        GameGlobalProperties::UpdateHelp();
        // A null persian marks the case that expects the placeholder, which must come through
        // unshaped. Room 3 has no hint of its own and serves for that.
        EXPECT_EQ(GameGlobalProperties::currentPuzzleHint_FA,
                  c.persian != nullptr ? platform::ShapeRtl(c.persian) : kNone);
    }
}

TEST(PuzzleHints, TheKnifeHintPointsTheHandAtTheRope) {
    GameWorld world;
    world.Frames(1);
    platform::Animator* hand = nullptr;
    // The builder runs only when the room is entered, so hand stays null until then. It is
    // captured by reference so that the builder can fill it in.
    world.engine->scenes().Register("RopeRoom", [&hand](platform::Scene& scene) {
        BuildTestRoom(scene);
        platform::GameObject& container = scene.CreateObject("TapIconContainer");
        hand = &scene.CreateObject("Hand", &container).AddComponent<platform::Animator>();
        auto controller = std::make_shared<platform::AnimatorController>();
        controller->AddTrigger("Show");
        hand->SetController(controller);
    });
    world.EnterRoom("RopeRoom");
    // No room 1 record has been saved in this test, which is enough for the knife hint.
    GlobalProperties::SetCurrentRoomNumber(1);
    GameGlobalProperties::UpdateHelp();
    EXPECT_TRUE(hand->IsTriggerSet("Show"));
}

TEST(PuzzleHints, EachChosenHintIsAnnouncedAndAKeptOneIsNot) {
    GameWorld world;
    world.Frames(1);
    std::vector<std::string> announced;
    auto listening = GameGlobalProperties::HintChosen().Subscribe(
        [&announced](const std::string& english, const std::string&) {
            announced.push_back(english);
        });
    Records gateOpen = RopeDone({});
    gateOpen.gateOpen = true;
    // The first pass chooses the safe hint. In the second the open gate keeps that hint, so the
    // list must still hold one entry.
    for (const Records& records : {RopeDone({}), gateOpen}) {
        Record(world.controller(), records);
        GlobalProperties::SetCurrentRoomNumber(7);
        GameGlobalProperties::UpdateHelp();
    }
    EXPECT_EQ(announced, (std::vector<std::string>{kSafe}));
}
