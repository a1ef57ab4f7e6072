/*
 * Plays the scenes around the rooms, such as game over, ending, credits, teaser and splash, and
 * checks what they show and where they lead. The fixture registers a test room as E1_R2, so a save
 * for room 2 has a scene to load. Go enters a scene and runs one more frame; a test then presses,
 * taps a control or lets time pass, and reads the active scene's name. One world lasts through all
 * scene changes of a test, so language, finished flag and music carry over from scene to scene.
 */
#include "base/GameGlobalProperties.h"
#include "base/GlobalProperties.h"
#include "content/episode1/Credits_Setting.h"
#include "content/episode1/Teaser_Manager.h"
#include "core/ResetPlayerPrefs.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "platform/video.h"
#include "presentation/AudioManager.h"
#include "support/GameWorld.h"
#include "support/SaveFiles.h"
#include "support/UiTaps.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using platform::Vec3;

namespace {
// The name must be one that FindMusic knows, as its result is used at once.
bool MusicPlaying(const char* name) {
    const Sound* record = GlobalProperties::AudioManager()->FindMusic(name);
    return record->source.get()->isPlaying();
}

std::string ActiveScene() {
    return platform::Scenes().activeScene()->name();
}

// Hidden parts of the canvas are still found by name; a scale of zero is what tells the tests that
// they are out of sight.
Vec3 CanvasChildScale(const char* name) {
    return platform::Scenes().Find((std::string("Canvas/") + name).c_str())->transform().localScale;
}

struct SceneFlowTest : ::testing::Test {
    GameWorld world;

    SceneFlowTest() {
        world.Frames(1);
        world.engine->scenes().Register("E1_R2", BuildTestRoom);
    }
    void Go(const char* scene) {
        world.EnterRoom(scene);
        world.Frames(1);
    }
    void Press() { world.Tap({100, 100}); }
};
} // namespace

TEST_F(SceneFlowTest, GameOverShowsItsMessageQuietsTheGameAndReloadsTheSaveAfterFiveSeconds) {
    save_files::WriteSave(2);
    // Button and music are switched on beforehand, so their absence in the next scene is that
    // scene's doing.
    GameGlobalProperties::ShowSettingsButton();
    GlobalProperties::AudioManager()->Play("Music_Full", false);
    world.controller().Language = "FA";
    Go("E1_GameOver");
    const auto* text = platform::Scenes().Find("GameOverText")->GetComponent<platform::UIText>();
    // The label holds text already shaped for right-to-left display, so the expected words must go
    // through the same shaping.
    EXPECT_EQ(text->text, platform::ShapeRtl("بازی تمام شد"));
    EXPECT_FALSE(MusicPlaying("Music_Full"));
    EXPECT_EQ(CanvasChildScale("SettingsButtonContainer"), Vec3::Zero());
    EXPECT_EQ(CanvasChildScale("InventoryButton"), Vec3::Zero());
    // Waits on both sides of the five seconds: 4.9 is too early for the reload, 5.1 is past it.
    world.RunSeconds(4.9);
    EXPECT_EQ(ActiveScene(), "E1_GameOver");
    world.RunSeconds(0.2);
    EXPECT_EQ(ActiveScene(), "E1_R2");
}

TEST_F(SceneFlowTest, GameOverWithoutAUsableSaveLeadsToTheMenuFromItsLoadControl) {
    // The run without a save has to come first, because the corrupt file stays in this world once
    // it is written.
    for (bool corrupt : {false, true}) {
        if (corrupt) {
            save_files::WriteCorruptSave();
        }
        Go("E1_GameOver");
        // Longer than the five seconds after which a usable save would load, so staying here shows
        // that nothing was loaded.
        world.RunSeconds(6);
        EXPECT_EQ(ActiveScene(), "E1_GameOver");
        TapUi(world, "LoadButton");
        EXPECT_EQ(ActiveScene(), "E1_Menu") << (corrupt ? "corrupt save" : "no save");
    }
}

TEST_F(SceneFlowTest, TheEndingLeadsToTheCreditsAtAPressOrAtTheVideosEnd) {
    Go("E1_Ending");
    EXPECT_EQ(CanvasChildScale("UsingSlot"), Vec3::Zero());
    Press();
    EXPECT_EQ(ActiveScene(), "E1_Credits");

    Go("E1_Ending");
    GlobalProperties::AudioManager()->Play("Music_Background", false);
    const auto* video =
        platform::Scenes().Find("Main Camera")->GetComponent<platform::VideoPlayer>();
    ASSERT_TRUE(video->isPlaying());
    // Stops half a second before the clip ends, then runs to half a second past it, so the change
    // of scene is tied to the video's end and not to its start.
    world.RunSeconds(video->clip->length - 0.5);
    EXPECT_EQ(ActiveScene(), "E1_Ending");
    world.RunSeconds(1);
    EXPECT_EQ(ActiveScene(), "E1_Credits");
    // The credits stop every sound and play their own music.
    EXPECT_FALSE(MusicPlaying("Music_Background"));
    EXPECT_TRUE(MusicPlaying("Music_Credits"));
}

TEST_F(SceneFlowTest, CreditsLeadToTheTeaserAfterAFinishedGameElseToTheMenu) {
    for (bool finished : {false, true}) {
        world.controller().isGameFinished = finished;
        Go("E1_Credits");
        EXPECT_TRUE(MusicPlaying("Music_Credits"));
        Press();
        EXPECT_EQ(ActiveScene(), finished ? "E1_Episode2Teaser" : "E1_Menu");
        EXPECT_FALSE(MusicPlaying("Music_Credits"));
    }
}

TEST_F(SceneFlowTest, CreditsRolledToTheirEndCallNothingTheSceneDoesNotAnswer) {
    Go("E1_Credits");
    // The credits don't leave by themselves, even after 41 seconds. The log check catches a call
    // made at the end of the roll that no object in the scene takes.
    world.RunSeconds(41);
    EXPECT_EQ(ActiveScene(), "E1_Credits");
    EXPECT_FALSE(world.Logged("has no receiver"));
}

TEST_F(SceneFlowTest, CreditsShowOnlyTheLanguagesParts) {
    for (const char* language : {"EN", "FA"}) {
        world.controller().Language = language;
        Go("E1_Credits");
        const bool english = std::string(language) == "EN";
        const auto* roll = platform::Scenes().FindObjectOfType<Credits_Setting>();
        EXPECT_EQ(roll->enLogo->activeSelf(), english);
        EXPECT_EQ(roll->faLogo->activeSelf(), !english);
    }
}

TEST_F(SceneFlowTest, TheTeaserIgnoresTapsUntilFadedInThenFadesOutToTheMenu) {
    Go("E1_Episode2Teaser");
    EXPECT_EQ(platform::Scenes().Find("Teaser_FA"), nullptr);
    // Comes one frame into the scene and must be ignored, not remembered for later. The second tap
    // counts, but the menu appears only after the fade-out, hence the extra second before the last
    // check.
    TapUi(world, "ContinueButton");
    world.RunSeconds(3);
    EXPECT_EQ(ActiveScene(), "E1_Episode2Teaser");
    EXPECT_TRUE(platform::Scenes().FindObjectOfType<Teaser_Manager>()->isFadedIn);
    TapUi(world, "ContinueButton");
    EXPECT_EQ(ActiveScene(), "E1_Episode2Teaser");
    world.RunSeconds(1);
    EXPECT_EQ(ActiveScene(), "E1_Menu");
}

TEST_F(SceneFlowTest, TheSplashShowsThePictureOfTheLanguage) {
    for (const char* language : {"EN", "FA"}) {
        world.controller().Language = language;
        Go("E1_SplashScreen");
        EXPECT_EQ(platform::Scenes().Find("SplashImage")->GetComponent<platform::UIImage>()->sprite,
                  std::string("Splash_") + language);
    }
}

TEST_F(SceneFlowTest, ResetPlayerPrefsForgetsEveryStoredSetting) {
    platform::PreferenceStore& prefs = world.engine->prefs();
    // A key that belongs to none of the settings shows that Reset empties the whole store rather
    // than a list of known names.
    prefs.SetInt("anything", 3);
    ResetPlayerPrefs reset;
    reset.Reset();
    for (const char* key : {"settings_SFX", "settings_Music", "settings_Brightness", "anything"}) {
        EXPECT_FALSE(prefs.HasKey(key)) << key;
    }
}
