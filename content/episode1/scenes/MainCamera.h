#pragma once

#include "platform/geometry.h"
#include "platform/scene.h"

// Adds a scene's main camera, with the colour-grading stack the brightness setting drives.
platform::GameObject& AddMainCamera(platform::Scene& scene, platform::Vec3 position = {0, 0, -10});
