/*
 * Holds the registry's single set of process-wide values and finds shared objects by name on each
 * call, so no object pointer is kept across a scene change.
 */
#include "base/GlobalProperties.h"

#include "base/ComponentLookup.h"
#include "base/GameControllerBase.h"

using component_lookup::ComponentOfNamed;
using platform::GameObject;

GlobalProperties::Values& GlobalProperties::values() {
    static Values current;
    return current;
}

GameControllerBase* GlobalProperties::Controller() {
    return ComponentOfNamed<GameControllerBase>("GameController");
}

GameObject* GlobalProperties::UsingSlotGameObject() {
    return platform::Scenes().Find("UsingSlot");
}

GameObject* GlobalProperties::SubtitleContainer() {
    return platform::Scenes().Find("SubtitleContainer");
}

GameObject* component_lookup::ControllerChild(std::string_view path) {
    const GameControllerBase* controller = GlobalProperties::Controller();
    // The search starts at the controller's transform, so a missing controller and a missing child
    // both end in null.
    platform::Transform* child =
        controller != nullptr ? controller->transform().Find(path) : nullptr;
    return child != nullptr ? &child->gameObject() : nullptr;
}
