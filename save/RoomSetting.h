#pragma once

#include "save/SharedString.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

// One extra value of a room state: null, or a value of one of the save file's primitive types
// (the game stores booleans and 32-bit integers). char16_t is a UTF-16 code unit.
using RoomStateValue = std::variant<std::monostate, bool, std::uint8_t, char16_t, double,
                                    std::int16_t, std::int32_t, std::int64_t, std::int8_t, float,
                                    std::uint16_t, std::uint32_t, std::uint64_t, SharedString>;

// One numbered state of a room: false is the scene's initial shape, true the player's change.
struct RoomState {
    using ValueList = std::vector<RoomStateValue>;

    std::int32_t Id = 0;
    bool IsChanged = false;
    // The stored list; null until first accessed through Values().
    std::optional<ValueList> _values;

    // The extra values, created empty on first access.
    ValueList& Values();
    // The extra values; empty while the list does not exist.
    const ValueList& Values() const;
};

// The recorded states of one room ("R1" … "R9") or of the whole game ("*"). States are shared
// records: a stored setting and a room's live setting hold the same RoomState objects.
struct RoomSetting {
    using StateList = std::vector<std::shared_ptr<RoomState>>;

    // A setting without a name whose state list does not exist yet.
    RoomSetting() = default;
    // A setting holding those states.
    RoomSetting(SharedString roomName, StateList states)
        : RoomName(std::move(roomName)), _states(std::move(states)) {}

    SharedString RoomName;
    // The stored list; null until first accessed through States().
    std::optional<StateList> _states;

    // The states, created empty on first access.
    StateList& States();
    // The states; empty while the list does not exist.
    const StateList& States() const;

    // The first state with that id, or null.
    RoomState* FindState(std::int32_t id) const;
};
