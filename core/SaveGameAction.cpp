/*
 * Reads the controller's last loaded record; with none, or one for room 1, the pickup flag keeps
 * its value.
 */
#include "core/SaveGameAction.h"

#include "base/GlobalProperties.h"
#include "core/GameController.h"

void SaveGameAction::OnFirstFrame() {
    const GameController* controller = GlobalProperties::GameController();
    if (controller != nullptr && controller->SaveGameObject &&
        controller->SaveGameObject->RoomNumber > 1) {
        GlobalProperties::SetAllowPickup(true);
    }
}
