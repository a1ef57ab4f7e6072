/*
 * Checks three kinds of interaction in one shared room: a door that resists the crowbar, a drawing
 * revealed by a black light and an action repeated while the character overlaps its object. The
 * world's constructor adds all three to the base room, and each test then taps, lets the character
 * walk and compares recorded events, counters or colour. Items are put straight into the using
 * slot, so the inventory window plays no part.
 */
#include "base/GlobalProperties.h"
#include "interaction/BlackLightAction.h"
#include "interaction/KeypadButton.h"
#include "interaction/SimpleInteraction.h"
#include "interaction/UseCrowbarOnDoor.h"
#include "inventory/InventoryManager.h"
#include "inventory/UsingSlot.h"
#include "platform/physics2d.h"
#include "platform/render.h"
#include "support/InteractionRooms.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Room 98 with a crowbar door at the crate's place, a black-light drawing at (-3, -1) and a
// simple interaction with a trigger area at (0, -2).
struct KindsWorld : InteractionWorld {
    KindsWorld() {
        platform::Scene& room = *engine->scenes().activeScene();
        platform::GameObject& crate = *platform::Scenes().Find("Crate");
        UseItem& plain = *crate.GetComponent<UseItem>();
        // The crate's plain UseItem is switched off so that the crowbar component alone answers
        // for the crate; its position marker is still borrowed below.
        plain.IsEnabled = false;
        auto& crowbar = crate.AddComponent<UseCrowbarOnDoor>();
        crowbar.IsEnabled = true;
        crowbar.ApprocheSide = UseItem::Side::Right;
        crowbar.distance = 0.3f;
        crowbar.positionMarker = plain.positionMarker;
        crowbar.animationName = "UseItem";
        crowbar.animationTag = "Action";
        crowbar.itemSerial = "E1R1Crowbar";
        crowbar.soundName = "FX_Bleep";

        platform::GameObject& drawing = room.CreateObject("Drawing");
        drawing.transform().localPosition = {-3, -1, 0};
        drawing.AddComponent<platform::SpriteRenderer>().color = {0.2f, 0.4f, 0.6f, 1};
        drawing.AddComponent<BlackLightAction>().agentDirection = GlobalProperties::Direction::Left;

        platform::GameObject& spot = room.CreateObject("Spot");
        spot.layer = platform::Scenes().Find("Crate")->layer;
        spot.transform().localPosition = {0, -2, 0};
        auto& area = spot.AddComponent<platform::BoxCollider2D>();
        area.size = {1, 1};
        area.isTrigger = true;
        spot.AddComponent<CountingInteraction>();
        // The drawing is built with alpha 1, yet its test expects 0 before running another frame,
        // so it must be hidden by the time this one ends.
        Frames(1);
    }

    // Overrides the protected Interact hook with a counter, so a test can measure how often the
    // base class calls it.
    struct CountingInteraction : SimpleInteraction {
        int acted = 0;

    protected:
        void Interact() override { ++acted; }
    };

    void Hold(const std::string& serial) {
        InventoryManager& inventory = *GlobalProperties::Inventory();
        // The serial goes into the inventory first, then the catalogue's entry for it goes into
        // the using slot, as a choice in the window would leave things.
        inventory.AddItem(serial);
        GlobalProperties::UsingSlotGameObject()->GetComponent<UsingSlot>()->AddItem(
            inventory.FindInCatalogue(serial));
    }
    UseCrowbarOnDoor& crowbar() const {
        return *platform::Scenes().Find("Crate")->GetComponent<UseCrowbarOnDoor>();
    }
    float drawingAlpha() const {
        return platform::Scenes()
            .Find("Drawing")
            ->GetComponent<platform::SpriteRenderer>()
            ->color.a;
    }
};

} // namespace

TEST(UseCrowbarOnDoor, CranksSpeaksAndCanBeTriedAgainUntilTheKeypadIsOpened) {
    KindsWorld world;
    std::vector<std::string> sounds;
    auto heard = world.engine->audio().started.Subscribe(
        [&sounds](const platform::AudioSource&, const platform::AudioClip& clip) {
            sounds.push_back(clip.name);
        });
    std::vector<std::string> lines;
    auto spoken = world.controller().SubtitleShown.Subscribe(
        [&lines](const GameController::Dialog& line, const std::string&) {
            lines.push_back(line.EnText);
        });
    int satisfied = 0;
    auto done = world.crowbar().Satisfied.Subscribe([&satisfied] { ++satisfied; });
    world.Hold("E1R1Crowbar");
    world.TapAt(4.5f, InteractionWorld::kFloorY);
    ASSERT_TRUE(world.RunUntil([&] { return satisfied > 0; }));
    // Two extra frames let late or repeated sounds and lines arrive, since the comparisons below
    // demand the exact lists.
    world.Frames(2);
    EXPECT_EQ(sounds, (std::vector<std::string>{"FX_Bleep", "FX_CrowbarCrank"}));
    EXPECT_EQ(lines, (std::vector<std::string>{"I can't open it with crowbar!"}));
    // Satisfied has been raised, yet the flag is down again, which is what lets the door be tried
    // once more.
    EXPECT_FALSE(world.crowbar().IsSatisfied);
}

TEST(BlackLightAction, ShowsTheDrawingOnlyWithTheLightNearbyHeadingTheRightWay) {
    KindsWorld world;
    EXPECT_EQ(world.drawingAlpha(), 0);
    world.Hold("E1R8BlackLight");
    world.TapAt(-3, InteractionWorld::kFloorY); // near, but heading right
    world.WalkUntilStanding();
    // The second gives a fade time to run; the 0.01 and 0.99 limits accept one that has not quite
    // reached its end value.
    world.RunSeconds(1);
    EXPECT_LT(world.drawingAlpha(), 0.01f);

    // This spot is 1.5 to the left of the drawing, so the walk turns the character left, the
    // agentDirection set on the drawing, while staying near enough.
    world.TapAt(-4.5f, InteractionWorld::kFloorY);
    world.WalkUntilStanding();
    world.RunSeconds(1);
    EXPECT_GT(world.drawingAlpha(), 0.99f);
    // Red keeps its built value of 0.2, so revealing the drawing must not overwrite the colour
    // with white.
    EXPECT_EQ(
        world.engine->scenes().Find("Drawing")->GetComponent<platform::SpriteRenderer>()->color.r,
        0.2f);
}

TEST(SimpleInteraction, ActsEverySecondFrameWhileTheTappedObjectIsOverlapped) {
    KindsWorld world;
    auto& simple =
        *platform::Scenes().Find("Spot")->GetComponent<KindsWorld::CountingInteraction>();
    world.TapAt(0, InteractionWorld::kFloorY);
    world.WalkUntilStanding();
    world.Frames(1);
    // Only the difference counts, because the number of calls made during the walk is not fixed.
    // Ten frames at one call every second frame give 5, whichever frame the count starts on.
    const int before = simple.acted;
    world.Frames(10);
    EXPECT_EQ(simple.acted - before, 5);
    simple.IsSatisfied = true;
    // Four frames would add 2 calls if IsSatisfied did not stop them.
    world.Frames(4);
    EXPECT_EQ(simple.acted - before, 5);
}
