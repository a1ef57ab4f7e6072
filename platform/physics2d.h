#pragma once

#include "platform/component.h"
#include "platform/geometry.h"

#include <cstdint>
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
    // The shape a collider has: a tag, so a pair test needs no cast.
    enum class Shape : std::uint8_t { Box, Circle };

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
    Shape shape() const { return shape_; }

protected:
    explicit Collider2D(Shape shape) : shape_(shape) {}

private:
    friend class Physics2D;

    Shape shape_;
    // Whether the physics lists it (set by Physics2D::Add and Remove).
    bool enrolled_ = false;
};

// An axis-aligned box of `size` (local units, scaled by the object's scale).
class BoxCollider2D final : public Collider2D {
public:
    BoxCollider2D() : Collider2D(Shape::Box) {}

    Vec2 size{1, 1};

    bool OverlapPoint(Vec2 point) const override;
    std::optional<float> RayEntry(Vec2 origin, Vec2 unitDirection,
                                  float maxDistance) const override;
    Rect Bounds() const override;
};

// A circle of `radius` (local units, scaled by the larger of the object's x and y scales).
class CircleCollider2D final : public Collider2D {
public:
    CircleCollider2D() : Collider2D(Shape::Circle) {}

    float radius = 0.5f;

    float worldRadius() const;
    bool OverlapPoint(Vec2 point) const override;
    std::optional<float> RayEntry(Vec2 origin, Vec2 unitDirection,
                                  float maxDistance) const override;
    Rect Bounds() const override;
};

// What a ray query meets of one collider at one moment: whether queries see it, and its shape
// in world space. Equal poses answer every ray alike, so a caller may keep an answer while the
// pose it was given for stays the same.
struct ColliderPose {
    bool queryable = false;
    Collider2D::Shape shape = Collider2D::Shape::Box;
    // The box's bounds; for a circle, its centre and radius.
    Rect bounds;
    Vec2 center;
    float radius = 0;

    friend bool operator==(const ColliderPose&, const ColliderPose&) = default;
    // Whether RaycastAll with these arguments would list the collider in this pose.
    bool RayHits(Vec2 origin, Vec2 direction, float distance) const;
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
    // The collider as ray queries with that mask see it now.
    ColliderPose PoseOf(const Collider2D& collider, int layerMask = kDefaultQueryMask) const;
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
    // A collider that may report contacts this step, with its shape worked out once.
    struct Candidate {
        Collider2D* collider;
        std::size_t index;
        Rect bounds;
        // The box the sweep compares: the bounds widened by a hair, so rounding can never
        // drop a pair the exact test would keep.
        Vec2 min;
        Vec2 max;
        Vec2 center;
        float radius;
    };
    static bool Queryable(const Collider2D& collider, int layerMask);
    static bool Touch(const Candidate& a, const Candidate& b);
    void FindOverlappingPairs();

    std::vector<Collider2D*> colliders_;
    // Scratch of UpdateContacts, kept so a step allocates nothing.
    std::vector<Candidate> candidates_;
    std::vector<Candidate> unbounded_;
    std::vector<std::pair<std::size_t, std::size_t>> overlapping_;
    // Pairs that overlapped on the last step, by creation index; see UpdateContacts.
    std::vector<std::pair<Weak<Collider2D>, Weak<Collider2D>>> touching_;
};

} // namespace platform
