#pragma once

#include "platform/object.h"
#include "platform/scene.h"

#include <functional>

// The episode's layer names, shared by every scene.
struct Episode1Layers {
    static constexpr int Floor = 8;
    static constexpr int Interactable = 9;
};

// Called with each scene as its builder leaves it, before any component is created.
using SceneBuilt = std::function<void(const platform::Scene&)>;

// Names the episode's layers and registers every scene of the episode by name; `built` (if
// given) sees each scene as built.
void RegisterEpisode1Scenes(platform::SceneManager& scenes, platform::LayerTable& layers,
                            SceneBuilt built = {});
