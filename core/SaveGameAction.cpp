#include "core/SaveGameAction.h"

#include "core/GameController.h"
#include "core/base/GlobalProperties.h"

void SaveGameAction::OnFirstFrame() {
    const GameController* controller = GlobalProperties::GameController();
    if (controller != nullptr && controller->SaveGameObject &&
        controller->SaveGameObject->RoomNumber > 1) {
        GlobalProperties::SetAllowPickup(true);
    }
}
