/*
 * Tests what the scene loader sets up when a scene starts: the help button, the shared canvas's
 * camera and the music. The fixture registers seven scene names with one builder, so results
 * differ only by scene name, room number and the music already playing. Enter sets the room number
 * before the scene loads, so the loader finds it in place. Two tests use worlds of their own: one
 * starts the game straight from a room, the other keeps an ImmortalObject through scene changes.
 */
#include "base/GameGlobalProperties.h"
#include "base/GlobalProperties.h"
#include "content/episode1/scenes/Episode1Scenes.h"
#include "content/episode1/scenes/SceneFlowObjects.h"
#include "core/ImmortalObject.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "presentation/AudioManager.h"
#include "support/GameWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using platform::Vec3;

namespace {
void BuildRoomWithLoader(platform::Scene& scene) {
    BuildTestRoom(scene);
    AddSceneLoader(scene);
}

bool MusicPlaying(const char* name) {
    const Sound* record = GlobalProperties::AudioManager()->FindMusic(name);
    return record->source.get()->isPlaying();
}

struct SceneLoaderTest : ::testing::Test {
    GameWorld world;

    SceneLoaderTest() {
        world.Frames(1);
        for (const char* name :
             {"E1_R1", "E1_R4", "E1_R5", "E1_R9", "E1_Menu", "E1_Credits", "E1_GameOver"}) {
            world.engine->scenes().Register(name, BuildRoomWithLoader);
        }
    }
    void Enter(const std::string& scene, int room) {
        GlobalProperties::SetCurrentRoomNumber(room);
        world.EnterRoom(scene);
        world.Frames(1);
    }
};
} // namespace

TEST_F(SceneLoaderTest, ShowsTheHelpButtonInRoomsOnly) {
    // Both ends of the range 1 to 9 show the button, and 0, 10 and -1 hide it. The scene is E1_R1
    // each time, so the number alone decides.
    const struct {
        int room;
        Vec3 scale;
    } cases[] = {{0, Vec3::Zero()},
                 {1, {0.7f, 0.7f, 0.7f}},
                 {9, {0.7f, 0.7f, 0.7f}},
                 {10, Vec3::Zero()},
                 {-1, Vec3::Zero()}};
    for (const auto& c : cases) {
        Enter("E1_R1", c.room);
        EXPECT_EQ(GameGlobalProperties::PuzzleHelpButton()->transform().localScale, c.scale)
            << "room " << c.room;
    }
}

TEST_F(SceneLoaderTest, GivesTheSharedCanvasTheNewScenesCamera) {
    Enter("E1_R4", 4);
    auto* canvas = platform::Scenes().Find("Canvas")->GetComponent<platform::UICanvas>();
    // Without this check two null pointers would compare equal below and the test would pass with
    // no camera at all.
    ASSERT_NE(platform::Camera::main(), nullptr);
    EXPECT_EQ(canvas->worldCamera.get(), platform::Camera::main());
}

TEST_F(SceneLoaderTest, MusicFollowsTheRoomAlongTheWay) {
    // The order matters, as each row starts with the music the row before left playing. E1_Menu
    // comes with room number 1 and still stays silent, so a valid number alone starts nothing.
    const struct {
        const char* scene;
        int room;
        bool background;
        bool full;
    } steps[] = {
        {"E1_Menu", 1, false, false},    // the menu is no room scene
        {"E1_R1", 1, true, false},       // a room starts the background music
        {"E1_R5", 5, false, true},       // the acid room switches to the full music
        {"E1_R4", 4, false, true},       // one of the two plays already
        {"E1_GameOver", 4, false, true}, // counts as the last room
        {"E1_Credits", 4, false, true},  // no room scene: nothing changes
    };
    for (const auto& step : steps) {
        Enter(step.scene, step.room);
        EXPECT_EQ(MusicPlaying("Music_Background"), step.background) << step.scene;
        EXPECT_EQ(MusicPlaying("Music_Full"), step.full) << step.scene;
    }
}

TEST_F(SceneLoaderTest, NoMusicBeforeTheFirstRoom) {
    // The reverse of the menu case above: the scene is named like a room, but with number 0 no
    // music starts.
    Enter("E1_R9", 0);
    EXPECT_FALSE(MusicPlaying("Music_Background"));
    EXPECT_FALSE(MusicPlaying("Music_Full"));
}

TEST(SceneLoader, AGameStartedFromARoomPassesThroughThePersistentSceneAndTheSplash) {
    TestWorld world;
    RegisterEpisode1Scenes(world.engine->scenes(), world.engine->layers());
    std::vector<std::string> loaded;
    // Subscribed before the load, so the starting room itself is the first name recorded and the
    // whole route can be compared in order.
    auto watch = world.engine->scenes().sceneLoaded.Subscribe(
        [&](const std::string& name) { loaded.push_back(name); });
    world.Load("E1_R2", BuildRoomWithLoader);
    world.Frames(2);
    EXPECT_EQ(loaded, (std::vector<std::string>{"E1_R2", "PersistentScene", "E1_SplashScreen"}));
    EXPECT_NE(GlobalProperties::GameController(), nullptr);
}

TEST(ImmortalObject, SurvivesSceneLoadsFromItsFirstFrame) {
    GameWorld world;
    world.Frames(1);
    world.engine->scenes().Register("Keeper", [](platform::Scene& scene) {
        scene.CreateObject("Keeper").AddComponent<ImmortalObject>();
    });
    world.EnterRoom("Keeper");
    // Gives the component its first frame before its scene is left.
    world.Frames(1);
    world.EnterRoom("TestRoom");
    // The second load shows that the object outlasts more than the one change that follows its own
    // scene.
    world.EnterRoom("TestRoom");
    EXPECT_NE(platform::Scenes().Find("Keeper"), nullptr);
}
