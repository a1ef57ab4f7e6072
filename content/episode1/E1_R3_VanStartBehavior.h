#pragma once

#include "content/episode1/StateEnterSound.h"

// The van's engine starting: "FX_CarStart" as its state is entered.
class E1_R3_VanStartBehavior : public StateEnterSound {
public:
    E1_R3_VanStartBehavior() : StateEnterSound("FX_CarStart") {}
};
