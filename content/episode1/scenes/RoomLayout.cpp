/*
 * Makes one tappable object for a room scene. With a parent the position is relative to it, and
 * the box is a trigger in every case, so the object does not block the player's body.
 */
#include "content/episode1/scenes/RoomLayout.h"

#include "content/episode1/scenes/Episode1Scenes.h"
#include "platform/physics2d.h"

platform::GameObject& AddInteractable(platform::Scene& scene, const std::string& name,
                                      platform::Vec2 at, platform::Vec2 size,
                                      platform::GameObject* parent) {
    platform::GameObject& object = scene.CreateObject(name, parent);
    object.SetTag("Interactable");
    object.layer = Episode1Layers::Interactable;
    object.transform().localPosition = platform::Vec3(at);
    auto& collider = object.AddComponent<platform::BoxCollider2D>();
    collider.size = size;
    collider.isTrigger = true;
    return object;
}
