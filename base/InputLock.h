#pragma once

// The game controller's input lock, for the components that set or test it.

// Locks or unlocks the input on the game controller; nothing without one.
void SetInputLocked(bool locked);
// Whether the game controller locks the input; false without one.
bool IsInputLocked();
