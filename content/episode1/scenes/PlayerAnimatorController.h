#pragma once

#include "platform/animation.h"

#include <memory>

// The player character's controller for play, shared by every room: "Idle", "Walk" and "Run"
// on the float "Speed"; "Pickup" and "Pickup_Sit" (tagged "Pickup") on their triggers; the
// item-use action "UseItem" (tagged "Action") on its trigger. Each action returns to "Idle"
// through a blend, during which a pick-up takes place.
std::shared_ptr<const platform::AnimatorController> PlayerAnimatorController();
