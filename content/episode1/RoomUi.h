#pragma once

#include <string_view>

namespace platform {
class GameObject;
}

// Shows or hides the inventory button and the using slot.
void SetInventoryControlsShown(bool shown);

// Shows the room's lights (scale 1) while the generator runs, else hides them; lights going on
// are reported for the trace ("lights", "on in room N").
void SwitchLights(platform::GameObject* lights, bool on, int room);

// The persistent canvas's settings button ("SettingsButtonContainer"), or null.
platform::GameObject* SettingsButton();

// The first object of the loaded room with that name, inactive ones included, or null.
platform::GameObject* FindInRoomIncludingInactive(std::string_view name);
