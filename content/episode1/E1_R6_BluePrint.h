#pragma once

#include "platform/component.h"
#include "platform/geometry.h"

class UseItem;

// The blueprint of room 6: its use opens the close-up "BluePrintContainer" over the room, with
// the in-game buttons out of the way, and leaves the use ready to be opened again.
class E1_R6_BluePrint : public platform::Component {
public:
    platform::Weak<UseItem> useItem;
    platform::Weak<platform::GameObject> bluePrintBackButton;
    platform::Vec3 initPosition;

    void OnFirstFrame() override;

private:
    void UseItem_OnAfterItemUsed();
};
