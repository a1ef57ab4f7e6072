/*
 * Fills the gaps in the episode's ten scene names; a room registered before the call keeps its own
 * builder.
 */
#include "support/StandInScenes.h"

#include "support/GameWorld.h"

#include <string>

void RegisterStandInRooms(platform::SceneManager& scenes) {
    for (int room = 0; room <= 9; ++room) {
        const std::string name = room == 0 ? "E1_Intro" : "E1_R" + std::to_string(room);
        if (!scenes.IsRegistered(name)) {
            scenes.Register(name, BuildTestRoom);
        }
    }
}
