#pragma once

#include "content/episode1/StateEnterSound.h"

// The van's door opening: "FX_CarDoor" as its state is entered.
class E1_R3_OpenDoor : public StateEnterSound {
public:
    E1_R3_OpenDoor() : StateEnterSound("FX_CarDoor") {}
};
