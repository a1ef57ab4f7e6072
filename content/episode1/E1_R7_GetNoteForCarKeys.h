#pragma once

#include "platform/component.h"

class UseItem;

// The laptop of room 7: its use opens the e-mail screen "LaptopEmailScreen".
class E1_R7_GetNoteForCarKeys : public platform::Component {
public:
    platform::Weak<UseItem> useItem;

    void OnFirstFrame() override;

private:
    void UseItem_OnAfterItemUsed();
};
