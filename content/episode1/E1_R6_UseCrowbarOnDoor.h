#pragma once

#include "interaction/UseItem.h"

// The crowbar forcing room 6's left door: a crank, "It's open.", the door walkable and every use
// on it switched off.
class E1_R6_UseCrowbarOnDoor : public UseItem {
protected:
    void BeforeInteraction() override;
    void AfterInteraction() override;
};
