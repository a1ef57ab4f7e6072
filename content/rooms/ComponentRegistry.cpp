/*
 * Turns the event bindings of a scene file into callable functions, and finds registered component
 * types with their fields and operations. A binding list goes through CheckBindings first, against
 * type information alone, and then through BoundCalls, which resolves it to live objects and
 * relies on the shape already checked. RememberBindings keeps the JSON beside a weak reference to
 * its component in one process-wide list, where BoundEvents finds it again.
 */
#include "content/rooms/ComponentRegistry.h"

#include <algorithm>

namespace {

struct Remembered {
    platform::Weak<const platform::Component> component;
    std::string field;
    SceneJson bindings;
};

// The bindings of the live components built from scene files; entries of destroyed components
// are dropped as new ones come.
std::vector<Remembered>& RememberedBindings() {
    static std::vector<Remembered> remembered;
    return remembered;
}

// The component of exactly that registered type on the object, or null.
platform::Component* ComponentOfType(platform::GameObject& object, const ComponentType& type) {
    for (const auto& component : object.components()) {
        if (type.Matches(*component)) {
            return component.get();
        }
    }
    return nullptr;
}

} // namespace

// The pointer leads into the type's vector, so a later AddField may invalidate it.
const ComponentField* ComponentType::FindField(std::string_view name) const {
    const auto found = std::find_if(fields_.begin(), fields_.end(),
                                    [name](const ComponentField& f) { return f.name == name; });
    return found != fields_.end() ? &*found : nullptr;
}

const ComponentOperation* ComponentType::FindOperation(std::string_view name) const {
    const auto found = std::find_if(operations_.begin(), operations_.end(),
                                    [name](const ComponentOperation& o) { return o.name == name; });
    return found != operations_.end() ? &*found : nullptr;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    const auto found = types_.find(name);
    return found != types_.end() ? found->second.get() : nullptr;
}

// Walks the types in name order; a class registered under two names is reported under the one that
// sorts first.
const ComponentType* ComponentRegistry::TypeOf(const platform::Component& component) const {
    for (const auto& [name, type] : types_) {
        if (type->Matches(component)) {
            return type.get();
        }
    }
    return nullptr;
}

bool CheckBindings(const SceneJson& j, const SceneReferences& refs) {
    if (!j.is_array()) {
        return false;
    }
    for (const SceneJson& binding : j) {
        // The object test comes first because value() throws on anything else. A missing key
        // yields null and so fails is_string. The size test refuses stray keys: three names plus a
        // misspelt "argumnt" make 4 entries where 3 are expected.
        if (!binding.is_object() || !binding.value("object", SceneJson()).is_string() ||
            !binding.value("component", SceneJson()).is_string() ||
            !binding.value("call", SceneJson()).is_string() ||
            binding.size() != (binding.contains("argument") ? 4u : 3u)) {
            return false;
        }
        const auto* types = refs.TypesAt(binding["object"].get<std::string>());
        if (types == nullptr) {
            return false;
        }
        const std::string component = binding["component"].get<std::string>();
        // The list may hold null entries, which are skipped.
        const auto type = std::find_if(types->begin(), types->end(), [&](const ComponentType* t) {
            return t != nullptr && t->name() == component;
        });
        const ComponentOperation* operation =
            type != types->end() ? (*type)->FindOperation(binding["call"].get<std::string>())
                                 : nullptr;
        const SceneJson* argument = binding.contains("argument") ? &binding["argument"] : nullptr;
        if (operation == nullptr || !operation->checkArgument(argument, refs)) {
            return false;
        }
    }
    return true;
}

std::vector<std::function<void()>> BoundCalls(const SceneJson& j, const SceneObjects& objects) {
    std::vector<std::function<void()>> calls;
    for (const SceneJson& binding : j) {
        platform::GameObject* object = objects.ObjectAt(binding["object"].get<std::string>());
        const ComponentType* type = objects.TypeNamed(binding["component"].get<std::string>());
        platform::Component* target =
            object != nullptr && type != nullptr ? ComponentOfType(*object, *type) : nullptr;
        const ComponentOperation* operation =
            type != nullptr ? type->FindOperation(binding["call"].get<std::string>()) : nullptr;
        // A binding that no longer resolves is dropped and the rest keep their order, so the
        // result can be shorter than the list.
        if (target == nullptr || operation == nullptr) {
            continue;
        }
        const SceneJson* argument = binding.contains("argument") ? &binding["argument"] : nullptr;
        calls.push_back(operation->bind(target, argument, objects));
    }
    return calls;
}

void RememberBindings(const platform::Component& component, const std::string& field,
                      const SceneJson& j) {
    auto& remembered = RememberedBindings();
    // Pruning happens only here, so entries of destroyed components stay until the next event is
    // remembered.
    std::erase_if(remembered, [](const Remembered& r) { return r.component.get() == nullptr; });
    remembered.push_back({&component, field, j});
}

// The result points into the shared list, and the next RememberBindings may move or erase it. A
// dead component's entry yields null, so it can't match a new component at the same address.
const SceneJson* BoundEvents(const platform::Component& component, const std::string& field) {
    for (const Remembered& r : RememberedBindings()) {
        if (r.component.get() == &component && r.field == field) {
            return &r.bindings;
        }
    }
    return nullptr;
}
