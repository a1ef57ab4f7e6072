/*
 * Swaps the fuse box's two pictures, showing one and hiding the other in each call.
 */
#include "content/episode1/E1_R5_FuseBoxDoor.h"

#include "content/rooms/RoomScript.h"

void E1_R5_FuseBoxDoor::Open() {
    RoomScript::SetShown(open, true);
    RoomScript::SetShown(closed, false);
}

void E1_R5_FuseBoxDoor::Close() {
    RoomScript::SetShown(closed, true);
    RoomScript::SetShown(open, false);
}
