#pragma once

// The game controller's input lock, for the components that set or test it.

// Locks or unlocks the input on the game controller; nothing without one.
void SetInputLocked(bool locked);
// Takes or gives back the inventory window's hold on the input; the lock above stays as it is.
void SetInventoryHoldsInput(bool held);
// Whether the input is locked or held by the inventory window; false without a controller.
bool IsInputLocked();
