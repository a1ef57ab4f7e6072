/*
 * Registers the episode's scenes by name, each with a builder that fills the scene from a JSON
 * file of the same name. FromFile makes that builder, and Observed wraps it when the caller wants
 * to see finished scenes. Registration reads no scene file; that happens when a builder runs.
 */
#include "content/episode1/scenes/Episode1Scenes.h"

#include "content/episode1/Episode1Components.h"
#include "content/rooms/SceneFile.h"
#include "content/rooms/SceneFolder.h"

namespace {

// Builds the scene from its file, read at each load: "NAME.json" in the episode's scene folder.
platform::SceneBuilder FromFile(const std::string& name) {
    // The name is captured by value because the builder outlives this call. For "E1_R3" it loads
    // "E1_R3.json".
    return [name](platform::Scene& scene) {
        BuildSceneFile(scene, SceneFile::Load(SceneFolder("episode1") / (name + ".json")),
                       Episode1Components());
    };
}

// The builder, followed by the observer when there is one.
platform::SceneBuilder Observed(platform::SceneBuilder builder, const SceneBuilt& built) {
    // Calling an empty std::function throws, so the test is made once here and the plain builder
    // is returned.
    if (!built) {
        return builder;
    }
    // Both functions are held by value, since `built` refers to a parameter that is gone once
    // registration returns.
    return [builder = std::move(builder), built](platform::Scene& scene) {
        // The builder must run first, or the observer would see an empty scene. If it throws, the
        // observer is not called.
        builder(scene);
        built(scene);
    };
}

} // namespace

void RegisterEpisode1Scenes(platform::SceneManager& scenes, platform::LayerTable& layers,
                            SceneBuilt built) {
    layers.Define(Episode1Layers::Floor, "Floor");
    layers.Define(Episode1Layers::Interactable, "Interactable");
    // The name appears twice, as the key for loading and as the file name, and Observed must wrap
    // each entry or the observer misses that scene.
    scenes.Register("PersistentScene", Observed(FromFile("PersistentScene"), built));
    scenes.Register("E1_SplashScreen", Observed(FromFile("E1_SplashScreen"), built));
    scenes.Register("E1_Menu", Observed(FromFile("E1_Menu"), built));
    scenes.Register("E1_GameOver", Observed(FromFile("E1_GameOver"), built));
    scenes.Register("E1_Ending", Observed(FromFile("E1_Ending"), built));
    scenes.Register("E1_Credits", Observed(FromFile("E1_Credits"), built));
    scenes.Register("E1_Episode2Teaser", Observed(FromFile("E1_Episode2Teaser"), built));
    scenes.Register("E1_Intro", Observed(FromFile("E1_Intro"), built));
    scenes.Register("E1_R1", Observed(FromFile("E1_R1"), built));
    scenes.Register("E1_R2", Observed(FromFile("E1_R2"), built));
    scenes.Register("E1_R3", Observed(FromFile("E1_R3"), built));
    scenes.Register("E1_R4", Observed(FromFile("E1_R4"), built));
    scenes.Register("E1_R5", Observed(FromFile("E1_R5"), built));
    scenes.Register("E1_R8", Observed(FromFile("E1_R8"), built));
    scenes.Register("E1_R9", Observed(FromFile("E1_R9"), built));
    scenes.Register("E1_R6", Observed(FromFile("E1_R6"), built));
    scenes.Register("E1_R7", Observed(FromFile("E1_R7"), built));
}
