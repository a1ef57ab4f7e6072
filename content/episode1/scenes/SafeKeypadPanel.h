#pragma once

#include "platform/geometry.h"
#include "platform/scene.h"

// Adds the safe keypad panel "SafeKeypadContainer" to a room canvas: a full-screen background
// (which carries the overlay's close-on-tap), "Keypad" with "LED", "ERR", "OPEN", the digit
// buttons "Button (0)" … "Button (9)" and "Button DEL", each press wired to its Tap.
platform::GameObject& AddSafeKeypadPanel(platform::Scene& scene, platform::GameObject& canvas);

// The screen centre of a key of the panel: digit 0 to 9, or -1 for "Button DEL".
platform::Vec2 SafePanelKey(int digit);
