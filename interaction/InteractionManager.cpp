/*
 * Polls the door keypad's process-wide result and, once access is granted, enables the door's
 * DoorInteraction and disables its crowbar and keypad uses, setting the flags again on each frame
 * so that a later change to them does not last.
 */
#include "interaction/InteractionManager.h"

#include "interaction/DoorInteraction.h"
#include "interaction/KeypadButton.h"
#include "interaction/UseCrowbarOnDoor.h"
#include "interaction/UseKeypad.h"
#include "platform/engine.h"

void InteractionManager::OnFrame() {
    if (!KeypadButton::accessGranted()) {
        return;
    }
    platform::GameObject* door = platform::Scenes().Find("Door");
    if (door == nullptr) {
        return;
    }
    if (auto* open = door->GetComponent<DoorInteraction>()) {
        open->IsEnabled = true;
    }
    if (auto* crowbar = door->GetComponent<UseCrowbarOnDoor>()) {
        crowbar->IsEnabled = false;
    }
    if (auto* keypad = door->GetComponent<UseKeypad>()) {
        keypad->IsEnabled = false;
    }
}
