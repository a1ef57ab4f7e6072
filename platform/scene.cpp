/*
 * Owns the scenes and their objects, answers lookups by name and tag, and drives components from
 * creation to destruction. Destroy only marks; Flush later runs the destruction hooks, frees the
 * marked objects and then builds a requested scene. Objects live either in the loaded scene or in
 * the persistent set, which survives a load. Besides the owning lists there are raw pointers in
 * the component list, the hook lists, physics and the tag index, and these must be cleared before
 * an object is freed.
 */
#include "platform/scene.h"

#include "platform/component.h"
#include "platform/log.h"
#include "platform/physics2d.h"
#include "platform/routine.h"

#include <algorithm>

namespace platform {

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(std::move(name), *this);
    GameObject& ref = *object;
    objects_.push_back(std::move(object));
    // Enlisting assigns the lookup position and enters the object in the tag index.
    manager_.Enlist(ref);
    if (parent != nullptr) {
        ref.transform().SetParent(&parent->transform());
    }
    return ref;
}

SceneManager::SceneManager(Log& log, Physics2D& physics, RoutineScheduler& routines)
    : log_(log), physics_(physics), routines_(routines),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad", *this)) {}

SceneManager::~SceneManager() {
    // Done in the destructor's body, while the members that destruction hooks may use are still
    // alive.
    UnloadAll();
}

void SceneManager::UnloadAll() {
    for (auto& scene : loaded_) {
        for (auto& object : scene->objects_) {
            Destroy(*object);
        }
    }
    for (auto& object : persistent_->objects_) {
        Destroy(*object);
    }
    DestroyMarked();
    // The scenes go last, because DestroyMarked walks them to detach and free their objects.
    loaded_.clear();
}

void SceneManager::Register(std::string name, SceneBuilder builder) {
    builders_[std::move(name)] = std::move(builder);
}

bool SceneManager::IsRegistered(std::string_view name) const {
    return builders_.find(name) != builders_.end();
}

void SceneManager::LoadScene(std::string_view name) {
    if (!IsRegistered(name)) {
        const Scene* current = activeScene();
        log_.Write("scene \"" + std::string(name) + "\" is not registered; staying in \"" +
                   (current != nullptr ? current->name() : std::string()) + "\"");
        return;
    }
    // Takes effect at the next Flush, so the calling component's scene is not torn down under it.
    // A second request before then replaces the first.
    pending_ = std::string(name);
}

bool SceneManager::LoadSceneNow(std::string_view name) {
    if (!IsRegistered(name)) {
        log_.Write("scene \"" + std::string(name) + "\" is not registered");
        return false;
    }
    // An immediate load cancels a request still waiting for Flush.
    pending_.reset();
    Build(std::string(name));
    return true;
}

Scene* SceneManager::activeScene() const {
    return loaded_.empty() ? nullptr : loaded_.back().get();
}

void SceneManager::DontDestroyOnLoad(GameObject& object) {
    // The whole tree moves, starting from its root, even when a child is passed in.
    Transform& root = object.transform().root();
    Scene& from = root.gameObject().scene();
    if (&from == persistent_.get()) {
        return;
    }
    std::vector<GameObject*> tree;
    auto collect = [&tree](auto& self, Transform& t) -> void {
        tree.push_back(&t.gameObject());
        for (Transform* child : t.children()) {
            self(self, *child);
        }
    };
    // The tree is gathered before anything moves; members that belong to another scene than the
    // root's are then skipped.
    collect(collect, root);
    for (GameObject* member : tree) {
        auto it = std::find_if(from.objects_.begin(), from.objects_.end(),
                               [member](const auto& o) { return o.get() == member; });
        if (it != from.objects_.end()) {
            persistent_->objects_.push_back(std::move(*it));
            from.objects_.erase(it);
            // The order of these three steps matters: Unindex searches by the old lookup position,
            // and Enlist picks the new one from scene_.
            Unindex(*member);
            member->scene_ = persistent_.get();
            Enlist(*member);
        }
    }
}

void SceneManager::Destroy(GameObject& object) {
    // Stops repeated calls and also ends the recursion at subtrees already marked.
    if (object.destroyed_) {
        return;
    }
    object.destroyed_ = true;
    for (auto& component : object.components_) {
        component->destroyed_ = true;
    }
    // Tells DestroyMarked there is work. Pointers to the object stay valid until it runs.
    hasMarked_ = true;
    for (Transform* child : object.transform().children()) {
        Destroy(child->gameObject());
    }
}

// Visits the persistent set first, then the loaded scene, until the visitor returns false.
// Inactive and marked objects are included, so callers filter; the visitor must not add or remove
// objects.
template <class F> void SceneManager::ForEachObject(F&& visit) const {
    for (const auto& object : persistent_->objects_) {
        if (!visit(*object)) {
            return;
        }
    }
    for (const auto& scene : loaded_) {
        for (const auto& object : scene->objects_) {
            if (!visit(*object)) {
                return;
            }
        }
    }
}

template <class F> void SceneManager::ForEachNamed(std::string_view name, F&& visit) const {
    // For "Canvas/Panel/Title" the head is "Canvas" and "Panel/Title" is looked up below it. The
    // head may match at any depth, and when one match lacks the path the search goes on to the
    // next.
    const auto slash = name.find('/');
    const std::string_view head = name.substr(0, slash);
    ForEachObject([&](GameObject& object) {
        if (!object.activeInHierarchy() || object.destroyed() || object.name != head) {
            return true;
        }
        if (slash == std::string_view::npos) {
            return visit(object);
        }
        Transform* below = object.transform().Find(name.substr(slash + 1));
        if (below != nullptr && below->gameObject().activeInHierarchy()) {
            return visit(below->gameObject());
        }
        return true;
    });
}

GameObject* SceneManager::Find(std::string_view name) const {
    GameObject* found = nullptr;
    ForEachNamed(name, [&found](GameObject& object) {
        found = &object;
        return false;
    });
    return found;
}

std::vector<GameObject*> SceneManager::FindAll(std::string_view name) const {
    std::vector<GameObject*> found;
    ForEachNamed(name, [&found](GameObject& object) {
        if (std::find(found.begin(), found.end(), &object) == found.end()) {
            found.push_back(&object);
        }
        return true;
    });
    return found;
}

std::vector<GameObject*> SceneManager::FindAllNamed(std::string_view name) const {
    std::vector<GameObject*> found;
    ForEachObject([&](GameObject& object) {
        // Compares the full name, so a slash has no special meaning here, and inactive or marked
        // objects count too.
        if (object.name == name) {
            found.push_back(&object);
        }
        return true;
    });
    return found;
}

namespace {
// Objects of the persistent set come before all others; within each, the later joined, the later.
constexpr std::uint64_t kOutsideThePersistentSet = std::uint64_t{1} << 63;

bool IsFoundByTag(const GameObject& object) {
    return object.activeInHierarchy() && !object.destroyed();
}
} // namespace

void SceneManager::Enlist(GameObject& object) {
    ++hierarchyVersion_;
    const bool persistent = object.scene_ == persistent_.get();
    // With the counter at 7, a persistent object gets 7 and another gets 2^63 + 7, so the
    // persistent set sorts first. An object enlisted again goes to the end of its set.
    object.lookupOrder_ = (persistent ? 0 : kOutsideThePersistentSet) + nextLookupOrder_++;
    Index(object);
}

bool SceneManager::LooksUpBefore(const GameObject* a, const GameObject* b) {
    return a->lookupOrder_ < b->lookupOrder_;
}

void SceneManager::Index(GameObject& object) {
    std::vector<GameObject*>& list = byTag_[object.tag_];
    // Inserting in sorted position spares lookups a sort and lets Unindex use a binary search.
    list.insert(std::upper_bound(list.begin(), list.end(), &object, LooksUpBefore), &object);
}

void SceneManager::Unindex(GameObject& object) {
    // Searches by the object's current tag and lookup position, so it must run before either
    // changes.
    const auto tagged = byTag_.find(object.tag_);
    if (tagged == byTag_.end()) {
        return;
    }
    std::vector<GameObject*>& list = tagged->second;
    const auto at = std::lower_bound(list.begin(), list.end(), &object, LooksUpBefore);
    // The search yields a position even when the object is not listed; the identity check keeps a
    // neighbor from being erased.
    if (at != list.end() && *at == &object) {
        list.erase(at);
    }
}

const std::vector<GameObject*>* SceneManager::Tagged(std::string_view tag) const {
    const auto tagged = byTag_.find(tag);
    return tagged == byTag_.end() ? nullptr : &tagged->second;
}

GameObject* SceneManager::FindWithTag(std::string_view tag) const {
    if (const auto* list = Tagged(tag)) {
        // The list is in lookup order, so the first match is the persistent one if there is any,
        // otherwise the earliest to join.
        for (GameObject* object : *list) {
            if (IsFoundByTag(*object)) {
                return object;
            }
        }
    }
    return nullptr;
}

std::vector<GameObject*> SceneManager::FindGameObjectsWithTag(std::string_view tag) const {
    // Returns a copy, so a caller may retag or create objects while walking the result.
    std::vector<GameObject*> found;
    if (const auto* list = Tagged(tag)) {
        std::copy_if(list->begin(), list->end(), std::back_inserter(found),
                     [](const GameObject* object) { return IsFoundByTag(*object); });
    }
    return found;
}

bool SceneManager::IsFindable(const Component& c) {
    return !c.destroyed() && c.gameObject().activeInHierarchy();
}

void SceneManager::Enroll(Component& component) {
    components_.push_back(&component);
    hooks_.Enlist(component);
    if (auto* collider = dynamic_cast<Collider2D*>(&component)) {
        physics_.Add(*collider);
    }
    // During a build the creation hook is left to Build. A component on an inactive object stays
    // uncreated until a later CreateComponents call finds it.
    if (!building_ && component.gameObject().activeInHierarchy()) {
        component.created_ = true;
        hooks_.Relist(component);
        Guarded(component, "creation", [&component] { component.OnCreated(); });
    }
}

void SceneManager::CreateComponents(GameObject& object) {
    if (building_) {
        return;
    }
    // Indexed with the size read anew each time, because a creation hook may add components to
    // this same object.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& component = *object.components_[i];
        if (!component.created_ && !component.destroyed_) {
            // Set before the hook runs, so a nested call from inside it cannot create the
            // component twice.
            component.created_ = true;
            hooks_.Relist(component);
            Guarded(component, "creation", [&component] { component.OnCreated(); });
        }
    }
}

void SceneManager::Flush() {
    DestroyMarked();
    if (pending_) {
        // The request is taken out before building, so a LoadScene call made by a creation hook
        // survives for the next Flush.
        const std::string name = std::move(*pending_);
        pending_.reset();
        Build(name);
    }
}

void SceneManager::DestroyMarked() {
    if (!hasMarked_) {
        return;
    }
    // Destruction hooks may mark further objects; notify until no new marks appear.
    while (hasMarked_) {
        // Cleared before the walk so that marks made during it are noticed. If the hook at index 5
        // destroys a component at index 2, that one is already behind the walk and is notified in
        // the next round.
        hasMarked_ = false;
        // Hooks may also enroll components and grow this list, which would invalidate iterators.
        for (std::size_t i = 0; i < components_.size(); ++i) {
            Component& c = *components_[i];
            if (c.destroyed_ && !c.destroyNotified_) {
                c.destroyNotified_ = true;
                // A component whose creation hook never ran gets no destruction hook either.
                if (c.created_) {
                    Guarded(c, "destruction", [&c] { c.OnDestroyed(); });
                }
            }
        }
    }
    for (Component* c : components_) {
        if (c->destroyed_) {
            // Outside references are cut while the component still exists: its routines, its
            // subscriptions and its collider in physics.
            routines_.StopAllOf(*c);
            c->subscriptions_.clear();
            if (auto* collider = dynamic_cast<Collider2D*>(c)) {
                physics_.Remove(*collider);
            }
        }
    }
    hooks_.DropDestroyed();
    // Must precede freeing the objects, since the test reads through the component pointers.
    std::erase_if(components_, [](const Component* c) { return c->destroyed_; });
    // Detach every survivor's destroyed children before freeing anything: a tree can span the
    // persistent set and the loaded scene.
    auto detach = [](Scene& scene) {
        for (auto& object : scene.objects_) {
            Transform* parent = object->transform().parent();
            // Only a destroyed child of a surviving parent needs this; otherwise the parent would
            // keep a pointer to freed memory.
            if (object->destroyed_ && parent != nullptr && !parent->gameObject().destroyed_) {
                object->transform().SetParent(nullptr);
            }
        }
    };
    // One pass over the tag lists, so freeing a whole scene does not search them per object.
    for (auto& [tag, list] : byTag_) {
        std::erase_if(list, [](const GameObject* object) { return object->destroyed_; });
    }
    auto sweep = [](Scene& scene) {
        std::erase_if(scene.objects_, [](const auto& object) { return object->destroyed_; });
    };
    detach(*persistent_);
    for (auto& scene : loaded_) {
        detach(*scene);
    }
    sweep(*persistent_);
    for (auto& scene : loaded_) {
        sweep(*scene);
    }
}

void SceneManager::Build(const std::string& name) {
    for (auto& scene : loaded_) {
        for (auto& object : scene->objects_) {
            Destroy(*object);
        }
    }
    // The old scene is still in loaded_ here, so its destruction hooks run with it in place.
    DestroyMarked();
    loaded_.clear();

    loaded_.push_back(std::make_unique<Scene>(name, *this));
    Scene& scene = *loaded_.back();
    // Components enrolled from this index on come from the build; those before it survived the
    // load.
    const std::size_t first = components_.size();
    // Holds back creation hooks until the builder returns, so the first component's hook can
    // already find the last object built.
    building_ = true;
    try {
        builders_.at(name)(scene);
    } catch (const std::exception& error) {
        // What was built before the error is kept, becomes the active scene and still gets its
        // creation hooks.
        log_.Write("scene \"" + name + "\" failed to build: " + error.what());
    }
    building_ = false;
    for (std::size_t i = first; i < components_.size(); ++i) {
        Component& c = *components_[i];
        // A component enrolled by one of these hooks may already have been created in Enroll, and
        // is then skipped.
        if (!c.created_ && !c.destroyed_ && c.gameObject().activeInHierarchy()) {
            c.created_ = true;
            hooks_.Relist(c);
            Guarded(c, "creation", [&c] { c.OnCreated(); });
        }
    }
    // Raised after the creation hooks, so listeners meet components that are already set up.
    sceneLoaded.Raise(name);
}

} // namespace platform
