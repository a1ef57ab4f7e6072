#pragma once

#include "platform/component.h"

class Item;
class UseItem;

// The generator of room 4: the full gas can starts it (lights, sound, smoke, the milestone
// save); a tap on it speaks whether it runs, or that the can held is empty.
class E1_R4_UseGasCan : public platform::Component {
public:
    platform::GameObject* lights = nullptr;
    // The gas can's item; scene data, not read.
    Item* gasCan = nullptr;
    // The generator's smoke, shown by its scale.
    platform::GameObject* smoke = nullptr;
    // The gas-can use on the generator's object.
    UseItem* useItem = nullptr;
    // The can was filled at the van (global state 1) when the room started.
    bool gasCanFilled = false;
    // The generator was tapped; the answer waits until the character is near.
    bool isClicked = false;

    // A running generator shows its lights and smoke and sounds; a stopped one hides them.
    static void ShowRunning(platform::GameObject* lights, platform::GameObject* smoke,
                            bool running);

    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void UseItem_IsDone();
    void Answer() const;
};
