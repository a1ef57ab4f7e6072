#pragma once

#include "platform/geometry.h"
#include "platform/scene.h"
#include "platform/ui.h"

#include <functional>
#include <string>

// Building blocks of the episode's screens, laid out for 1920 x 1080 (pixels from the lower-left
// corner), all on the UI layer.

// A canvas root that hit-tests the elements below it.
platform::GameObject& AddUiCanvas(platform::Scene& scene, const char* name = "Canvas",
                                  platform::GameObject* parent = nullptr);
// An image element.
platform::GameObject& Element(platform::Scene& scene, const char* name,
                              platform::GameObject& parent, platform::Rect rect);
// A text element that takes no presses.
platform::UIText& Label(platform::Scene& scene, const char* name, platform::GameObject& parent,
                        platform::Rect rect, std::string text = {});
// A button element whose press calls the operation, with its label as its child "Text".
platform::GameObject& Button(platform::Scene& scene, const char* name, platform::GameObject& parent,
                             platform::Rect rect, std::function<void()> press,
                             std::string label = {});
