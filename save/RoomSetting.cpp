/*
 * Lets a missing list read as empty: the non-const accessors create it, which turns null into an
 * empty list in the record, while the const ones, used by FindState, return a shared empty list
 * and leave null alone.
 */
#include "save/RoomSetting.h"

RoomState::ValueList& RoomState::Values() {
    if (!_values) {
        _values.emplace();
    }
    return *_values;
}

const RoomState::ValueList& RoomState::Values() const {
    static const ValueList kNone;
    return _values ? *_values : kNone;
}

RoomSetting::StateList& RoomSetting::States() {
    if (!_states) {
        _states.emplace();
    }
    return *_states;
}

const RoomSetting::StateList& RoomSetting::States() const {
    static const StateList kNone;
    return _states ? *_states : kNone;
}

RoomState* RoomSetting::FindState(std::int32_t id) const {
    for (const auto& state : States()) {
        if (state && state->Id == id) {
            return state.get();
        }
    }
    return nullptr;
}
