#pragma once

#include "platform/geometry.h"
#include "platform/scene.h"

#include <string>

// A room holding both keypad panels on a canvas of their own: "KeypadContainer" (buttons under
// "Keypad/Buttons", the door keypad's buttons) in the row at y = 600 and "SafeKeypadContainer"
// (buttons under "Keypad") in the row at y = 300. Each panel has "Keypad/LED", "Keypad/ERR",
// "Keypad/OPEN", the digit buttons "Button (0)" … "Button (9)" and "Button DEL". The
// persistent scene's event system delivers the presses.
void BuildKeypadRoom(platform::Scene& scene);
// Adds the two panels (their canvas included) to a scene.
void AddKeypadPanels(platform::Scene& scene);

// The screen centre of a button: digit 0 to 9, or -1 for "Button DEL".
platform::Vec2 DoorKey(int digit);
platform::Vec2 SafeKey(int digit);
