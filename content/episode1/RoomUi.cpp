#include "content/episode1/RoomUi.h"

#include "content/episode1/RoomStory.h"
#include "core/GameController.h"
#include "core/base/GlobalProperties.h"
#include "inventory/InventoryButton.h"
#include "inventory/ItemSlot.h"
#include "platform/engine.h"
#include "platform/text.h"

#include <string>

void SayLine(std::string_view en, std::string_view fa, float seconds) {
    if (GameController* controller = GlobalProperties::GameController()) {
        controller->ShowSubTitle(true, {GameController::Dialog{0, platform::ShapeRtl(fa),
                                                               std::string(en), seconds, "EL"}});
    }
}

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
    if (on) {
        RoomStory::Tell("lights", "on in room " + std::to_string(room));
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
        if (object->name == name && !object->destroyed()) {
            return object.get();
        }
    }
    return nullptr;
}
