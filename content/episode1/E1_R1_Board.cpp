#include "content/episode1/E1_R1_Board.h"

#include "base/InputLock.h"
#include "content/rooms/RoomScript.h"
#include "interaction/UseItem.h"

// Every press subscribes again; the handler only sets scales, so repeated calls are harmless.
void E1_R1_Board::OnPressed() {
    useItem = gameObject().GetComponent<UseItem>();
    if (useItem != nullptr) {
        Listen(useItem->OnAfterItemUsed, [this] { UseItem_OnAfterItemUsed(); });
    }
}

void E1_R1_Board::UseItem_OnAfterItemUsed() {
    RoomScript::SetShown(boardObject, true);
    RoomScript::SetShown(backButton, true);
}

void E1_R1_Board::OnBoardClosed() {
    RoomScript::SetShown(boardObject, false);
    RoomScript::SetShown(backButton, false);
    SetInputLocked(false);
}
