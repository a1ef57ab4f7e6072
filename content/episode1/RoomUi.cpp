/*
 * Helpers shared by the rooms for the inventory controls, the lights, the settings button and
 * finding objects by name. Each copes with a missing target by doing nothing or returning null, so
 * callers need not check beforehand.
 */
#include "content/episode1/RoomUi.h"

#include "base/GlobalProperties.h"
#include "core/GameController.h"
#include "interaction/Interaction.h"
#include "inventory/InventoryButton.h"
#include "inventory/ItemSlot.h"
#include "platform/engine.h"

#include <string>

void SetInventoryControlsShown(bool shown) {
    if (InventoryButton* button = GlobalProperties::InventoryButton()) {
        shown ? button->Show() : button->Hide();
    }
    if (ItemSlot* slot = GlobalProperties::UsingSlot()) {
        shown ? slot->Show() : slot->Hide();
    }
}

void SwitchLights(platform::GameObject* lights, bool on, int room) {
    if (lights == nullptr) {
        return;
    }
    lights->transform().localScale = on ? platform::Vec3::One() : platform::Vec3::Zero();
    // Reported on each call with the lights on, not just on a change from off, so applying a room
    // again reports them again.
    if (on) {
        Interaction::ReportStory("lights", "on in room " + std::to_string(room));
    }
}

platform::GameObject* SettingsButton() {
    const GameController* controller = GlobalProperties::GameController();
    platform::Transform* button =
        controller != nullptr ? controller->transform().Find("Canvas/SettingsButtonContainer")
                              : nullptr;
    return button != nullptr ? &button->gameObject() : nullptr;
}

platform::GameObject* FindInRoomIncludingInactive(std::string_view name) {
    const platform::Scene* room = platform::Scenes().activeScene();
    if (room == nullptr) {
        return nullptr;
    }
    for (const auto& object : room->objects()) {
        // A destroyed object can still be in the list; without this check it could be returned in
        // place of a live one of the same name further on.
        if (object->name == name && !object->destroyed()) {
            return object.get();
        }
    }
    return nullptr;
}
