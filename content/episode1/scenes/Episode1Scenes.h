#pragma once

#include "platform/object.h"
#include "platform/scene.h"

// The episode's layer names, shared by every scene.
struct Episode1Layers {
    static constexpr int Floor = 8;
    static constexpr int Interactable = 9;
};

// Names the episode's layers and registers every scene of the episode by name.
void RegisterEpisode1Scenes(platform::SceneManager& scenes, platform::LayerTable& layers);

// The builders of the scenes not yet read from scene files.
void BuildPersistentScene(platform::Scene& scene);
void BuildMainMenu(platform::Scene& scene);
void BuildIntro(platform::Scene& scene);
void BuildRoom1(platform::Scene& scene);
void BuildRoom2(platform::Scene& scene);
void BuildRoom3(platform::Scene& scene);
void BuildRoom4(platform::Scene& scene);
void BuildRoom5(platform::Scene& scene);
void BuildRoom8(platform::Scene& scene);
void BuildRoom9(platform::Scene& scene);
void BuildRoom6(platform::Scene& scene);
void BuildRoom7(platform::Scene& scene);
