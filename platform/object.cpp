/*
 * Implements the transform tree, the layer names and the active state of scene objects. World
 * positions and scales are computed up the parent chain on each request, so moving a parent needs
 * no update below it. The active state is instead cached per object and pushed down the subtree
 * whenever an object's own flag or its parent changes, which also relists the components and has
 * those of woken objects created.
 */
#include "platform/object.h"

#include "platform/component.h"
#include "platform/scene.h"

#include <algorithm>

namespace platform {

Vec3 Transform::position() const {
    if (parent_ == nullptr) {
        return localPosition;
    }
    // Scales and offsets combine, without rotation: a parent at x 10 with scale 2 puts a child of
    // local x 3 at 16.
    return parent_->position() + Vec3::Scale(parent_->lossyScale(), localPosition);
}

void Transform::SetPosition(Vec3 world) {
    if (parent_ == nullptr) {
        localPosition = world;
        return;
    }
    const Vec3 origin = parent_->position();
    const Vec3 scale = parent_->lossyScale();
    // An axis scaled to zero has no local coordinate for the point; keep what is there.
    auto local = [](float w, float o, float s, float old) {
        return s == 0 ? old : (w - o) / s;
    };
    // The inverse of position(), axis by axis: world x 16 under a parent at 10 with scale 2 is
    // stored as 3.
    localPosition = {local(world.x, origin.x, scale.x, localPosition.x),
                     local(world.y, origin.y, scale.y, localPosition.y),
                     local(world.z, origin.z, scale.z, localPosition.z)};
}

Vec3 Transform::lossyScale() const {
    return parent_ == nullptr ? localScale : Vec3::Scale(parent_->lossyScale(), localScale);
}

// The local position and scale are kept as they are, so the world position usually changes with
// the parent. A null parent makes this a root.
void Transform::SetParent(Transform* parent) {
    if (parent == parent_ || parent == this) {
        return;
    }
    for (Transform* up = parent; up != nullptr; up = up->parent_) {
        if (up == this) {
            return; // would make a cycle
        }
    }
    if (parent_ != nullptr) {
        std::erase(parent_->children_, this);
    }
    parent_ = parent;
    if (parent_ != nullptr) {
        parent_->children_.push_back(this);
    }
    ++owner_.scene().manager().hierarchyVersion_;
    // The new parent may be active where the old one was not, or the reverse.
    owner_.RefreshActiveInHierarchy();
}

Transform* Transform::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : children_) {
        if (child->owner_.name == head) {
            if (slash == std::string_view::npos) {
                return child;
            }
            // A failed search below one match goes on to the next sibling of the same name, so
            // duplicates do not hide a path.
            if (Transform* found = child->Find(path.substr(slash + 1))) {
                return found;
            }
        }
    }
    return nullptr;
}

// Depth first: everything below one child is searched before the next sibling, so a deeper match
// can win over a shallower one.
Transform* Transform::FindDeep(std::string_view name) const {
    for (Transform* child : children_) {
        if (child->owner_.name == name) {
            return child;
        }
        if (Transform* found = child->FindDeep(name)) {
            return found;
        }
    }
    return nullptr;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_ != nullptr) {
        t = t->parent_;
    }
    return *t;
}

LayerTable::LayerTable() {
    Define(0, "Default");
    Define(1, "TransparentFX");
    Define(kIgnoreRaycast, "Ignore Raycast");
    Define(4, "Water");
    Define(5, "UI");
}

void LayerTable::Define(int layer, std::string name) {
    if (layer >= 0 && layer < kCount) {
        names_[static_cast<std::size_t>(layer)] = std::move(name);
    }
}

const std::string& LayerTable::NameOf(int layer) const {
    static const std::string unnamed;
    return layer >= 0 && layer < kCount ? names_[static_cast<std::size_t>(layer)] : unnamed;
}

int LayerTable::NumberOf(std::string_view name) const {
    // Layers without a name hold an empty string, which the search would otherwise match.
    if (name.empty()) {
        return -1;
    }
    const auto it = std::find(names_.begin(), names_.end(), name);
    return it == names_.end() ? -1 : static_cast<int>(it - names_.begin());
}

GameObject::GameObject(std::string name_, Scene& scene) : name(std::move(name_)), scene_(&scene) {}

GameObject::~GameObject() {
    scene_->manager().Unindex(*this);
    // Components die before the transform links they may still read.
    components_.clear();
}

void GameObject::SetTag(std::string tag) {
    if (tag == tag_) {
        return;
    }
    SceneManager& manager = scene_->manager();
    // Taken out under the old tag and indexed again under the new one, so the tag must change
    // between the two calls.
    manager.Unindex(*this);
    tag_ = std::move(tag);
    manager.Index(*this);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    std::vector<GameObject*> woken;
    UpdateActiveInHierarchy(woken);
    // Components are created only after the whole subtree has its new state, so code run by their
    // creation sees no half-updated hierarchy.
    for (GameObject* object : woken) {
        scene_->manager().CreateComponents(*object);
    }
}

void GameObject::UpdateActiveInHierarchy(std::vector<GameObject*>& woken) {
    const Transform* parent = transform_.parent();
    // Reads the parent's cached flag, so a parent must be updated before its children; the
    // recursion below keeps that order, and woken lists parents first.
    const bool now = activeSelf_ && (parent == nullptr || parent->gameObject().activeInHierarchy_);
    if (now && !activeInHierarchy_) {
        woken.push_back(this);
    }
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        for (auto& component : components_) {
            scene_->manager().hooks_.Relist(*component);
        }
    }
    for (Transform* child : transform_.children()) {
        child->gameObject().UpdateActiveInHierarchy(woken);
    }
}

void GameObject::Attach(std::unique_ptr<Component> component, std::uint8_t hooks) {
    // The owner and hooks must be in place before enrolling, since Relist reads both.
    component->object_ = this;
    component->hooks_ = hooks;
    Component& ref = *component;
    components_.push_back(std::move(component));
    scene_->manager().Enroll(ref);
}

} // namespace platform
