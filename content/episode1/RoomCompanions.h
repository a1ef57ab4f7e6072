#pragma once

#include "input/ClickDetector.h"
#include "platform/component.h"

#include <functional>
#include <string_view>

// What the rooms' companion components share: taps on their object, the item in use, the
// character's distance.

// Subscribes, for the component's lifetime, to every tap on scene objects, with whether the
// component's own object was among them; nothing without a click detector.
void ListenToTaps(platform::Component& component, std::function<void(bool ownObjectTapped)> tapped);
// The serial of the item in the using slot, empty when the hand is empty.
std::string_view ItemInUse();
// The 2D distance from the object to the character's collision trigger; infinite without one.
float DistanceToCharacter(const platform::GameObject& object);
