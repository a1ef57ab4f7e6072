/*
 * Reads and writes two independent lock flags on the controller found at each call, so the lock
 * state belongs to that controller object.
 */
#include "base/InputLock.h"

#include "base/GameControllerBase.h"
#include "base/GlobalProperties.h"

void SetInputLocked(bool locked) {
    if (GameControllerBase* controller = GlobalProperties::Controller()) {
        controller->isInputLocked = locked;
    }
}

void SetInventoryHoldsInput(bool held) {
    if (GameControllerBase* controller = GlobalProperties::Controller()) {
        controller->inventoryHoldsInput = held;
    }
}

bool IsInputLocked() {
    const GameControllerBase* controller = GlobalProperties::Controller();
    // Clearing one flag leaves input locked while the other is set.
    return controller != nullptr && (controller->isInputLocked || controller->inventoryHoldsInput);
}
