#pragma once

#include "platform/geometry.h"
#include "platform/scene.h"

// Adds the safe keypad overlay "SafeKeypadContainer" to a room canvas: a full-screen background
// that closes it, and "Keypad" with "LED", "ERR", "OPEN" and the keys in one row at y = 300.
platform::GameObject& AddSafeKeypadPanel(platform::Scene& scene, platform::GameObject& canvas);

// The screen centre of a key of the panel: digit 0 to 9, or -1 for "Button DEL".
platform::Vec2 SafePanelKey(int digit);
