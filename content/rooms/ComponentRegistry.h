#pragma once

#include "content/rooms/SceneValues.h"
#include "platform/component.h"
#include "platform/event.h"
#include "platform/object.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// One field of a component type as a scene file names it.
struct ComponentField {
    std::string name;
    // How the value is written, for messages ("a number", "[x, y]").
    std::string kind;
    std::function<bool(const SceneJson&, const SceneReferences&)> check;
    std::function<void(platform::Component&, const SceneJson&, const SceneObjects&)> read;
    // Null for an event: its bindings are not in the component, and a dump takes them from
    // what the scene file bound (BoundEvents).
    std::function<SceneJson(const platform::Component&)> write;
};

// Checks an event's bindings, [{"object": PATH, "component": TYPE, "call": OPERATION}, ...].
bool CheckBindings(const SceneJson& j, const SceneReferences& refs);
// The bound calls, in order: each calls the operation on the target while it lives.
std::vector<std::function<void()>> BoundCalls(const SceneJson& j, const SceneObjects& objects);
// Remembers an event's bindings as the file gave them, for a dump of the built scene.
void RememberBindings(const platform::Component& component, const std::string& field,
                      const SceneJson& j);
// The bindings remembered for a component's event, or null.
const SceneJson* BoundEvents(const platform::Component& component, const std::string& field);

// A call a scene file may bind an event to: an operation of a component, with no argument or
// with one the binding gives ("argument": a value, or the path of an object).
struct ComponentOperation {
    std::string name;
    // Whether the binding's argument (null when it gives none) fits the operation.
    std::function<bool(const SceneJson* argument, const SceneReferences&)> checkArgument;
    // The call on the target with the argument, doing nothing once the target is gone.
    std::function<std::function<void()>(platform::Weak<platform::Component> target,
                                        const SceneJson* argument, const SceneObjects&)>
        bind;
};

// A component type a scene file may name: its factory, its fields, its operations and the
// objects it looks up by name when it runs (which the scene, or the persistent scene, must
// hold).
class ComponentType {
public:
    ComponentType(std::string name, std::function<platform::Component&(platform::GameObject&)> add,
                  std::unique_ptr<platform::Component> prototype)
        : name_(std::move(name)), add_(std::move(add)), prototype_(std::move(prototype)) {}

    const std::string& name() const { return name_; }
    platform::Component& AddTo(platform::GameObject& object) const { return add_(object); }
    // A component as built with no field set: what a dump leaves out.
    const platform::Component& prototype() const { return *prototype_; }
    const std::vector<ComponentField>& fields() const { return fields_; }
    const ComponentField* FindField(std::string_view name) const;
    const ComponentOperation* FindOperation(std::string_view name) const;
    const std::vector<std::string>& lookups() const { return lookups_; }
    // Whether a component is of exactly this type.
    bool Matches(const platform::Component& component) const {
        const platform::Component& built = *prototype_;
        return typeid(component) == typeid(built);
    }

    void AddField(ComponentField field) { fields_.push_back(std::move(field)); }
    void AddOperation(ComponentOperation operation) { operations_.push_back(std::move(operation)); }
    void AddLookup(std::string name) { lookups_.push_back(std::move(name)); }

private:
    std::string name_;
    std::function<platform::Component&(platform::GameObject&)> add_;
    std::unique_ptr<platform::Component> prototype_;
    std::vector<ComponentField> fields_;
    std::vector<ComponentOperation> operations_;
    std::vector<std::string> lookups_;
};

// Adds fields, operations and look-ups to one registered type T.
template <class T> class ComponentTypeBuilder {
public:
    explicit ComponentTypeBuilder(ComponentType& type) : type_(type) {}

    // A field read and written through a data member (of T or of a base of T).
    template <class V, class C> ComponentTypeBuilder& Field(std::string name, V C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        type_.AddField(
            {std::move(name), SceneValue<V>::kind,
             [](const SceneJson& j, const SceneReferences& refs) {
                 return SceneValue<V>::Check(j, refs);
             },
             [member](platform::Component& c, const SceneJson& j, const SceneObjects& objects) {
                 SceneValue<V>::Read(j, static_cast<T&>(c).*member, objects);
             },
             [member](const platform::Component& c) {
                 return SceneValue<V>::Write(static_cast<const T&>(c).*member);
             }});
        return *this;
    }
    // A field set and read through a setter and a getter.
    template <class V>
    ComponentTypeBuilder& Property(std::string name, void (T::*set)(V), V (T::*get)() const) {
        using Value = std::remove_cvref_t<V>;
        type_.AddField(
            {std::move(name), SceneValue<Value>::kind,
             [](const SceneJson& j, const SceneReferences& refs) {
                 return SceneValue<Value>::Check(j, refs);
             },
             [set](platform::Component& c, const SceneJson& j, const SceneObjects& objects) {
                 Value value{};
                 SceneValue<Value>::Read(j, value, objects);
                 (static_cast<T&>(c).*set)(value);
             },
             [get](const platform::Component& c) {
                 return SceneValue<Value>::Write((static_cast<const T&>(c).*get)());
             }});
        return *this;
    }
    // An event whose raises call the operations the file binds it to, for the component's
    // lifetime.
    template <class O, class... A>
    ComponentTypeBuilder& Event(std::string name, platform::Event<O, A...> T::*member) {
        std::string field = name;
        type_.AddField({std::move(name), "a list of {object, component, call}", &CheckBindings,
                        [member, field](platform::Component& c, const SceneJson& j,
                                        const SceneObjects& objects) {
                            RememberBindings(c, field, j);
                            for (auto& call : BoundCalls(j, objects)) {
                                c.Listen(static_cast<T&>(c).*member,
                                         [call = std::move(call)](A...) { call(); });
                            }
                        },
                        nullptr});
        return *this;
    }
    // A field with its own codec (V's), read and written through the functions.
    template <class V, class Set, class Get>
    ComponentTypeBuilder& Accessor(std::string name, Set set, Get get) {
        type_.AddField(
            {std::move(name), SceneValue<V>::kind,
             [](const SceneJson& j, const SceneReferences& refs) {
                 return SceneValue<V>::Check(j, refs);
             },
             [set](platform::Component& c, const SceneJson& j, const SceneObjects& objects) {
                 V value{};
                 SceneValue<V>::Read(j, value, objects);
                 set(static_cast<T&>(c), std::move(value));
             },
             [get](const platform::Component& c) {
                 return SceneValue<V>::Write(get(static_cast<const T&>(c)));
             }});
        return *this;
    }
    ComponentTypeBuilder& Operation(std::string name, void (T::*operation)()) {
        type_.AddOperation(
            {std::move(name),
             [](const SceneJson* argument, const SceneReferences&) { return argument == nullptr; },
             [operation](platform::Weak<platform::Component> target, const SceneJson*,
                         const SceneObjects&) -> std::function<void()> {
                 return [target, operation] {
                     if (platform::Component* live = target.get()) {
                         (static_cast<T*>(live)->*operation)();
                     }
                 };
             }});
        return *this;
    }
    // An operation taking a whole number: the binding's argument.
    ComponentTypeBuilder& Operation(std::string name, void (T::*operation)(int)) {
        type_.AddOperation(
            {std::move(name),
             [](const SceneJson* argument, const SceneReferences&) {
                 return argument != nullptr && argument->is_number_integer();
             },
             [operation](platform::Weak<platform::Component> target, const SceneJson* argument,
                         const SceneObjects&) -> std::function<void()> {
                 return [target, operation, value = argument->get<int>()] {
                     if (platform::Component* live = target.get()) {
                         (static_cast<T*>(live)->*operation)(value);
                     }
                 };
             }});
        return *this;
    }
    // Operations on an object of the scene: the binding's argument is its path.
    ComponentTypeBuilder& Operation(std::string name, void (T::*operation)(platform::GameObject&)) {
        return OnObject(std::move(name), [operation](T& t, platform::GameObject& object) {
            (t.*operation)(object);
        });
    }
    ComponentTypeBuilder& Operation(std::string name,
                                    void (T::*operation)(const platform::GameObject&)) {
        return OnObject(std::move(name), [operation](T& t, platform::GameObject& object) {
            (t.*operation)(object);
        });
    }
    ComponentTypeBuilder& Operation(std::string name, void (T::*operation)(platform::GameObject*)) {
        return OnObject(std::move(name), [operation](T& t, platform::GameObject& object) {
            (t.*operation)(&object);
        });
    }
    ComponentTypeBuilder& LooksUp(std::string objectName) {
        type_.AddLookup(std::move(objectName));
        return *this;
    }

private:
    template <class Call> ComponentTypeBuilder& OnObject(std::string name, Call call) {
        using Path = SceneValue<platform::GameObject*>;
        type_.AddOperation(
            {std::move(name),
             [](const SceneJson* argument, const SceneReferences& refs) {
                 return argument != nullptr && !argument->is_null() && Path::Check(*argument, refs);
             },
             [call](platform::Weak<platform::Component> target, const SceneJson* argument,
                    const SceneObjects& objects) -> std::function<void()> {
                 platform::GameObject* object = nullptr;
                 Path::Read(*argument, object, objects);
                 return [target, call, weak = platform::Weak<platform::GameObject>(object)] {
                     platform::Component* live = target.get();
                     platform::GameObject* on = weak.get();
                     if (live != nullptr && on != nullptr) {
                         call(*static_cast<T*>(live), *on);
                     }
                 };
             }});
        return *this;
    }

    ComponentType& type_;
};

// The component types scene files may name, by type name.
class ComponentRegistry {
public:
    template <class T> ComponentTypeBuilder<T> Register(std::string name) {
        auto type = std::make_unique<ComponentType>(
            name,
            [](platform::GameObject& object) -> platform::Component& {
                return object.AddComponent<T>();
            },
            std::make_unique<T>());
        ComponentType& added = *type;
        types_[std::move(name)] = std::move(type);
        return ComponentTypeBuilder<T>(added);
    }

    // The type of that name, or null.
    const ComponentType* Find(std::string_view name) const;
    // The registered type a component is exactly of, or null.
    const ComponentType* TypeOf(const platform::Component& component) const;

private:
    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> types_;
};
