#pragma once

#include "platform/component.h"
#include "platform/geometry.h"

#include <limits>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace platform {

// A 2D collider. A trigger reports contacts and is hit by queries but blocks nothing.
// Contacts are tracked for pairs in which at least one collider moves with a body.
class Collider2D : public Component {
public:
    bool isTrigger = false;
    // Moves with a (kinematic) body: only pairs with a body report contacts.
    bool hasBody = false;
    // Centre offset from the object's position, in local units.
    Vec2 offset;

    // The centre in world space.
    Vec2 worldCenter() const;
    // Whether the world point lies inside or on the edge.
    virtual bool OverlapPoint(Vec2 point) const = 0;
    // Distance along a unit direction at which the ray enters, 0 when it starts inside.
    virtual std::optional<float> RayEntry(Vec2 origin, Vec2 unitDirection,
                                          float maxDistance) const = 0;
    // Whether the two shapes overlap.
    bool Overlaps(const Collider2D& other) const;

    // The world-space box that holds the shape.
    virtual Rect Bounds() const = 0;
    // Whether the shape covers any area: one scaled to nothing (a hidden object) is neither hit
    // nor touched.
    bool HasExtent() const;
};

// An axis-aligned box of `size` (local units, scaled by the object's scale).
class BoxCollider2D final : public Collider2D {
public:
    Vec2 size{1, 1};

    bool OverlapPoint(Vec2 point) const override;
    std::optional<float> RayEntry(Vec2 origin, Vec2 unitDirection,
                                  float maxDistance) const override;
    Rect Bounds() const override;
};

// A circle of `radius` (local units, scaled by the larger of the object's x and y scales).
class CircleCollider2D final : public Collider2D {
public:
    float radius = 0.5f;

    float worldRadius() const;
    bool OverlapPoint(Vec2 point) const override;
    std::optional<float> RayEntry(Vec2 origin, Vec2 unitDirection,
                                  float maxDistance) const override;
    Rect Bounds() const override;
};

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;
    float distance = 0;
    GameObject& gameObject() const { return collider->gameObject(); }
};

// Queries over the active, enabled colliders and the contact tracking of the physics step.
// Hits come nearest first; equal distances keep the order in which the colliders were created.
class Physics2D {
public:
    // Every layer but "Ignore Raycast".
    static constexpr int kDefaultQueryMask = ~(1 << 2);

    // Every collider the ray meets within the distance; a zero direction queries the origin
    // point alone. A ray that starts inside a collider hits it at distance 0.
    std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction,
                                         float distance = std::numeric_limits<float>::infinity(),
                                         int layerMask = kDefaultQueryMask) const;
    // Whether RaycastAll with the same arguments would list this collider; costs one shape
    // test instead of one per collider.
    bool RaycastHits(const Collider2D& collider, Vec2 origin, Vec2 direction,
                     float distance = std::numeric_limits<float>::infinity(),
                     int layerMask = kDefaultQueryMask) const;
    // The nearest hit, if any.
    std::optional<RaycastHit2D> Raycast(Vec2 origin, Vec2 direction,
                                        float distance = std::numeric_limits<float>::infinity(),
                                        int layerMask = kDefaultQueryMask) const;
    // Every collider containing the point, in creation order.
    std::vector<Collider2D*> OverlapPointAll(Vec2 point, int layerMask = kDefaultQueryMask) const;

    // Engine side: compares this step's overlaps with the last step's and calls the contact
    // hooks: enter or stay for each overlapping pair in pair order, then exit for ended pairs.
    void UpdateContacts();
    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);

private:
    static bool Queryable(const Collider2D& collider, int layerMask);

    std::vector<Collider2D*> colliders_;
    // Pairs that overlapped on the last step, by creation index; see UpdateContacts.
    std::vector<std::pair<Weak<Collider2D>, Weak<Collider2D>>> touching_;
};

} // namespace platform
