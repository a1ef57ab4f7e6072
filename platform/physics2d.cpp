/*
 * Answers point and ray queries over the listed colliders and, once per step, works out which
 * pairs touch and tells their components. Shapes are computed afresh from the object's transform,
 * so a moved object needs no update here. Queries filter through Queryable and then test each
 * collider's own shape. UpdateContacts instead calls FindOverlappingPairs, compares the result
 * with the pairs kept from the last step, and sends enter, stay and exit hooks through Notify. The
 * list order set by Add decides ties between equal hits and the order of contact pairs.
 */
#include "platform/physics2d.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

struct Box {
    Vec2 min;
    Vec2 max;
};

// Slab test of a ray against a box: the entry distance, 0 when the origin is inside.
std::optional<float> RayBoxEntry(const Box& box, Vec2 origin, Vec2 dir, float maxDistance) {
    // The ray is inside the box between enter and leave, and each axis narrows that span. With box
    // (2,-1) to (4,1), origin (0,0) and direction (1,0), x gives 2 to 4, y leaves it alone, and
    // the entry is 2. Starting enter at 0 rejects boxes behind the origin, whose leave turns
    // negative.
    float enter = 0;
    float leave = maxDistance;
    const float o[2] = {origin.x, origin.y};
    const float d[2] = {dir.x, dir.y};
    const float lo[2] = {box.min.x, box.min.y};
    const float hi[2] = {box.max.x, box.max.y};
    for (int axis = 0; axis < 2; ++axis) {
        // A ray parallel to this axis would divide by zero below; it can hit only if its origin
        // already lies between the two sides, edges included.
        if (d[axis] == 0) {
            if (o[axis] < lo[axis] || o[axis] > hi[axis]) {
                return std::nullopt;
            }
            continue;
        }
        float t0 = (lo[axis] - o[axis]) / d[axis];
        float t1 = (hi[axis] - o[axis]) / d[axis];
        // A negative direction meets the high side first: from x = 6 going -1, sides 2 and 4 give
        // 4 and 2, which must be swapped.
        if (t0 > t1) {
            std::swap(t0, t1);
        }
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) {
            return std::nullopt;
        }
    }
    return enter;
}

Box BoxOf(const Rect& r) {
    return {{r.x, r.y}, {r.x + r.width, r.y + r.height}};
}

// Edges count as overlap, so two boxes that share just a border touch.
bool BoxesOverlap(const Box& a, const Box& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y;
}

bool CircleBoxOverlap(Vec2 center, float radius, const Box& box) {
    // Clamping the centre into the box gives the box's point closest to it, or the centre itself
    // when it is inside. For centre (5,0) and a box ending at x = 3, that is (3,0), so a radius of
    // 2 just touches.
    const Vec2 nearest{std::clamp(center.x, box.min.x, box.max.x),
                       std::clamp(center.y, box.min.y, box.max.y)};
    return Vec2::Distance(center, nearest) <= radius;
}

bool CirclesOverlap(Vec2 centerA, float radiusA, Vec2 centerB, float radiusB) {
    return Vec2::Distance(centerA, centerB) <= radiusA + radiusB;
}

// Solves the quadratic for a unit direction, which makes its leading coefficient 1; any other
// length would give wrong distances. With centre (5,0), radius 1 and a ray from (0,0) along +x, c
// is 24, b is -5, the discriminant is 1 and the entry is 4.
std::optional<float> RayCircleEntry(Vec2 center, float radius, Vec2 origin, Vec2 unitDirection,
                                    float maxDistance) {
    const Vec2 toOrigin = origin - center;
    const float c = Vec2::Dot(toOrigin, toOrigin) - radius * radius;
    // The origin is inside or on the circle, so the ray hits at once.
    if (c <= 0) {
        return 0.0f;
    }
    const float b = Vec2::Dot(toOrigin, unitDirection);
    const float discriminant = b * b - c;
    // From outside, a positive b means the ray heads away from the centre, and a negative
    // discriminant means its line misses the circle.
    if (b > 0 || discriminant < 0) {
        return std::nullopt;
    }
    const float t = -b - std::sqrt(discriminant);
    if (t > maxDistance) {
        return std::nullopt;
    }
    return std::max(t, 0.0f);
}

// The shape tag decides the cast, so a collider's tag must match its real class; the constructors
// of the box and circle classes set it.
bool CircleOverlaps(Vec2 center, float radius, const Collider2D& other) {
    if (other.shape() == Collider2D::Shape::Circle) {
        const auto& circle = static_cast<const CircleCollider2D&>(other);
        return CirclesOverlap(center, radius, circle.worldCenter(), circle.worldRadius());
    }
    return CircleBoxOverlap(center, radius, BoxOf(other.Bounds()));
}

} // namespace

// The offset is multiplied by the signed scale, so mirroring an object also mirrors where its
// collider sits: offset 1 at scale -2 lands 2 units to the left.
Vec2 Collider2D::worldCenter() const {
    const Vec3 scale = transform().lossyScale();
    return transform().position().xy() + Vec2{offset.x * scale.x, offset.y * scale.y};
}

bool Collider2D::HasExtent() const {
    const Rect bounds = Bounds();
    return bounds.width > 0 && bounds.height > 0;
}

bool Collider2D::Overlaps(const Collider2D& other) const {
    if (shape_ == Shape::Circle) {
        const auto& circle = static_cast<const CircleCollider2D&>(*this);
        return CircleOverlaps(circle.worldCenter(), circle.worldRadius(), other);
    }
    // Box against circle is handed to the circle's side, which takes the first branch, so this
    // recursion goes one level deep.
    if (other.shape_ == Shape::Circle) {
        return other.Overlaps(*this);
    }
    return BoxesOverlap(BoxOf(Bounds()), BoxOf(other.Bounds()));
}

Rect BoxCollider2D::Bounds() const {
    const Vec3 scale = transform().lossyScale();
    // A mirrored object has a negative scale, and the size must stay positive. Size 2 at scale
    // -1.5 gives width 3, and with the centre at 10 the left edge is 8.5.
    const float w = std::abs(size.x * scale.x);
    const float h = std::abs(size.y * scale.y);
    const Vec2 c = worldCenter();
    return {c.x - w / 2, c.y - h / 2, w, h};
}

bool BoxCollider2D::OverlapPoint(Vec2 point) const {
    return Bounds().Contains(point);
}

std::optional<float> BoxCollider2D::RayEntry(Vec2 origin, Vec2 unitDirection,
                                             float maxDistance) const {
    return RayBoxEntry(BoxOf(Bounds()), origin, unitDirection, maxDistance);
}

float CircleCollider2D::worldRadius() const {
    const Vec3 scale = transform().lossyScale();
    // A circle stays a circle under uneven scale: radius 0.5 at scale (-3, 2) becomes 1.5.
    return radius * std::max(std::abs(scale.x), std::abs(scale.y));
}

Rect CircleCollider2D::Bounds() const {
    const float r = worldRadius();
    const Vec2 c = worldCenter();
    return {c.x - r, c.y - r, 2 * r, 2 * r};
}

bool CircleCollider2D::OverlapPoint(Vec2 point) const {
    return Vec2::Distance(point, worldCenter()) <= worldRadius();
}

std::optional<float> CircleCollider2D::RayEntry(Vec2 origin, Vec2 unitDirection,
                                                float maxDistance) const {
    return RayCircleEntry(worldCenter(), worldRadius(), origin, unitDirection, maxDistance);
}

// Must give the same answer as RaycastAll for one collider, including the fallback for a direction
// without a usable length; change the two together.
bool ColliderPose::RayHits(Vec2 origin, Vec2 direction, float distance) const {
    if (!queryable) {
        return false;
    }
    const float length = direction.Length();
    const bool circle = shape == Collider2D::Shape::Circle;
    if (length == 0 || !std::isfinite(length)) {
        return circle ? Vec2::Distance(origin, center) <= radius : bounds.Contains(origin);
    }
    // Normalising keeps the distance limit in world units, whatever the length of the direction
    // passed in.
    const Vec2 unit = direction * (1 / length);
    return (circle ? RayCircleEntry(center, radius, origin, unit, distance)
                   : RayBoxEntry(BoxOf(bounds), origin, unit, distance))
        .has_value();
}

bool Physics2D::Queryable(const Collider2D& collider, int layerMask) {
    const GameObject& object = collider.gameObject();
    const int layer = object.layer;
    // The range check comes first because shifting by a negative amount or by 32 or more is
    // undefined. A layer outside 0 to 31 is thus in no mask.
    const bool inMask = layer >= 0 && layer < 32 && ((layerMask >> layer) & 1) != 0;
    return inMask && collider.isActiveAndEnabled() && collider.HasExtent();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance,
                                                int layerMask) const {
    std::vector<RaycastHit2D> hits;
    const float length = direction.Length();
    if (length == 0 || !std::isfinite(length)) {
        // Without a usable direction the ray shrinks to its origin, and the colliders there are
        // returned in list order at distance 0.
        for (Collider2D* collider : OverlapPointAll(origin, layerMask)) {
            hits.push_back({collider, origin, 0});
        }
        return hits;
    }
    const Vec2 unit = direction * (1 / length);
    for (Collider2D* collider : colliders_) {
        if (!Queryable(*collider, layerMask)) {
            continue;
        }
        if (auto entry = collider->RayEntry(origin, unit, distance)) {
            hits.push_back({collider, origin + unit * *entry, *entry});
        }
    }
    // The stable sort keeps list order among equal distances, for instance when the ray starts
    // inside several colliders and all of them report 0.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const auto& a, const auto& b) { return a.distance < b.distance; });
    return hits;
}

bool Physics2D::RaycastHits(const Collider2D& collider, Vec2 origin, Vec2 direction, float distance,
                            int layerMask) const {
    return PoseOf(collider, layerMask).RayHits(origin, direction, distance);
}

ColliderPose Physics2D::PoseOf(const Collider2D& collider, int layerMask) const {
    ColliderPose pose;
    pose.shape = collider.shape();
    // RaycastAll walks only the listed colliders, so one that was never added or has been removed
    // must read as not queryable here too.
    pose.queryable = collider.enrolled_ && Queryable(collider, layerMask);
    // Leaving the rest at its defaults makes hidden poses of one shape compare equal, even if the
    // object moves meanwhile.
    if (!pose.queryable) {
        return pose;
    }
    // Only the fields of the collider's own shape are filled; the others keep their defaults and
    // so never make two poses differ.
    if (pose.shape == Collider2D::Shape::Circle) {
        const auto& circle = static_cast<const CircleCollider2D&>(collider);
        pose.center = circle.worldCenter();
        pose.radius = circle.worldRadius();
    } else {
        pose.bounds = collider.Bounds();
    }
    return pose;
}

std::optional<RaycastHit2D> Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance,
                                               int layerMask) const {
    // Collects and sorts all hits to take the first, so it agrees with RaycastAll on ties as well.
    auto hits = RaycastAll(origin, direction, distance, layerMask);
    if (hits.empty()) {
        return std::nullopt;
    }
    return hits.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, int layerMask) const {
    std::vector<Collider2D*> found;
    for (Collider2D* collider : colliders_) {
        if (Queryable(*collider, layerMask) && collider->OverlapPoint(point)) {
            found.push_back(collider);
        }
    }
    return found;
}

// Appends, so the order of Add calls is the order that ties and contact pairs follow. The list
// holds raw pointers and checks for no duplicates: add a collider once, and remove it before it is
// destroyed.
void Physics2D::Add(Collider2D& collider) {
    colliders_.push_back(&collider);
    collider.enrolled_ = true;
}

void Physics2D::Remove(Collider2D& collider) {
    // Erasing shifts later colliders down but keeps their relative order. Positions in the list,
    // such as those in overlapping_, do not survive this.
    std::erase(colliders_, &collider);
    collider.enrolled_ = false;
}

namespace {

// Calls the hook on the components of self's object, not just on the collider. The state is
// checked right before each call, so a component disabled by an earlier hook is passed over.
template <class Hook>
void Notify(Collider2D& self, Collider2D& other, const char* where, Hook hook) {
    for (const auto& component : self.gameObject().components()) {
        Component& c = *component;
        if (c.isActiveAndEnabled() && c.started()) {
            Guarded(c, where, [&] { hook(c, other); });
        }
    }
}

// One trigger is enough to make the whole pair a trigger pair. Both sides are told, a's components
// before b's. Solid pairs get the stay hook from the first touching step on, as entered matters
// only to triggers.
void Contact(Collider2D& a, Collider2D& b, bool entered) {
    if (a.isTrigger || b.isTrigger) {
        const char* where = entered ? "trigger enter" : "trigger stay";
        auto hook = [entered](Component& c, Collider2D& other) {
            entered ? c.OnTriggerEnter(other) : c.OnTriggerStay(other);
        };
        Notify(a, b, where, hook);
        Notify(b, a, where, hook);
    } else {
        auto hook = [](Component& c, Collider2D& other) {
            c.OnCollisionStay(other);
        };
        Notify(a, b, "collision stay", hook);
        Notify(b, a, "collision stay", hook);
    }
}

// The trigger flags are read now, not when the contact began, so a flag changed in between decides
// which exit hook runs.
void Separation(Collider2D& a, Collider2D& b) {
    if (a.isTrigger || b.isTrigger) {
        auto hook = [](Component& c, Collider2D& other) {
            c.OnTriggerExit(other);
        };
        Notify(a, b, "trigger exit", hook);
        Notify(b, a, "trigger exit", hook);
    } else {
        auto hook = [](Component& c, Collider2D& other) {
            c.OnCollisionExit(other);
        };
        Notify(a, b, "collision exit", hook);
        Notify(b, a, "collision exit", hook);
    }
}

} // namespace

// The pair test of Collider2D::Overlaps on shapes worked out once for the step.
bool Physics2D::Touch(const Candidate& a, const Candidate& b) {
    // Needs the same shape tests as Collider2D::Overlaps, but reads the stored centre, radius and
    // bounds instead of walking the transforms for each pair.
    const bool circleA = a.collider->shape() == Collider2D::Shape::Circle;
    const bool circleB = b.collider->shape() == Collider2D::Shape::Circle;
    if (circleA && circleB) {
        return CirclesOverlap(a.center, a.radius, b.center, b.radius);
    }
    if (circleA) {
        return CircleBoxOverlap(a.center, a.radius, BoxOf(b.bounds));
    }
    if (circleB) {
        return CircleBoxOverlap(b.center, b.radius, BoxOf(a.bounds));
    }
    return BoxesOverlap(BoxOf(a.bounds), BoxOf(b.bounds));
}

namespace {
// The far edges are checked as sums because two finite floats can add up to infinity, as 3e38 and
// 1e38 do.
bool Finite(const Rect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.x + r.width) &&
           std::isfinite(r.y + r.height);
}
} // namespace

// Sort and sweep: the candidates in order of their left edges, each tested only against those
// whose left edge lies before its right edge; one with a coordinate beyond the floats (never in a
// real scene) is tested against all. The pairs come out in creation-index order, as a test of
// all pairs would list them.
void Physics2D::FindOverlappingPairs() {
    candidates_.clear();
    unbounded_.clear();
    overlapping_.clear();
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        Collider2D& c = *colliders_[i];
        if (!c.isActiveAndEnabled() || !c.started()) {
            continue;
        }
        const Rect bounds = c.Bounds();
        // Written as a negated test so that a NaN size is dropped along with a zero one.
        if (!(bounds.width > 0 && bounds.height > 0)) {
            continue; // no extent
        }
        Candidate candidate{&c, i, bounds, {}, {}, {}, 0};
        if (c.shape() == Collider2D::Shape::Circle) {
            const auto& circle = static_cast<const CircleCollider2D&>(c);
            candidate.center = circle.worldCenter();
            candidate.radius = circle.worldRadius();
        }
        // A NaN left edge would break the ordering that the sort below relies on, so such
        // colliders stay out of the sweep.
        if (!Finite(bounds)) {
            unbounded_.push_back(candidate);
            continue;
        }
        // The margin grows with the coordinates, as float rounding does: a 1 by 1 box at (100, 0)
        // is widened by about 0.001 on each side. The constant part keeps it above zero for tiny
        // boxes near the origin.
        const float slack =
            1e-5f * (std::abs(bounds.x) + std::abs(bounds.y) + bounds.width + bounds.height) +
            1e-6f;
        candidate.min = {bounds.x - slack, bounds.y - slack};
        candidate.max = {bounds.x + bounds.width + slack, bounds.y + bounds.height + slack};
        candidates_.push_back(candidate);
    }
    auto test = [this](const Candidate& a, const Candidate& b) {
        if ((a.collider->hasBody || b.collider->hasBody) && Touch(a, b)) {
            // The smaller index goes first, so a pair has one form whichever way the sweep met it.
            overlapping_.emplace_back(std::min(a.index, b.index), std::max(a.index, b.index));
        }
    };
    std::sort(candidates_.begin(), candidates_.end(),
              [](const Candidate& a, const Candidate& b) { return a.min.x < b.min.x; });
    for (std::size_t k = 0; k < candidates_.size(); ++k) {
        const Candidate& a = candidates_[k];
        // Candidates are sorted by left edge, so the first one that starts beyond a's right edge
        // ends the search. For spans 0 to 2, 1 to 3 and 5 to 6, the first is compared with the
        // second and stops at the third.
        for (std::size_t l = k + 1; l < candidates_.size() && candidates_[l].min.x <= a.max.x;
             ++l) {
            const Candidate& b = candidates_[l];
            if (a.min.y <= b.max.y && b.min.y <= a.max.y) {
                test(a, b);
            }
        }
    }
    // Starting the inner loop at k + 1 tests each unbounded pair once and no collider against
    // itself.
    for (std::size_t k = 0; k < unbounded_.size(); ++k) {
        for (const Candidate& other : candidates_) {
            test(unbounded_[k], other);
        }
        for (std::size_t l = k + 1; l < unbounded_.size(); ++l) {
            test(unbounded_[k], unbounded_[l]);
        }
    }
    // Restores index order after the sweep listed pairs by position, so the order of hook calls
    // does not depend on where objects stand.
    std::sort(overlapping_.begin(), overlapping_.end());
}

// Runs in two phases: first it settles which pairs touch and which have ended, then it calls
// hooks. If the last step had AB and BC and this one has AB and CD, AB gets stay, CD enter and BC
// exit.
void Physics2D::UpdateContacts() {
    using Pair = std::pair<Weak<Collider2D>, Weak<Collider2D>>;
    FindOverlappingPairs();
    std::vector<Pair> now;
    now.reserve(overlapping_.size());
    for (const auto& [i, j] : overlapping_) {
        // Indices become weak handles before any hook runs, since a hook may change the collider
        // list or destroy a collider.
        now.emplace_back(colliders_[i], colliders_[j]);
    }
    auto wasTouching = [this](const Pair& pair) {
        return std::find(touching_.begin(), touching_.end(), pair) != touching_.end();
    };
    std::vector<Pair> ended;
    // A collider that was disabled or removed is no longer a candidate, so its pairs end here and
    // the other side can still hear of the exit.
    for (const Pair& pair : touching_) {
        if (std::find(now.begin(), now.end(), pair) == now.end()) {
            ended.push_back(pair);
        }
    }
    for (const Pair& pair : now) {
        // Checked right before use, because an earlier hook in this loop may have destroyed either
        // side.
        if (pair.first && pair.second) {
            Contact(*pair.first.get(), *pair.second.get(), !wasTouching(pair));
        }
    }
    for (const Pair& pair : ended) {
        if (pair.first && pair.second) {
            Separation(*pair.first.get(), *pair.second.get());
        }
    }
    // Replaced last: wasTouching reads the previous step's pairs throughout the loop above.
    touching_ = std::move(now);
}

} // namespace platform
