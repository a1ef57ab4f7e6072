#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

// One extra value of a room state; the game stores booleans and 32-bit integers.
using RoomStateValue = std::variant<bool, std::int32_t>;

// One numbered state of a room: false is the scene's initial shape, true the player's change.
struct RoomState {
    std::int32_t Id = 0;
    bool IsChanged = false;
    std::vector<RoomStateValue> Values;
};

// The recorded states of one room ("R1" … "R9") or of the whole game ("*"). States are shared
// records: a stored setting and a room's live setting hold the same RoomState objects.
struct RoomSetting {
    std::string RoomName;
    std::vector<std::shared_ptr<RoomState>> States;

    // The first state with that id, or null.
    RoomState* FindState(std::int32_t id) const;
};
