#pragma once

#include "platform/geometry.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace platform {

class Component;
class GameObject;
template <class T> constexpr std::uint8_t HooksOf();
class Scene;
class SceneManager;

// Base of everything a weak handle can point at: it carries the token that handles watch.
class Tracked {
public:
    Tracked() = default;
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked() = default;

    std::weak_ptr<const void> lifeToken() const { return life_; }

private:
    std::shared_ptr<const void> life_ = std::make_shared<char>(0);
};

// A reference that reads as empty once its target is destroyed. Keep one of these for anything
// that may outlive its target, such as across a scene load or a routine's wait.
template <class T> class Weak {
public:
    Weak() = default;
    Weak(T* target) : ptr_(target) { // NOLINT: implicit, like a pointer
        if (target != nullptr) {
            token_ = static_cast<const Tracked*>(target)->lifeToken();
        }
    }
    Weak(T& target) : Weak(&target) {} // NOLINT

    // The target, or null once it is gone.
    T* get() const { return token_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    friend bool operator==(const Weak& a, const Weak& b) { return a.get() == b.get(); }

private:
    std::weak_ptr<const void> token_;
    T* ptr_ = nullptr;
};

// Position and scale of an object, relative to its parent. There is no rotation: the game is 2D
// and turns characters by mirroring their scale.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    Vec3 localPosition;
    Vec3 localScale = Vec3::One();

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    Transform* GetChild(std::size_t index) const {
        return index < children_.size() ? children_[index] : nullptr;
    }

    // World position: the parent's world position plus the local position in parent scale.
    Vec3 position() const;
    // Moves the object so its world position becomes the given one.
    void SetPosition(Vec3 world);
    // The product of the local scales from the root down to this object.
    Vec3 lossyScale() const;
    // Re-parents the object, keeping its local values; null makes it a root.
    void SetParent(Transform* parent);
    // The direct child with that name, or a descendant by a "a/b/c" path; null when absent.
    // Inactive children are found too.
    Transform* Find(std::string_view path) const;
    // The first descendant with that name, depth first; inactive ones are found too.
    Transform* FindDeep(std::string_view name) const;
    Transform& root();

private:
    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

// Names for the 32 object layers; a layer is a number, the name table is the scene data's.
class LayerTable {
public:
    static constexpr int kCount = 32;
    static constexpr int kIgnoreRaycast = 2;

    LayerTable();
    // Gives a layer number a name.
    void Define(int layer, std::string name);
    // The layer's name, or "" for an unnamed or out-of-range layer.
    const std::string& NameOf(int layer) const;
    // The number of the layer with that name, or -1.
    int NumberOf(std::string_view name) const;

private:
    std::array<std::string, kCount> names_;
};

// A named scene object: a transform, a tag, a layer, an active flag and its components.
class GameObject final : public Tracked {
public:
    GameObject(std::string name, Scene& scene);
    ~GameObject() override;

    std::string name;
    int layer = 0;

    // The tag that lookups by tag find the object by.
    const std::string& tag() const { return tag_; }
    // Re-tags the object; lookups by tag see the new tag at once.
    void SetTag(std::string tag);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }

    bool activeSelf() const { return activeSelf_; }
    // Active itself and all its parents: only such objects receive calls and are found.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activating an object whose components were never created creates them.
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    // Marked for destruction; it goes at the end of the frame.
    bool destroyed() const { return destroyed_; }

    // Adds a component; its creation hook runs at once unless its scene is still being built.
    template <class T, class... A> T& AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *component;
        Attach(std::move(component), HooksOf<T>());
        return ref;
    }
    // The first component of that type (or derived from it), or null.
    template <class T> T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = As<T>(c.get())) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_) {
            if (auto* t = As<T>(c.get())) {
                found.push_back(t);
            }
        }
        return found;
    }
    // The first component of that type on this object or below it, depth first.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) {
            return nullptr;
        }
        if (auto* t = GetComponent<T>()) {
            return t;
        }
        for (Transform* child : transform_.children()) {
            if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) {
            return;
        }
        for (auto* t : GetComponents<T>()) {
            out.push_back(t);
        }
        for (Transform* child : transform_.children()) {
            child->gameObject().GetComponentsInChildren(out, includeInactive);
        }
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    // A final type is matched by its exact type: far cheaper than a cast across the hierarchy.
    // (C is always Component; a template parameter so the check waits for its definition.)
    template <class T, class C> static T* As(C* c) {
        if constexpr (std::is_final_v<T>) {
            return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
        } else {
            return dynamic_cast<T*>(c);
        }
    }

    friend class Scene;
    friend class SceneManager;
    friend class Transform;

    void Attach(std::unique_ptr<Component> component, std::uint8_t hooks);
    void RefreshActiveInHierarchy();
    void UpdateActiveInHierarchy(std::vector<GameObject*>& woken);

    Transform transform_{*this};
    Scene* scene_;
    std::string tag_ = "Untagged";
    // Where lookups meet the object among the others (the scene manager's ordering key).
    std::uint64_t lookupOrder_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    std::vector<std::unique_ptr<Component>> components_;
};

} // namespace platform
