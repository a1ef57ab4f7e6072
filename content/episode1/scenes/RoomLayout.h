#pragma once

#include "platform/geometry.h"
#include "platform/scene.h"

#include <string>

// An object the player can tap: tagged "Interactable" on that layer, with a trigger box.
platform::GameObject& AddInteractable(platform::Scene& scene, const std::string& name,
                                      platform::Vec2 at, platform::Vec2 size,
                                      platform::GameObject* parent = nullptr);
