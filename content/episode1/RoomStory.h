#pragma once

#include "platform/event.h"

#include <string>
#include <string_view>

// Game-wide: what a room shows the player beyond its interactions (an e-mail page read, the
// lights going on) as a kind and a detail, for traces. Nothing in the game reads it.
class RoomStory {
public:
    static inline platform::Event<RoomStory, std::string_view, const std::string&> Told;

    // Raises Told.
    static void Tell(std::string_view kind, const std::string& detail) { Told.Raise(kind, detail); }
};
