#pragma once

#include "content/rooms/RoomScript.h"

class Pickup;

// Room 8, the workshop. States: 1 password note, 2 adapter, 3 black light, 4 car keys taken.
// The car keys can be taken only once the second e-mail was read (global state 7) when the
// room was entered; the lights follow global state 2.
class E1_R8_RoomSetting : public RoomScript {
public:
    E1_R8_RoomSetting() : RoomScript("R8", {1, 2, 3, 4}) {}

    // Scene data: the note, adapter and black light objects, the lights, the car keys' Pickup.
    platform::GameObject* password = nullptr;
    Item* passwordItem = nullptr;
    Pickup* passwordPickUp = nullptr;
    platform::GameObject* adapter = nullptr;
    Item* adapterItem = nullptr;
    Pickup* adapterPickUp = nullptr;
    platform::GameObject* lights = nullptr;
    platform::GameObject* blackLight = nullptr;
    Item* blackLightItem = nullptr;
    Pickup* blackLightPickUp = nullptr;
    Pickup* carKeysPickup = nullptr;

    // Shows the lights by the generator, then applies the states.
    void Apply() override;

protected:
    void Subscribe() override;
    void ApplyState(const RoomState& state) override;
    void AfterApply() override;

private:
    void TakeItem(platform::GameObject* object, Item*& item, Pickup*& pickup, std::int32_t state);
    void SetCarKeysAvailability() const;
};
