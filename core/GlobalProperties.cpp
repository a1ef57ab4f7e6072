/*
 * Gives the rest of the game its shared objects by looking them up in the scene on each call, and
 * holds the one set of process-wide values. Nothing found is cached here, so a lookup reflects the
 * scenes loaded at that moment. The accessors return null when the object or its component is
 * missing, so callers must test the result.
 */
#include "core/GlobalProperties.h"

#include "core/CharacterRepository.h"
#include "core/GameController.h"
#include "core/SaveGameIcon.h"
#include "input/ClickDetector.h"
#include "inventory/InventoryButton.h"
#include "inventory/InventoryManager.h"
#include "inventory/ItemInfoPopUp.h"
#include "inventory/ItemSlot.h"
#include "navigation/NavAgent.h"
#include "platform/engine.h"
#include "presentation/AudioManager.h"
#include "presentation/DesolveScreen.h"
#include "presentation/ReverseTimer.h"

using platform::GameObject;

namespace {
// Passes a null object through as null, so a scene lookup can be fed in directly without a test in
// between.
template <class T> T* ComponentOf(GameObject* object) {
    return object != nullptr ? object->GetComponent<T>() : nullptr;
}

template <class T> T* ComponentOfNamed(std::string_view name) {
    return ComponentOf<T>(platform::Scenes().Find(name));
}
} // namespace

// A function-local static: it is built on the first call, and later calls share that same instance
// by reference.
GlobalProperties::Values& GlobalProperties::values() {
    static Values current;
    return current;
}

::GameController* GlobalProperties::GameController() {
    // The leading :: names the class, because inside GlobalProperties the bare name means this
    // accessor.
    return ComponentOfNamed<::GameController>("GameController");
}

::ClickDetector* GlobalProperties::ClickDetector() {
    return ComponentOfNamed<::ClickDetector>("GameController");
}

NavAgent* GlobalProperties::Agent() {
    // The character is found by tag, so its object may bear a different name in each room.
    return ComponentOf<NavAgent>(platform::Scenes().FindWithTag("NavAgent"));
}

InventoryManager* GlobalProperties::Inventory() {
    return ComponentOfNamed<InventoryManager>("Inventory");
}

::InventoryButton* GlobalProperties::InventoryButton() {
    return ComponentOfNamed<::InventoryButton>("InventoryButton");
}

ItemSlot* GlobalProperties::UsingSlot() {
    const ::GameController* controller = GameController();
    if (controller == nullptr) {
        return nullptr;
    }
    // The path starts at the controller's own transform, so a slot elsewhere in the scene is not
    // picked up.
    platform::Transform* slot = controller->transform().Find("Canvas/UsingSlot");
    return slot != nullptr ? slot->gameObject().GetComponent<ItemSlot>() : nullptr;
}

GameObject* GlobalProperties::UsingSlotGameObject() {
    return platform::Scenes().Find("UsingSlot");
}

::ItemInfoPopUp* GlobalProperties::ItemInfoPopUp() {
    return ComponentOfNamed<::ItemInfoPopUp>("ItemInfoPopUp");
}

::DesolveScreen* GlobalProperties::DesolveScreen() {
    return ComponentOfNamed<::DesolveScreen>("DesolveScreen");
}

::ReverseTimer* GlobalProperties::ReverseTimer() {
    return ComponentOfNamed<::ReverseTimer>("Timer");
}

::SaveGameIcon* GlobalProperties::SaveGameIcon() {
    return ComponentOfNamed<::SaveGameIcon>("SaveGameIcon");
}

GameObject* GlobalProperties::SubtitleContainer() {
    return platform::Scenes().Find("SubtitleContainer");
}

::CharacterRepository* GlobalProperties::CharacterRepository() {
    return ComponentOf<::CharacterRepository>(SubtitleContainer());
}

::AudioManager* GlobalProperties::AudioManager() {
    return platform::Scenes().FindObjectOfType<::AudioManager>();
}
