#pragma once

#include "interaction/Safe.h"
#include "interaction/UseKeypad.h"
#include "support/InteractionRooms.h"
#include "support/KeypadPanels.h"

// Rooms with the game's two locks, played through real taps; the character starts at x = -6 on
// a chain of nodes at y = -2 (x = -6, -3, 0, 3, 6, 9) and both keypad panels are there.
// "E1_R96": "Door" with a UseKeypad at (4.5, -1.5), approached from the right.
// "E1_R97": "Safe" with a UseItem and a Safe at (4.5, -1.5); "SafeOpen", "KeyCard" (Item
//   "E1R7KeyCard" + Pickup) and "Watch" (Item "E1R7Watch" + Pickup) beside it.
void BuildKeypadDoorRoom(platform::Scene& scene);
void BuildSafeRoom(platform::Scene& scene);

class LockWorld : public InteractionWorld {
public:
    // Enters the room (96 or 97) after the interaction room of the base, keypads reset.
    explicit LockWorld(int room);

    UseKeypad& keypadDoor() const;
    Safe& safe() const;
};
