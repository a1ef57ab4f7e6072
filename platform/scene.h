#pragma once

#include "platform/event.h"
#include "platform/hooklists.h"
#include "platform/object.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

class Log;
class Physics2D;
class RoutineScheduler;

// One loaded scene: it owns its objects, in creation order.
class Scene {
public:
    Scene(std::string name, SceneManager& manager) : name_(std::move(name)), manager_(manager) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    // Creates an object in this scene, optionally as the last child of a parent.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    SceneManager& manager() const { return manager_; }

private:
    friend class SceneManager;

    std::string name_;
    SceneManager& manager_;
    std::vector<std::unique_ptr<GameObject>> objects_;
};

// Fills a newly created scene with its objects and components; holds data, never rules.
using SceneBuilder = std::function<void(Scene&)>;

// Registers scenes by name, loads them (replacing the loaded scenes after the current frame),
// keeps persistent objects across loads and finds objects among the loaded scenes.
// Lookups search the persistent objects first, then the loaded scene, each in creation order,
// and find active objects only.
class SceneManager {
public:
    SceneManager(Log& log, Physics2D& physics, RoutineScheduler& routines);
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;
    ~SceneManager();

    void Register(std::string name, SceneBuilder builder);
    bool IsRegistered(std::string_view name) const;
    // Requests a scene for the end of this frame; a later request in the same frame wins.
    // An unknown name logs one line and leaves everything as it is.
    void LoadScene(std::string_view name);
    // Loads a scene at once (the host's start); false for an unknown name.
    bool LoadSceneNow(std::string_view name);
    // The scene requested for the end of this frame, if any.
    const std::optional<std::string>& pendingLoad() const { return pending_; }

    // The most recently loaded scene, or null before the first load.
    Scene* activeScene() const;
    // The set of objects that survive every load.
    Scene& persistentScene() { return *persistent_; }
    // Moves the object's whole tree (from its root) into the persistent set.
    void DontDestroyOnLoad(GameObject& object);
    // Marks an object and its children for destruction at the end of the frame.
    void Destroy(GameObject& object);

    // The first active object with that name; "a/b" finds "a" and then its descendant "b".
    GameObject* Find(std::string_view name) const;
    // Every active object Find could give, in the order Find looks.
    std::vector<GameObject*> FindAll(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    // Every object with that name, active or not, in the order Find meets them.
    std::vector<GameObject*> FindAllNamed(std::string_view name) const;
    // Grows whenever an object joins a scene or the persistent set or changes its parent, so a
    // caller that resolved names against the hierarchy knows when to resolve them again.
    std::uint64_t hierarchyVersion() const { return hierarchyVersion_; }
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <class T> T* FindObjectOfType() const {
        for (Component* c : components_) {
            if (auto* t = GameObject::As<T>(c); t != nullptr && IsFindable(*c)) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T> std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> found;
        for (Component* c : components_) {
            if (auto* t = GameObject::As<T>(c); t != nullptr && IsFindable(*c)) {
                found.push_back(t);
            }
        }
        return found;
    }

    // Every component of every loaded object, in creation order. Entries are only removed in
    // Flush, so a walk by index is safe while hooks add components.
    const std::vector<Component*>& components() const { return components_; }
    // The components each engine hook reaches, kept as they come and go.
    HookLists& hooks() { return hooks_; }
    // The end-of-frame flush: destroys the marked objects, then performs the requested load.
    void Flush();
    // Destroys every object, persistent ones included (engine shutdown).
    void UnloadAll();
    // Whether a scene builder is running (creation hooks wait for it to finish).
    bool building() const { return building_; }

    // Raised after a scene is built and its components created.
    Event<SceneManager, const std::string&> sceneLoaded;

private:
    friend class GameObject;
    friend class Scene;
    friend class Transform;

    // Gives a new member of a scene its place in the lookups and indexes it by its tag.
    void Enlist(GameObject& object);
    // Puts the object into (takes it out of) the list of its tag, at its place in the lookups.
    void Index(GameObject& object);
    void Unindex(GameObject& object);
    static bool LooksUpBefore(const GameObject* a, const GameObject* b);
    const std::vector<GameObject*>* Tagged(std::string_view tag) const;

    void Enroll(Component& component);
    void CreateComponents(GameObject& object);
    static bool IsFindable(const Component& c);
    template <class F> void ForEachObject(F&& visit) const;
    // Visits the active objects that match a Find name until the visit returns false.
    template <class F> void ForEachNamed(std::string_view name, F&& visit) const;
    void DestroyMarked();
    void Build(const std::string& name);

    Log& log_;
    Physics2D& physics_;
    RoutineScheduler& routines_;
    std::map<std::string, SceneBuilder, std::less<>> builders_;
    // Hashes a tag as a string_view, so a look-up by a string_view or a literal makes no string.
    struct TagHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view tag) const {
            return std::hash<std::string_view>{}(tag);
        }
    };
    // Every object by its tag, each list in lookup order; hashed, as tags are looked up many
    // times a frame and never walked in order. Declared before the scenes, so it outlives every
    // object that leaves it.
    std::unordered_map<std::string, std::vector<GameObject*>, TagHash, std::equal_to<>> byTag_;
    std::uint64_t nextLookupOrder_ = 0;
    std::uint64_t hierarchyVersion_ = 0;
    std::unique_ptr<Scene> persistent_;
    std::vector<std::unique_ptr<Scene>> loaded_;
    std::vector<Component*> components_;
    HookLists hooks_;
    std::optional<std::string> pending_;
    bool building_ = false;
    bool hasMarked_ = false;
};

} // namespace platform
