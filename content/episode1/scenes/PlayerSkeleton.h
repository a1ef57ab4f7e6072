#pragma once

#include "platform/object.h"

// Gives the player character its skeleton: the left hand "HandLeft", the backpack ("BackPack",
// "BackPackBandLeft", "BackPackBandRight", shown) and the rope it hangs from in room 1 ("Rope").
void AddPlayerSkeleton(platform::GameObject& character);
