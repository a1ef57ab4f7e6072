/*
 * Walks through the main menu scene with taps and checks where each item leads: new game, resume,
 * settings, credits and quit, in English and Persian. A test first prepares the save file and the
 * in-memory game, then opens the menu, because the menu's items depend on what exists when the
 * scene is entered. Two helpers form a pair: one dirties the state of a played game, the other
 * checks that a new game has cleared it. Scene changes behind a fade are checked by running time
 * to just before and just after its end.
 */
#include "base/GameGlobalProperties.h"
#include "base/GlobalProperties.h"
#include "core/GameController.h"
#include "inventory/InventoryManager.h"
#include "inventory/ItemSlot.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "presentation/AudioManager.h"
#include "presentation/MenuEventHandler.h"
#include "presentation/PuzzleHelp.h"
#include "presentation/ReverseTimer.h"
#include "presentation/ShowMenus.h"
#include "support/GameWorld.h"
#include "support/SaveFiles.h"
#include "support/StandInScenes.h"
#include "support/UiTaps.h"

#include <gtest/gtest.h>
#include <string>

using platform::Vec3;

namespace {
// Scale of the in-game settings button when it is shown, used to tell that a room was entered with
// its button in place.
constexpr Vec3 kButtonScale{0.7f, 0.7f, 0.7f};

std::string ActiveScene() {
    return platform::Scenes().activeScene()->name();
}

// The main menu's element of that path below its container.
std::string Main(const std::string& path) {
    return "MenuContainer/" + path;
}

// Builds the path of an item, with the language in both the panel and the item name: "NewGame"
// with "FA" gives MenuContainer/MainMenu/MenuItems_FA/NewGame_FA.
std::string MainItem(const std::string& item, const char* language = "EN") {
    return Main("MainMenu/MenuItems_" + std::string(language) + "/" + item + "_" + language);
}

// Gives null for a path that is not found. The tests dereference the result directly, so they use
// it only on labels they expect to exist.
platform::UIText* Text(const std::string& path) {
    platform::GameObject* object = platform::Scenes().Find(path);
    return object != nullptr ? object->GetComponentInChildren<platform::UIText>(true) : nullptr;
}

// Reads the scale combined with that of the parents, so an element under a container scaled to
// zero counts as hidden although its own scale is not zero. An object that is not found counts as
// hidden too.
bool Shown(const std::string& path) {
    const platform::GameObject* object = platform::Scenes().Find(path);
    return object != nullptr && object->transform().lossyScale().x != 0;
}

// Values come in the slider's own range: the volume sliders run to 100, brightness to 1.
float SliderValue(const std::string& path) {
    return platform::Scenes().Find(path)->GetComponent<platform::UISlider>()->value();
}

// A tap on a slider of the main menu's English panel, a fraction of the way along it.
void TapSlider(TestWorld& world, const std::string& slider, float fraction) {
    const platform::GameObject* object =
        platform::Scenes().Find(Main("SettingsSubMenu/SubMenu_EN/" + slider));
    const platform::Rect r = object->GetComponent<platform::UIElement>()->screenRect();
    // For a slider that starts at x = 100 and is 400 wide, a fraction of 0.25 taps x = 200,
    // halfway up its height.
    world.Tap({r.x + r.width * fraction, r.y + r.height / 2});
}

// A game under way: room records, items held and one in use, a room and its entry values.
void PlayedForAWhile(GameController& controller) {
    controller.SaveRoomSetting(save_files::Room("R1", 5, {3, 4}));
    controller.SaveRoomSetting(save_files::Room("R3", 4, {1}));
    // The "*" record is the one that remains in a fresh game, so its flag is set here to tell a
    // reset record from one that was merely kept.
    controller.FindRoomSetting("*")->States()[0]->IsChanged = true;
    InventoryManager& inventory = *GlobalProperties::Inventory();
    inventory.AddItem("E1R1Knife");
    inventory.AddItem("E1R7Watch");
    // Needs an item in the inventory already, since it takes the first one.
    GlobalProperties::UsingSlot()->AddItem(*inventory.items.front());
    GlobalProperties::SetCurrentRoomNumber(3);
    GlobalProperties::SetEntryRoomPosition(Vec3{4, 5, 0});
    GlobalProperties::SetEntryOriginNode("Node (3)");
    controller.isGameFinished = true;
}

// Counterpart of PlayedForAWhile: what that sets, this expects cleared. The record count is
// asserted first because the next lines index element 0. A failed assert leaves only this helper,
// so the calling test carries on after it.
void ExpectAFreshGame(const GameController& controller) {
    ASSERT_EQ(controller.RoomSettings().size(), 1u);
    EXPECT_EQ(controller.RoomSettings()[0]->RoomName, "*");
    EXPECT_FALSE(controller.RoomSettings()[0]->States()[0]->IsChanged);
    EXPECT_TRUE(GlobalProperties::Inventory()->items.empty());
    EXPECT_EQ(GlobalProperties::UsingSlot()->item, nullptr);
    EXPECT_EQ(GlobalProperties::CurrentRoomNumber(), 0);
    EXPECT_FALSE(GlobalProperties::EntryRoomPosition().has_value());
    EXPECT_EQ(GlobalProperties::EntryOriginNode(), "");
    EXPECT_FALSE(controller.isGameFinished);
}

struct MainMenuTest : ::testing::Test {
    GameWorld world;

    // Registers the rooms up front, as the menu items load scenes by name.
    MainMenuTest() {
        world.Frames(1);
        RegisterStandInRooms(world.engine->scenes());
    }
    GameController& controller() const { return world.controller(); }
    void OpenMenu(const char* language = "EN") {
        // The language is set before the scene is entered, so the menu comes up with the matching
        // panel. Saves and a changed save name have to be in place before this call as well.
        controller().Language = language;
        world.EnterRoom("E1_Menu");
        world.Frames(2);
    }
};
} // namespace

TEST_F(MainMenuTest, WithoutASaveTheResumeItemsAreOutAndNewGameStartsWithoutAsking) {
    OpenMenu();
    EXPECT_EQ(platform::Scenes().Find(MainItem("Resume")), nullptr);
    EXPECT_EQ(platform::Scenes().Find(MainItem("Resume", "FA")), nullptr);
    TapUi(world, MainItem("NewGame"));
    EXPECT_FALSE(Shown(Main("NewGameDialog")));
    // Halfway through a fade of about one second the label's alpha must lie between 0.45 and 0.65,
    // and the menu is still the active scene. The next 0.6 seconds bring the total to 1.1, past
    // the end of the fade.
    world.RunSeconds(0.5);
    EXPECT_NEAR(Text(MainItem("Quit"))->color.a, 0.55f, 0.1f);
    EXPECT_EQ(ActiveScene(), "E1_Menu");
    world.RunSeconds(0.6);
    EXPECT_EQ(ActiveScene(), "E1_Intro");
}

TEST_F(MainMenuTest, WithASaveNewGameAsksAndItsYesDeletesResetsFadesAndStartsTheIntro) {
    save_files::WriteSave(3);
    PlayedForAWhile(controller());
    OpenMenu();
    EXPECT_TRUE(GlobalProperties::AudioManager()->FindMusic("Music_MainMenu")->source->isPlaying());
    TapUi(world, MainItem("NewGame"));
    ASSERT_TRUE(Shown(Main("NewGameDialog/Text_EN")));
    EXPECT_EQ(platform::Scenes().Find(Main("NewGameDialog/Text_FA")), nullptr);
    // Asking alone must not touch the file; only the yes below may delete it.
    EXPECT_TRUE(save_files::SaveExists());

    TapUi(world, Main("NewGameDialog/Text_EN/btnYes_EN"));
    // Deletion, reset and the stop of the music are checked before any fade time is run, so they
    // belong to the tap itself and not to the arrival of the intro.
    EXPECT_FALSE(save_files::SaveExists());
    ExpectAFreshGame(controller());
    EXPECT_FALSE(
        GlobalProperties::AudioManager()->FindMusic("Music_MainMenu")->source->isPlaying());
    // With this flag down the menu ignores further taps while it fades.
    EXPECT_FALSE(GameGlobalProperties::CanUseMenuItems);
    // A second yes during the fade changes nothing.
    TapUi(world, MainItem("NewGame"));
    // 0.9 seconds must still show the menu and 1.1 in total the intro, which brackets the fade
    // from both sides.
    world.RunSeconds(0.9);
    EXPECT_EQ(ActiveScene(), "E1_Menu");
    world.RunSeconds(0.2);
    EXPECT_EQ(ActiveScene(), "E1_Intro");
}

TEST_F(MainMenuTest, TheNoOfTheQuestionKeepsTheSavedGame) {
    save_files::WriteSave(3);
    OpenMenu("FA");
    TapUi(world, MainItem("NewGame", "FA"));
    ASSERT_TRUE(Shown(Main("NewGameDialog/Text_FA")));
    // Labels hold the shaped form of Persian text, so the expected string goes through the same
    // shaping before the comparison.
    EXPECT_EQ(Text(Main("NewGameDialog/Text_FA/Text (1)"))->text,
              platform::ShapeRtl("یک بازی ذخیره شده وجود دارد."));
    TapUi(world, Main("NewGameDialog/Text_FA/btnNo_FA"));
    EXPECT_EQ(platform::Scenes().Find(Main("NewGameDialog")), nullptr);
    EXPECT_TRUE(save_files::SaveExists());
    // The closed (inactive) question is found again for the next ask.
    TapUi(world, MainItem("NewGame", "FA"));
    EXPECT_TRUE(Shown(Main("NewGameDialog/Text_FA")));
    TapUi(world, Main("NewGameDialog/Text_FA/btnNo_FA"));
    // A new game would reach the intro after about 1.1 seconds, so two seconds without a scene
    // change show that the no started nothing.
    world.RunSeconds(2);
    EXPECT_EQ(ActiveScene(), "E1_Menu");
}

// Before: with no file on disk, the previous game's records and taken items survived a new game.
TEST_F(MainMenuTest, NewGameWithoutASaveFileStillStartsFromAFreshGame) {
    // No save is written, so the played game exists only in memory and the reset cannot depend on
    // a file being deleted.
    PlayedForAWhile(controller());
    OpenMenu();
    TapUi(world, MainItem("NewGame"));
    ExpectAFreshGame(controller());
}

// Before: the question tested folder + saveFileName, the resume items and the deletion the
// fixed Episode1 path.
TEST_F(MainMenuTest, TheQuestionTheResumeItemsAndTheDeletionUseTheControllersSavePath) {
    controller().saveFileName = "Tarrowden_E1_SaveGame_Other";
    save_files::WriteSave(2);
    // If both paths were equal, the test would pass even with the fixed path in use, so it stops
    // here in that case.
    ASSERT_NE(controller().SaveFilePath(), GameGlobalProperties::Episode1_SaveGamePath());
    OpenMenu();
    EXPECT_NE(platform::Scenes().Find(MainItem("Resume")), nullptr);
    TapUi(world, MainItem("NewGame"));
    TapUi(world, Main("NewGameDialog/Text_EN/btnYes_EN"));
    EXPECT_FALSE(save_files::SaveExists());
}

// Before: any error while starting a new game ended the application.
TEST_F(MainMenuTest, AFailingStepOfNewGameIsLoggedAndTheIntroStillComes) {
    OpenMenu();
    // Makes one step of the reset throw. The subscription is kept in a variable so that it is
    // still in place when the menu item is tapped.
    auto failing = GlobalProperties::ReverseTimer()->Stopped.Subscribe(
        [] { throw platform::GameError("the countdown refused to stop"); });
    // Takes away a second object that starting a new game may want to use.
    platform::Scenes().Destroy(GameGlobalProperties::PuzzleHelper()->gameObject());
    TapUi(world, MainItem("NewGame"));
    world.RunSeconds(1.2);
    EXPECT_EQ(ActiveScene(), "E1_Intro");
    // The error must end up in the log and nowhere else: the intro comes and no quit is requested.
    EXPECT_FALSE(world.engine->application().quitRequested());
    EXPECT_TRUE(world.Logged("the countdown refused to stop"));
}

TEST_F(MainMenuTest, ResumeLoadsTheSavedRoom) {
    save_files::WriteSave(2, {save_files::Room("R1", 5, {3})}, {"E1R1Knife"});
    OpenMenu();
    TapUi(world, MainItem("Resume"));
    // Resuming loads the room with the tap, without a fade to wait for. The saved room number 2
    // leads to E1_R2.
    EXPECT_EQ(ActiveScene(), "E1_R2");
    EXPECT_EQ(GlobalProperties::Inventory()->items.size(), 1u);
    EXPECT_NE(controller().FindRoomSetting("R1"), nullptr);
}

// Before: a refused load started room 1 with whatever the last game left behind.
TEST_F(MainMenuTest, ResumeWithACorruptSaveStartsRoomOneOfAFreshGame) {
    // The corrupt file still exists, so the menu offers Resume and the failure only shows when it
    // is loaded.
    save_files::WriteCorruptSave();
    PlayedForAWhile(controller());
    OpenMenu();
    TapUi(world, MainItem("Resume"));
    EXPECT_EQ(ActiveScene(), "E1_R1");
    // The room number is 1 here, whereas ExpectAFreshGame demands 0, so the fresh state is checked
    // piece by piece instead.
    EXPECT_EQ(GlobalProperties::CurrentRoomNumber(), 1);
    ASSERT_EQ(controller().RoomSettings().size(), 1u);
    EXPECT_TRUE(GlobalProperties::Inventory()->items.empty());
    EXPECT_EQ(platform::Scenes().Find("Canvas/SettingsButtonContainer")->transform().localScale,
              kButtonScale);
}

TEST_F(MainMenuTest, SavedSettingsReachThePreferenceFileAndTheInGameSliders) {
    OpenMenu();
    TapUi(world, MainItem("Settings"));
    ASSERT_TRUE(Shown(Main("SettingsSubMenu/SubMenu_EN")));
    // Tapping a quarter of the way along a range of 100 gives 25. The tolerance allows for a tap
    // not landing exactly on that value.
    TapSlider(world, "FXSlider", 0.25f);
    TapSlider(world, "BrightnessSlider", 0.5f);
    TapUi(world, Main("SettingsSubMenu/SubMenu_EN/Save"));
    EXPECT_FALSE(Shown(Main("SettingsSubMenu")));
    world.Frames(1);
    EXPECT_NEAR(world.engine->prefs().GetFloat("settings_SFX"), 25, 0.5f);
    EXPECT_NEAR(world.engine->prefs().GetFloat("settings_Brightness"), 0.5f, 0.01f);
    // The music slider was not touched, so its default of 60 must come through the save unchanged.
    EXPECT_FLOAT_EQ(world.engine->prefs().GetFloat("settings_Music"), 60);
    // These are the in-game sliders, separate objects from the ones tapped above. The panels of
    // both languages must follow, although only the English one was used.
    for (const char* slider : {"SubMenu_EN/FXSlider", "SubMenu_FA/FXSlider_FA"}) {
        EXPECT_NEAR(SliderValue(std::string("MenuManager/Menus/SettingsSubMenu/") + slider), 25,
                    0.5f);
    }
    // A second store reads the same file, which shows that the values reached the disk and not
    // just the engine's memory.
    platform::PreferenceStore reread(world.dataDir / "prefs.json");
    EXPECT_NEAR(reread.GetFloat("settings_SFX"), 25, 0.5f);
}

TEST_F(MainMenuTest, ReturningWithoutSavingRestoresTheStoredValues) {
    OpenMenu();
    TapUi(world, MainItem("Settings"));
    // The drag really moves the slider to 10, so the 60 found after Return is a restored value and
    // not one that never changed.
    TapSlider(world, "MusicSlider", 0.1f);
    EXPECT_NEAR(SliderValue(Main("SettingsSubMenu/SubMenu_EN/MusicSlider")), 10, 0.5f);
    TapUi(world, Main("SettingsSubMenu/SubMenu_EN/Return"));
    EXPECT_FALSE(Shown(Main("SettingsSubMenu")));
    EXPECT_FLOAT_EQ(SliderValue(Main("SettingsSubMenu/SubMenu_EN/MusicSlider")), 60);
    EXPECT_FLOAT_EQ(world.engine->prefs().GetFloat("settings_Music"), 60);
}

TEST_F(MainMenuTest, CreditsAndBack) {
    OpenMenu();
    TapUi(world, MainItem("Credits"));
    EXPECT_EQ(ActiveScene(), "E1_Credits");
    world.RunSeconds(1);
    world.Tap({960, 540});
    EXPECT_EQ(ActiveScene(), "E1_Menu");
}

TEST_F(MainMenuTest, QuitEndsTheApplication) {
    OpenMenu();
    TapUi(world, MainItem("Quit"));
    // Quitting is only recorded as a request, so the test process itself keeps running and can
    // check it.
    EXPECT_TRUE(world.engine->application().quitRequested());
    EXPECT_TRUE(world.Logged("Aplication.Quit"));
}

TEST_F(MainMenuTest, PersianItemsShowTheirShapedLabelsAndALanguageChangeRelaysThem) {
    OpenMenu("FA");
    EXPECT_TRUE(Shown(Main("MainMenu/MenuItems_FA")));
    EXPECT_FALSE(Shown(Main("MainMenu/MenuItems_EN")));
    EXPECT_EQ(Text(MainItem("NewGame", "FA"))->text, platform::ShapeRtl("بازی جدید"));
    EXPECT_EQ(Text(MainItem("Quit", "FA"))->text, platform::ShapeRtl("خروج"));
    EXPECT_EQ(Text(MainItem("Quit", "FA"))->color, (platform::Color{0, 0, 0, 1}));
    auto* menu = platform::Scenes().FindObjectOfType<MenuEventHandler>();
    // The change goes through the menu's own field while the controller's Language stays "FA". One
    // frame is enough for the menu to swap its panels.
    menu->menuLanguage = MenuEventHandler::Language::En;
    world.Frames(1);
    EXPECT_TRUE(Shown(Main("MainMenu/MenuItems_EN")));
    EXPECT_FALSE(Shown(Main("MainMenu/MenuItems_FA")));
}
