#pragma once

#include "platform/component.h"

class UseItem;

// The corpse behind room 5's gate: using it finishes the episode, saves the finished game and
// loads the ending.
class E1_R5_Corpse : public platform::Component {
public:
    UseItem* useItem = nullptr;

    void OnFirstFrame() override;

private:
    static void UseItem_IsDone();
};
