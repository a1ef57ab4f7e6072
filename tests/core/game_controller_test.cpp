/*
 * Tests GameController through a running world: stored settings, room loading, entry values, the
 * visibility of the in-game buttons and the saved room records. The tests of rooms and buttons run
 * one frame first, because that frame loads the splash screen and hides the buttons. Loading has
 * two steps: LoadRoom or UseDoor sets the room number and a pending scene at once, and the next
 * frame makes that scene active. Where preferences must exist before the controller does, a test
 * starts from a TestWorld and loads PersistentScene itself.
 */
#include "base/GameGlobalProperties.h"
#include "base/GlobalProperties.h"
#include "content/episode1/GlobalAcidMachineTimer.h"
#include "content/episode1/scenes/Episode1Scenes.h"
#include "core/Persistent.h"
#include "inventory/InventoryButton.h"
#include "inventory/InventoryManager.h"
#include "inventory/ItemSlot.h"
#include "platform/postfx.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "support/GameWorld.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <limits>
#include <optional>

using Direction = GlobalProperties::Direction;
using platform::Vec3;

namespace {
// Buttons are hidden by a zero scale, so visibility is read from the scale. A missing object gives
// -1 on each axis, which matches neither the hidden nor a shown scale and so fails the comparison.
Vec3 ScaleOf(const char* name) {
    platform::GameObject* object = platform::Scenes().Find(name);
    return object != nullptr ? object->transform().localScale : Vec3{-1, -1, -1};
}

// Records, when created, the entry values the room sees.
class EntryProbe : public platform::Component {
public:
    // Static, so the test can read what was seen without holding a pointer to a component that
    // belongs to the scene. The values last until the next probe is created.
    static inline std::optional<Vec3> seenPosition;
    static inline Direction seenDirection = Direction::Left;
    // Takes the values at the moment the room is built, which is when the room's own components
    // would first be able to read them.
    void OnCreated() override {
        seenPosition = GlobalProperties::EntryRoomPosition();
        seenDirection = GlobalProperties::EntryDirection();
    }
};
} // namespace

TEST(GameController, WritesPreferenceDefaultsAndPlatformSettingsWhenCreated) {
    GameWorld world;
    platform::PreferenceStore& prefs = world.engine->prefs();
    EXPECT_FLOAT_EQ(prefs.GetFloat("settings_SFX"), 60);
    EXPECT_FLOAT_EQ(prefs.GetFloat("settings_Music"), 60);
    EXPECT_FLOAT_EQ(prefs.GetFloat("settings_Brightness"), 0.5f);
    EXPECT_EQ(world.engine->application().targetFrameRate, 60);
    EXPECT_EQ(world.engine->application().sleepTimeout, platform::Application::kNeverSleep);

    world.Frames(1);
    // A second store reads the file itself, which shows that the defaults were written to disk
    // within one frame and not just held in memory.
    platform::PreferenceStore reread(world.dataDir / "prefs.json");
    EXPECT_FLOAT_EQ(reread.GetFloat("settings_SFX"), 60);
    EXPECT_FLOAT_EQ(reread.GetFloat("settings_Brightness"), 0.5f);
}

TEST(GameController, KeepsStoredPreferencesAndShowsThemInTheSliders) {
    TestWorld plain;
    // The preferences have to be set before PersistentScene is loaded, because the controller
    // handles stored settings when it is created.
    plain.engine->prefs().SetFloat("settings_Music", 20);
    plain.engine->prefs().SetFloat("settings_Brightness", 0.8f);
    RegisterEpisode1Scenes(plain.engine->scenes(), plain.engine->layers());
    plain.engine->scenes().LoadSceneNow("PersistentScene");
    plain.Frames(1);
    auto slider = [](const char* name) {
        platform::GameObject* settings = platform::Scenes().Find("GameController");
        return settings->transform()
            .FindDeep(name)
            ->gameObject()
            .GetComponent<platform::UISlider>()
            ->value();
    };
    EXPECT_FLOAT_EQ(plain.engine->prefs().GetFloat("settings_Music"), 20);
    EXPECT_FLOAT_EQ(slider("MusicSlider"), 20);
    EXPECT_FLOAT_EQ(slider("MusicSlider_FA"), 20);
    // No SFX value was stored above, so both of its sliders show the default of 60.
    EXPECT_FLOAT_EQ(slider("FXSlider"), 60);
    EXPECT_FLOAT_EQ(slider("FXSlider_FA"), 60);
    EXPECT_FLOAT_EQ(slider("BrightnessSlider"), 0.8f);
    EXPECT_FLOAT_EQ(slider("BrightnessSlider_FA"), 0.8f);
}

TEST(GameController, BringsStoredSettingsOutsideTheSlidersRangeIntoItWithOneLogLineEach) {
    // Finite values and infinities go to the nearest end of the range, 0 to 100 for the volumes
    // and 0 to 1 for brightness: -1 becomes 0, 1e9 becomes 100 and a brightness of 3 becomes 1.
    // NaN has no nearest end, so it falls back to the default of 0.5.
    const struct {
        const char* key;
        float stored;
        float kept;
    } cases[] = {
        {"settings_SFX", -1, 0},
        {"settings_Music", 1e9f, 100},
        {"settings_SFX", -1e30f, 0},
        {"settings_Brightness", 3, 1},
        {"settings_Brightness", std::numeric_limits<float>::quiet_NaN(), 0.5f},
        {"settings_Music", -std::numeric_limits<float>::infinity(), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
        TestWorld plain;
        plain.engine->prefs().SetFloat(c.key, c.stored);
        RegisterEpisode1Scenes(plain.engine->scenes(), plain.engine->layers());
        plain.engine->scenes().LoadSceneNow("PersistentScene");
        plain.Frames(1);
        EXPECT_FLOAT_EQ(plain.engine->prefs().GetFloat(c.key), c.kept);
        // Counts the settings lines of the whole log. One bad value must give one line although
        // two sliders show each setting, and the settings left at their defaults must add none.
        const auto lines = std::count_if(plain.log.begin(), plain.log.end(),
                                         [](auto& line) { return line.starts_with("settings: "); });
        EXPECT_EQ(lines, 1);
        EXPECT_TRUE(plain.Logged(std::string("settings: ") + c.key + " was ")) << plain.log.size();
        // The corrected value must also replace the bad one on disk, or the next start would have
        // to correct it again.
        platform::PreferenceStore reread(plain.dataDir / "prefs.json");
        EXPECT_FLOAT_EQ(reread.GetFloat(c.key), c.kept);
    }
}

TEST(GameController, FirstFrameHidesTheInGameButtonsAndLoadsTheSplashScreen) {
    GameWorld world;
    world.Frames(1);
    EXPECT_EQ(world.engine->scenes().activeScene()->name(), "E1_SplashScreen");
    EXPECT_EQ(ScaleOf("InventoryButton"), Vec3::Zero());
    EXPECT_EQ(ScaleOf("InventoryButtonBackground"), Vec3::Zero());
    EXPECT_EQ(ScaleOf("UsingSlot"), Vec3::Zero());
    EXPECT_EQ(ScaleOf("PuzzleHelpButton"), Vec3::Zero());
    EXPECT_EQ(platform::Scenes().Find("SubtitleContainer"), nullptr);
    EXPECT_FALSE(GlobalProperties::Inventory()->IsWindowOpen());
    // Ending a cut scene is what brings the buttons back, even though none was started here. The
    // help button returns at 0.7, not at full size.
    world.controller().EndCutScene();
    EXPECT_EQ(ScaleOf("InventoryButton"), Vec3::One());
    EXPECT_EQ(ScaleOf("UsingSlot"), Vec3::One());
    EXPECT_EQ(ScaleOf("PuzzleHelpButton"), (Vec3{0.7f, 0.7f, 0.7f}));
}

TEST(GameController, LoadRoomNamesTheSceneFromEpisodeAndRoom) {
    GameWorld world;
    world.Frames(1);
    // Gives the name E1_R3 a scene to build, so the pending load can be carried out in the next
    // frame.
    world.engine->scenes().Register("E1_R3", BuildTestRoom);
    world.controller().LoadRoom(1, 3);
    EXPECT_EQ(GlobalProperties::CurrentRoomNumber(), 3);
    EXPECT_EQ(world.engine->scenes().pendingLoad(), "E1_R3");
    world.Frames(1);
    EXPECT_EQ(world.engine->scenes().activeScene()->name(), "E1_R3");
    // Room 0 is the exception to the naming: it leads to E1_SplashScreen and not to E1_R0.
    world.controller().LoadRoom(1, 0);
    EXPECT_EQ(world.engine->scenes().pendingLoad(), "E1_SplashScreen");
    EXPECT_EQ(GlobalProperties::CurrentRoomNumber(), 0);
    EXPECT_EQ(ScaleOf("SettingsButtonContainer"), (Vec3{0.7f, 0.7f, 0.7f}));
}

TEST(GameController, EntryValuesSetAfterLoadRoomReachTheNewRoom) {
    GameWorld world;
    world.Frames(1);
    world.engine->scenes().Register("E1_R2", [](platform::Scene& scene) {
        scene.CreateObject("probe").AddComponent<EntryProbe>();
    });
    // The position is given in two dimensions and stored with a z of 0. The probe is built only in
    // the next frame, so it sees the values although the same call also requests the load.
    world.controller().LoadRoom(1, 2, platform::Vec2{7.05f, -1.3f}, Direction::Right);
    world.Frames(1);
    EXPECT_EQ(EntryProbe::seenPosition, (Vec3{7.05f, -1.3f, 0}));
    EXPECT_EQ(EntryProbe::seenDirection, Direction::Right);

    // Without entry arguments LoadRoom leaves the earlier entry values standing, so the room gets
    // the same position and direction again.
    world.controller().LoadRoom(1, 2);
    world.Frames(1);
    EXPECT_EQ(EntryProbe::seenPosition, (Vec3{7.05f, -1.3f, 0}));
    EXPECT_EQ(EntryProbe::seenDirection, Direction::Right);
}

TEST(GameController, UseDoorSetsEveryEntryValueAndLoadsTheRoom) {
    GameWorld world;
    world.Frames(1);
    world.engine->scenes().Register("E1_R4", BuildTestRoom);
    world.controller().UseDoor(4, {1, 2, 0}, "Node (1)", "Node (2)", Direction::Both, "Path (1)");
    // No frame is run after UseDoor: the entry values, the room number and the pending scene must
    // all be in place when the call returns.
    EXPECT_EQ(GlobalProperties::EntryRoomPosition(), (Vec3{1, 2, 0}));
    EXPECT_EQ(GlobalProperties::EntryOriginNode(), "Node (1)");
    EXPECT_EQ(GlobalProperties::EntryDestinationNode(), "Node (2)");
    EXPECT_EQ(GlobalProperties::EntryDirection(), Direction::Both);
    EXPECT_EQ(GlobalProperties::EntryPathName(), "Path (1)");
    EXPECT_EQ(GlobalProperties::CurrentRoomNumber(), 4);
    EXPECT_EQ(world.engine->scenes().pendingLoad(), "E1_R4");
}

TEST(GameController, CutScenesHideTheButtonsAndTheCountdown) {
    GameWorld world;
    world.Frames(1);
    auto* timer =
        world.controller().gameObject().GetComponentInChildren<GlobalAcidMachineTimer>(true);
    ASSERT_NE(timer, nullptr);
    world.controller().EndCutScene();
    // Switched on by hand so that the following call has something to hide.
    timer->visible = true;
    world.controller().StartCutScene();
    EXPECT_FALSE(timer->visible);
    EXPECT_EQ(ScaleOf("InventoryButton"), Vec3::Zero());
    EXPECT_EQ(ScaleOf("UsingSlot"), Vec3::Zero());
    EXPECT_EQ(ScaleOf("PuzzleHelpButton"), Vec3::Zero());
    // EndCutScene must leave a visible countdown alone. This does not show that it would turn a
    // hidden one back on.
    timer->visible = true;
    world.controller().EndCutScene();
    EXPECT_TRUE(timer->visible);
}

TEST(GameController, SetGlobalUIFollowsTheBackpackStateOfRoomOne) {
    GameWorld world;
    world.Frames(1);
    GameController& controller = world.controller();
    // There is no record for R1 yet, which must count the same as not having the backpack: hidden
    // buttons and no pickup.
    controller.SetGlobalUI();
    EXPECT_EQ(ScaleOf("InventoryButton"), Vec3::Zero());
    EXPECT_FALSE(GlobalProperties::AllowPickup());

    RoomSetting room1{"R1", {}};
    for (int id = 1; id <= 5; ++id) {
        // Of the states 1 to 5 only number 3 is set, so it alone has to unlock the buttons and
        // pickup.
        room1.States().push_back(std::make_shared<RoomState>(RoomState{id, id == 3, {}}));
    }
    controller.SaveRoomSetting(room1);
    controller.SetGlobalUI();
    EXPECT_TRUE(GlobalProperties::AllowPickup());
    EXPECT_EQ(ScaleOf("InventoryButton"), Vec3::One());
    EXPECT_EQ(ScaleOf("UsingSlot"), Vec3::One());
}

TEST(GameController, ResetGameSettingsLeavesOnlyTheGlobalRecord) {
    GameWorld world;
    world.Frames(1);
    GameController& controller = world.controller();
    controller.SaveRoomSetting({"R3", {std::make_shared<RoomState>(RoomState{1, true, {}})}});
    // The global record is changed too, so the reset has to restore it as well as drop R3.
    controller.FindRoomSetting("*")->States()[0]->IsChanged = true;
    controller.ResetGameSettings();
    ASSERT_EQ(controller.RoomSettings().size(), 1u);
    const RoomSetting& global = *controller.RoomSettings()[0];
    EXPECT_EQ(global.RoomName, "*");
    ASSERT_EQ(global.States().size(), 9u);
    for (int id = 1; id <= 9; ++id) {
        // Ids start at 1 and follow the order of the list, so state 1 sits at index 0 and state 9
        // at index 8.
        EXPECT_EQ(global.States()[id - 1]->Id, id);
        EXPECT_FALSE(global.States()[id - 1]->IsChanged);
    }
    // The values are typed, so the integers are spelled as std::int32_t to pick the matching
    // alternative, and both type and order count in the comparison.
    EXPECT_EQ(global.FindState(4)->Values(),
              (std::vector<RoomStateValue>{false, std::int32_t{5}, std::int32_t{0}}));
}

TEST(GameController, SavingARecordTwiceKeepsOneAtTheEndSharingItsStates) {
    GameWorld world;
    GameController& controller = world.controller();
    RoomSetting live{"R3", {std::make_shared<RoomState>(RoomState{1, false, {}})}};
    controller.SaveRoomSetting(live);
    controller.SaveRoomSetting({"R4", {}});
    controller.SaveRoomSetting(live);
    // Three records: the global one, R4 and R3. The second save of R3 moved it behind R4 and added
    // no copy.
    ASSERT_EQ(controller.RoomSettings().size(), 3u);
    EXPECT_EQ(controller.RoomSettings().back()->RoomName, "R3");
    // The saved record holds shared pointers to the same states, so a change made through the live
    // record shows in the saved one without another save.
    live.States()[0]->IsChanged = true;
    EXPECT_TRUE(controller.FindRoomSetting("R3")->FindState(1)->IsChanged);
    // Room names are matched with regard to case.
    EXPECT_EQ(controller.FindRoomSetting("r3"), nullptr);
}

TEST(GameController, SplashScreenShowsTheStoredBrightness) {
    GameWorld world;
    world.Frames(3);
    const platform::Camera* camera = platform::Camera::main();
    ASSERT_NE(camera, nullptr);
    const auto* stack = camera->gameObject().GetComponent<platform::PostProcessStack>();
    ASSERT_NE(stack, nullptr);
    const auto grading = stack->AppliedColorGrading();
    ASSERT_TRUE(grading);
    // This is the exposure that belongs to the default brightness of 0.5, as no other value was
    // stored.
    EXPECT_FLOAT_EQ(grading->postExposure, 1.5f);
}

TEST(Persistent, ResetGlobalSettingsLeavesAnExistingGlobalRecordAlone) {
    GameWorld world;
    GameController& controller = world.controller();
    auto global = controller.FindRoomSetting("*");
    ASSERT_TRUE(global);
    // Index 4 is state 5. The mark would be lost if the record were rebuilt.
    global->States()[4]->IsChanged = true;
    controller.gameObject().GetComponent<Persistent>()->ResetGlobalSettings();
    // Compares pointers, so an equal but newly made record would fail.
    EXPECT_EQ(controller.FindRoomSetting("*"), global);
    EXPECT_TRUE(controller.FindRoomSetting("*")->FindState(5)->IsChanged);
    EXPECT_EQ(controller.RoomSettings().size(), 1u);
}
