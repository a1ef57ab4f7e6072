#pragma once

#include "save/RoomSetting.h"
#include "save/SharedString.h"

// What every room script offers: its key, its live record, putting the scene into the shape the
// states describe, and storing the record with the game controller.
class IRoomSetting {
public:
    virtual ~IRoomSetting() = default;

    virtual const SharedString& RoomName() const = 0;
    virtual void SetRoomName(SharedString roomName) = 0;
    virtual RoomSetting& Setting() = 0;
    virtual void SetSetting(RoomSetting setting) = 0;
    // Puts the scene objects into the shape for each state, in list order.
    virtual void Apply() = 0;
    // Stores the live setting with the game controller.
    virtual void Save() = 0;
};
