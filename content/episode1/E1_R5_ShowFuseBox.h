#pragma once

#include "platform/component.h"

class UseItem;

// The fuse box in room 5: using it opens the puzzle's close-up, and it can be used again.
class E1_R5_ShowFuseBox : public platform::Component {
public:
    UseItem* useItem = nullptr;
    // Carries the E1_R5_FuseBoxPuzzle.
    platform::GameObject* fuseBoxPuzzle = nullptr;

    void OnFirstFrame() override;

private:
    void UseItem_OnAfterItemUsed();
};
