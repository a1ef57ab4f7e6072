#include "content/episode1/scenes/Episode1Scenes.h"

#include "content/episode1/Episode1Components.h"
#include "content/rooms/SceneFile.h"
#include "content/rooms/SceneFolder.h"

namespace {

// Builds the scene from its file, read at each load: "NAME.json" in the episode's scene folder.
platform::SceneBuilder FromFile(const std::string& name) {
    return [name](platform::Scene& scene) {
        BuildSceneFile(scene, SceneFile::Load(SceneFolder("episode1") / (name + ".json")),
                       Episode1Components());
    };
}

} // namespace

void RegisterEpisode1Scenes(platform::SceneManager& scenes, platform::LayerTable& layers) {
    layers.Define(Episode1Layers::Floor, "Floor");
    layers.Define(Episode1Layers::Interactable, "Interactable");
    scenes.Register("PersistentScene", BuildPersistentScene);
    scenes.Register("E1_SplashScreen", FromFile("E1_SplashScreen"));
    scenes.Register("E1_Menu", BuildMainMenu);
    scenes.Register("E1_GameOver", FromFile("E1_GameOver"));
    scenes.Register("E1_Ending", FromFile("E1_Ending"));
    scenes.Register("E1_Credits", FromFile("E1_Credits"));
    scenes.Register("E1_Episode2Teaser", FromFile("E1_Episode2Teaser"));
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
