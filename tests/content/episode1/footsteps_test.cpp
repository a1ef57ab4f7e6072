/*
 * Walks the character a short way in each listed room and counts the footstep clips the audio
 * reports as started. Each room gets a fresh world, and listening begins only after the entry, so
 * earlier sounds are not counted.
 */
#include "navigation/NavAgent.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "support/EpisodeRooms.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace {

struct Entrance {
    int room;
    int from;
};

// Rooms 2 to 9 but the acid room, whose entry is a cut-scene.
const Entrance kRooms[] = {{2, 1}, {3, 2}, {4, 2}, {6, 2}, {7, 6}, {8, 2}, {9, 3}};

} // namespace

TEST(PlayerFootsteps, WalkingInEveryRoomPlaysAStepForEachFoot) {
    for (const Entrance& entrance : kRooms) {
        SCOPED_TRACE("room " + std::to_string(entrance.room));
        EpisodeWorld world;
        world.EnterFrom(entrance.room, entrance.from);
        int steps = 0;
        auto heard = world.engine->audio().started.Subscribe(
            [&steps](const platform::AudioSource&, const platform::AudioClip& clip) {
                steps += clip.name == "FX_Footstep" ? 1 : 0;
            });
        const platform::Vec2 start = world.agentPosition();
        // The tap goes toward x = 0: from -6 it lands at -3.5, from 6 at 3.5.
        world.TapAt({start.x + (start.x < 0 ? 2.5f : -2.5f), start.y});
        world.RunSeconds(1.5);
        EXPECT_GT(std::abs(world.agentPosition().x - start.x), 1);
        EXPECT_GE(steps, 2);
    }
}
