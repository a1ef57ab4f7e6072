#pragma once

#include "platform/geometry.h"
#include "platform/scene.h"

// The door keypad overlay "KeypadContainer" on a canvas of its own (drawn over the room): a
// full-screen background, "Keypad" with "LED", "ERR", "OPEN" and, under "Keypad/Buttons", the
// digit buttons "Button (0)" … "Button (9)" and "Button DEL" in one row at y = 600.
platform::GameObject& AddDoorKeypadPanel(platform::Scene& scene);

// The screen centre of a door key: digit 0 to 9, or -1 for "Button DEL".
platform::Vec2 DoorKeypadKey(int digit);
