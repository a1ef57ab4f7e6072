#pragma once

#include "platform/engine.h"

#include <string_view>

// The look-up steps the registry's definitions share.
namespace component_lookup {

// The object's component of type T, or null for no object or no such component.
template <class T> T* ComponentOf(platform::GameObject* object) {
    return object != nullptr ? object->GetComponent<T>() : nullptr;
}

// The component of type T of the first loaded object with that name, or null.
template <class T> T* ComponentOfNamed(std::string_view name) {
    return ComponentOf<T>(platform::Scenes().Find(name));
}

// The object at that path under the controller's object, or null.
platform::GameObject* ControllerChild(std::string_view path);

} // namespace component_lookup
