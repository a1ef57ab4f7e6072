/*
 * Writes the order into the sprite renderer on the watched object's parent each time the trigger
 * reports that object, and does nothing when parent or renderer is missing.
 */
#include "navigation/NavLayerOrderGate.h"

#include "platform/physics2d.h"
#include "platform/render.h"

void NavLayerOrderGate::OnTriggerStay(platform::Collider2D& other) {
    const platform::GameObject* watched = layer.get();
    if (watched == nullptr || &other.gameObject() != watched) {
        return;
    }
    const platform::Transform* parent = watched->transform().parent();
    auto* renderer =
        parent != nullptr ? parent->gameObject().GetComponent<platform::SpriteRenderer>() : nullptr;
    if (renderer != nullptr) {
        renderer->sortingOrder = order;
    }
}
