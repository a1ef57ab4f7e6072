#pragma once

#include "platform/object.h"

#include <string_view>

// Sets the trigger on the object's animator; nothing without an object or animator.
void SetTriggerOn(platform::GameObject* object, std::string_view trigger);
// Enters room 1 with no entry position or direction, as the intro ends.
void LoadRoomOne();
