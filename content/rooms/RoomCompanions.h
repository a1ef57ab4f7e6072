#pragma once

#include "input/ClickDetector.h"
#include "platform/component.h"

#include <functional>
#include <string_view>

class NavAgent;

// What the rooms' companion components share: taps on their object, the item in use, the
// character's distance and its place on the floor after a cut-scene.

// Subscribes, for the component's lifetime, to every tap on scene objects, with whether the
// component's own object was among them; nothing without a click detector.
void ListenToTaps(platform::Component& component, std::function<void(bool ownObjectTapped)> tapped);
// The serial of the item in the using slot, empty when the hand is empty.
std::string_view ItemInUse();
// The 2D distance from the object to the character's collision trigger; infinite without one.
float DistanceToCharacter(const platform::GameObject& object);
// After the character was moved off its walk (a cut-scene carried it), the next tap plans from
// the two floor nodes it now stands between; nothing without a path of two nodes.
void PlaceBetweenNearestNodes(NavAgent& agent);
