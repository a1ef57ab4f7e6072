#pragma once

#include "input/ClickDetector.h"
#include "platform/component.h"
#include "platform/geometry.h"

// Room 1's bag, beside its Item "E1R1BackPack" and Pickup: it holds the character back until it
// is picked up (saying why, once per stop), and its pick-up shows the inventory interface.
class BackPack : public platform::Component {
public:
    bool backPackPickedup = false;
    // The bag's behaviour is active; cleared when the bag was taken in an earlier visit.
    bool isEnabled = true;
    // From the bag to where the character is held back; scene data.
    platform::Vec2 stopPosition;
    // The two lines need not be spoken at the next stop.
    bool isSaid = false;

    void OnFirstFrame() override;
    void OnPressed() override;
    void OnFrame() override;

private:
    void ClickDetector_GameObjectClicked(const ClickDetector::ClickList& clickData);
    void Pickup_OnPickedUp();
    void HoldCharacterBack();
    static void SayWhy();
};
