/*
 * Tests what the player character shows and how it ends a game. The fixture puts a skeleton and a
 * Player on the character of the interaction room and records subtitles and stopped sounds through
 * subscriptions. Inventory tests tap fixed screen points of the UI and read the result from the
 * skeleton's slots. Game-over tests call GameOver, run the clock to just before or after the 4
 * second wait, and check that input stays locked and that neither a door nor a sensor changes the
 * room meanwhile.
 */
#include "base/GlobalProperties.h"
#include "content/episode1/scenes/PlayerSkeleton.h"
#include "core/GameController.h"
#include "inventory/InventoryButton.h"
#include "inventory/InventoryManager.h"
#include "inventory/ItemSlot.h"
#include "navigation/NavLoadRoomSensor.h"
#include "navigation/Player.h"
#include "platform/audio.h"
#include "platform/physics2d.h"
#include "platform/skeleton.h"
#include "platform/text.h"
#include "presentation/AudioManager.h"
#include "support/InteractionRooms.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using platform::Vec2;

namespace {

// Screen centres of the persistent UI (1920 x 1080).
const Vec2 kInventoryButton{1820, 980};
const Vec2 kUsingSlot{1820, 800};
// Three tiles to a row, with y falling by 250 per row: index 4 is column 1 of row 1, so x is 640 +
// 320 = 960 and y is 770 - 250 = 520.
Vec2 TileCentre(int index) {
    return {640.0f + static_cast<float>(index % 3) * 320,
            770.0f - static_cast<float>(index / 3) * 250};
}

// The interaction room, its character dressed with the skeleton and a Player.
struct PlayerTest : ::testing::Test {
    InteractionWorld world;
    std::vector<std::string> lines;
    std::vector<std::string> stoppedSounds;
    // Declared last and so destroyed first, before the world and the vectors that the handlers
    // write to.
    std::vector<platform::Subscription> logs;

    void SetUp() override {
        // An empty scene is enough, because the tests look only at the name of the active scene
        // after the wait.
        world.engine->scenes().Register("E1_GameOver", [](platform::Scene&) {});
        platform::GameObject& character = world.agent().gameObject();
        AddPlayerSkeleton(character);
        character.AddComponent<Player>();
        logs.push_back(world.controller().SubtitleShown.Subscribe(
            [this](const GameController::Dialog&, const std::string& shown) {
                lines.push_back(shown);
            }));
        logs.push_back(world.engine->audio().stopped.Subscribe(
            [this](const platform::AudioSource&, const platform::AudioClip& clip) {
                stoppedSounds.push_back(clip.name);
            }));
        GlobalProperties::InventoryButton()->Show();
        GlobalProperties::UsingSlot()->Show();
        world.Frames(1);
    }

    Player& player() const { return *world.agent().gameObject().GetComponent<Player>(); }
    // Reads the attachment of the left hand's slot; an empty hand reads as HandLeft, the same as
    // the slot's name.
    std::string hand() const {
        return world.agent()
            .gameObject()
            .GetComponent<platform::SkeletonAnimation>()
            ->FindSlot("HandLeft")
            ->attachment;
    }
    std::string scene() const { return world.engine->scenes().activeScene()->name(); }
    // Holds the items, in this order, in the inventory's first tiles.
    void Hold(std::initializer_list<const char*> serials) {
        for (const char* serial : serials) {
            GlobalProperties::Inventory()->AddItem(serial);
        }
    }
    // Opens the inventory and chooses the item of the tile.
    void Choose(int tile) {
        world.Tap(kInventoryButton);
        world.Frames(2);
        world.Tap(TileCentre(tile));
        world.Frames(2);
    }
};

} // namespace

TEST_F(PlayerTest, TheBlackLightInUseShowsInTheHandAndTheCrowbarLeavesItEmpty) {
    Hold({"E1R8BlackLight", "E1R1Crowbar"});
    Choose(0);
    EXPECT_EQ(hand(), "backhanduvlight");
    EXPECT_TRUE(player().hasBlackLight);
    Choose(1);
    EXPECT_EQ(hand(), "HandLeft");
}

TEST_F(PlayerTest, TappingTheUsingSlotEmptiesTheHandAtOnce) {
    Hold({"E1R8BlackLight"});
    Choose(0);
    ASSERT_EQ(hand(), "backhanduvlight");
    // Pressed and held, so the hand has to empty on the press and not on the release.
    world.Press(kUsingSlot);
    world.Frames(1);
    EXPECT_EQ(hand(), "HandLeft");
    EXPECT_FALSE(player().hasBlackLight);
    world.Release();
}

TEST_F(PlayerTest, BackPackSlotsAreShownAndHiddenByTheirAlphaKeepingTheirColour) {
    auto& skeleton = *world.agent().gameObject().GetComponent<platform::SkeletonAnimation>();
    skeleton.SetColor("BackPackBandLeft", {0.2f, 0.4f, 0.6f, 1});
    player().ShowBackPack(false);
    for (const char* slot : {"BackPack", "BackPackBandLeft", "BackPackBandRight"}) {
        EXPECT_EQ(skeleton.FindSlot(slot)->color.a, 0) << slot;
    }
    // Showing the slots again brings back only the alpha, so the tint set above must return
    // unchanged.
    player().ShowBackPack(true);
    EXPECT_EQ(skeleton.FindSlot("BackPackBandLeft")->color, (platform::Color{0.2f, 0.4f, 0.6f, 1}));
}

TEST_F(PlayerTest, GameOverCriesOutLocksInputAndLoadsTheGameOverSceneFourSecondsLater) {
    world.controller().Language = "EN";
    world.TapAt(6, InteractionWorld::kFloorY);
    world.Frames(10);
    player().GameOver();
    EXPECT_FALSE(world.agent().canMove);
    EXPECT_TRUE(world.locked());
    // Stops at 3.9 s with the room still in place; the 0.2 s further down crosses the 4 s mark.
    world.RunSeconds(Player::kGameOverSeconds - 0.1);
    EXPECT_EQ(lines, (std::vector<std::string>{"Nooooooo!!!"}));
    EXPECT_EQ(scene(), "E1_R98");
    world.RunSeconds(0.2);
    EXPECT_EQ(scene(), "E1_GameOver");
    EXPECT_TRUE(world.locked());
}

TEST_F(PlayerTest, GameOverSpeaksPersianWhenThePlayerReadsPersian) {
    world.controller().Language = "FA";
    player().GameOver();
    world.Frames(2);
    // Fatal on failure, because the next line indexes the first entry.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], platform::ShapeRtl("نه!!!!!"));
}

TEST_F(PlayerTest, ASecondGameOverDuringTheFirstIsIgnored) {
    player().GameOver();
    world.RunSeconds(2);
    player().GameOver();
    // Ends 4.1 s after the first call. Had the second call restarted the wait, the scene would
    // change only at 6 s.
    world.RunSeconds(Player::kGameOverSeconds - 2 + 0.1);
    EXPECT_EQ(scene(), "E1_GameOver");
    EXPECT_EQ(lines.size(), 1u);
}

TEST_F(PlayerTest, ADoorReachedDuringTheGameOverChangesNoRoom) {
    world.TapAt(8, InteractionWorld::kFloorY);
    // Runs until the door is about to act, the moment after which a room change would otherwise
    // follow.
    ASSERT_TRUE(world.RunUntil([this] { return world.door().BeforeInteractionComplete; }));
    player().GameOver();
    world.RunSeconds(1);
    EXPECT_EQ(scene(), "E1_R98");
    EXPECT_TRUE(world.locked());
    world.RunSeconds(Player::kGameOverSeconds - 1 + 0.1);
    EXPECT_EQ(scene(), "E1_GameOver");
}

TEST_F(PlayerTest, ARoomSensorDuringTheGameOverChangesNoRoom) {
    platform::GameObject& passage = world.engine->scenes().activeScene()->CreateObject("Passage");
    passage.transform().localPosition = {-3, -2, 0};
    auto& area = passage.AddComponent<platform::BoxCollider2D>();
    area.size = {1, 1};
    area.isTrigger = true;
    passage.AddComponent<NavLoadRoomSensor>().roomNumber = 99;
    player().GameOver();
    world.Frames(1);
    // Something carries the character into the passage while the game over waits.
    world.agent().transform().SetPosition({-3, -2, 0});
    world.RunSeconds(0.5);
    EXPECT_EQ(scene(), "E1_R98");
    world.RunSeconds(Player::kGameOverSeconds);
    EXPECT_EQ(scene(), "E1_GameOver");
}

TEST_F(PlayerTest, GameOverEndsTheMusic) {
    auto* audio = GlobalProperties::AudioManager();
    audio->Play("Music_Background", false);
    world.Frames(1);
    player().GameOver();
    world.RunSeconds(Player::kGameOverSeconds + 0.1);
    EXPECT_NE(std::find(stoppedSounds.begin(), stoppedSounds.end(), "Music_Background"),
              stoppedSounds.end());
}

TEST_F(PlayerTest, RoomsChangeAgainOnceTheRoomOfAGameOverIsGone) {
    player().GameOver();
    world.Frames(1);
    // Goes straight to the scene manager, since room changes through the controller are held back
    // during a game over.
    world.engine->scenes().LoadScene("E1_R99");
    world.Frames(1);
    // Episode 1 and room 98 give the scene name E1_R98. The hold on room changes ended with the
    // room in which the game over began.
    world.controller().LoadRoom(1, 98);
    world.Frames(1);
    EXPECT_EQ(scene(), "E1_R98");
}
