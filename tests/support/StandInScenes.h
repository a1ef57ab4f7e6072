#pragma once

#include "platform/scene.h"

// Registers the small test room (BuildTestRoom) as "E1_Intro" and as each room "E1_R1" to
// "E1_R9" that the game does not have yet, so the flow has somewhere to go.
void RegisterStandInRooms(platform::SceneManager& scenes);
