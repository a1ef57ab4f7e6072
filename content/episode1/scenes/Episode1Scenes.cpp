#include "content/episode1/scenes/Episode1Scenes.h"

void RegisterEpisode1Scenes(platform::SceneManager& scenes, platform::LayerTable& layers) {
    layers.Define(Episode1Layers::Floor, "Floor");
    layers.Define(Episode1Layers::Interactable, "Interactable");
    scenes.Register("PersistentScene", BuildPersistentScene);
    scenes.Register("E1_SplashScreen", BuildSplashScreen);
    scenes.Register("E1_Menu", BuildMainMenu);
    scenes.Register("E1_GameOver", BuildGameOver);
    scenes.Register("E1_Ending", BuildEnding);
    scenes.Register("E1_Credits", BuildCredits);
    scenes.Register("E1_Episode2Teaser", BuildEpisode2Teaser);
    scenes.Register("E1_Intro", BuildIntro);
    scenes.Register("E1_R1", BuildRoom1);
    scenes.Register("E1_R2", BuildRoom2);
    scenes.Register("E1_R3", BuildRoom3);
    scenes.Register("E1_R4", BuildRoom4);
    scenes.Register("E1_R5", BuildRoom5);
    scenes.Register("E1_R8", BuildRoom8);
    scenes.Register("E1_R9", BuildRoom9);
    scenes.Register("E1_R6", BuildRoom6);
    scenes.Register("E1_R7", BuildRoom7);
}
