#pragma once

#include "platform/geometry.h"
#include "platform/scene.h"

class HelperPositionMarker;

// Adds the object "SceneLoader" that the menu, the credits and every room scene carry.
platform::GameObject& AddSceneLoader(platform::Scene& scene);

// Adds a room's help-figure marker "HelperPosition": the figure shows up at that world position,
// at that scale, with its sprite in that sorting order.
HelperPositionMarker& AddHelpFigureMarker(platform::Scene& scene, platform::Vec3 position,
                                          float scale, int layerOrder);
