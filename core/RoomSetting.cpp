/*
 * Searches in list order and skips null entries; the returned pointer is still owned by States.
 */
#include "core/RoomSetting.h"

RoomState* RoomSetting::FindState(std::int32_t id) const {
    for (const auto& state : States) {
        if (state && state->Id == id) {
            return state.get();
        }
    }
    return nullptr;
}
