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
    float enter = 0;
    float leave = maxDistance;
    const float o[2] = {origin.x, origin.y};
    const float d[2] = {dir.x, dir.y};
    const float lo[2] = {box.min.x, box.min.y};
    const float hi[2] = {box.max.x, box.max.y};
    for (int axis = 0; axis < 2; ++axis) {
        if (d[axis] == 0) {
            if (o[axis] < lo[axis] || o[axis] > hi[axis]) {
                return std::nullopt;
            }
            continue;
        }
        float t0 = (lo[axis] - o[axis]) / d[axis];
        float t1 = (hi[axis] - o[axis]) / d[axis];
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

bool BoxesOverlap(const Box& a, const Box& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y;
}

bool CircleBoxOverlap(Vec2 center, float radius, const Box& box) {
    const Vec2 nearest{std::clamp(center.x, box.min.x, box.max.x),
                       std::clamp(center.y, box.min.y, box.max.y)};
    return Vec2::Distance(center, nearest) <= radius;
}

} // namespace

Vec2 Collider2D::worldCenter() const {
    const Vec3 scale = transform().lossyScale();
    return transform().position().xy() + Vec2{offset.x * scale.x, offset.y * scale.y};
}

bool Collider2D::HasExtent() const {
    const Rect bounds = Bounds();
    return bounds.width > 0 && bounds.height > 0;
}

bool Collider2D::Overlaps(const Collider2D& other) const {
    const auto* circleA = dynamic_cast<const CircleCollider2D*>(this);
    const auto* circleB = dynamic_cast<const CircleCollider2D*>(&other);
    if (circleA != nullptr && circleB != nullptr) {
        return Vec2::Distance(circleA->worldCenter(), circleB->worldCenter()) <=
               circleA->worldRadius() + circleB->worldRadius();
    }
    if (circleA != nullptr) {
        return CircleBoxOverlap(circleA->worldCenter(), circleA->worldRadius(),
                                BoxOf(other.Bounds()));
    }
    if (circleB != nullptr) {
        return CircleBoxOverlap(circleB->worldCenter(), circleB->worldRadius(), BoxOf(Bounds()));
    }
    return BoxesOverlap(BoxOf(Bounds()), BoxOf(other.Bounds()));
}

Rect BoxCollider2D::Bounds() const {
    const Vec3 scale = transform().lossyScale();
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
    const Vec2 toOrigin = origin - worldCenter();
    const float r = worldRadius();
    const float c = Vec2::Dot(toOrigin, toOrigin) - r * r;
    if (c <= 0) {
        return 0.0f;
    }
    const float b = Vec2::Dot(toOrigin, unitDirection);
    const float discriminant = b * b - c;
    if (b > 0 || discriminant < 0) {
        return std::nullopt;
    }
    const float t = -b - std::sqrt(discriminant);
    if (t > maxDistance) {
        return std::nullopt;
    }
    return std::max(t, 0.0f);
}

bool Physics2D::Queryable(const Collider2D& collider, int layerMask) {
    const GameObject& object = collider.gameObject();
    const int layer = object.layer;
    const bool inMask = layer >= 0 && layer < 32 && ((layerMask >> layer) & 1) != 0;
    return inMask && collider.isActiveAndEnabled() && collider.HasExtent();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance,
                                                int layerMask) const {
    std::vector<RaycastHit2D> hits;
    const float length = direction.Length();
    if (length == 0 || !std::isfinite(length)) {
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
    std::stable_sort(hits.begin(), hits.end(),
                     [](const auto& a, const auto& b) { return a.distance < b.distance; });
    return hits;
}

bool Physics2D::RaycastHits(const Collider2D& collider, Vec2 origin, Vec2 direction, float distance,
                            int layerMask) const {
    const bool enrolled =
        std::find(colliders_.begin(), colliders_.end(), &collider) != colliders_.end();
    if (!enrolled || !Queryable(collider, layerMask)) {
        return false;
    }
    const float length = direction.Length();
    if (length == 0 || !std::isfinite(length)) {
        return collider.OverlapPoint(origin);
    }
    return collider.RayEntry(origin, direction * (1 / length), distance).has_value();
}

std::optional<RaycastHit2D> Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance,
                                               int layerMask) const {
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

void Physics2D::Add(Collider2D& collider) {
    colliders_.push_back(&collider);
}

void Physics2D::Remove(Collider2D& collider) {
    std::erase(colliders_, &collider);
}

namespace {

bool Reportable(const Collider2D& c) {
    return c.isActiveAndEnabled() && c.started() && c.HasExtent();
}

template <class Hook>
void Notify(Collider2D& self, Collider2D& other, const char* where, Hook hook) {
    for (const auto& component : self.gameObject().components()) {
        Component& c = *component;
        if (c.isActiveAndEnabled() && c.started()) {
            Guarded(c, where, [&] { hook(c, other); });
        }
    }
}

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

void Physics2D::UpdateContacts() {
    using Pair = std::pair<Weak<Collider2D>, Weak<Collider2D>>;
    std::vector<Pair> now;
    const std::vector<Collider2D*> colliders = colliders_;
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        for (std::size_t j = i + 1; j < colliders.size(); ++j) {
            Collider2D& a = *colliders[i];
            Collider2D& b = *colliders[j];
            if ((a.hasBody || b.hasBody) && Reportable(a) && Reportable(b) && a.Overlaps(b)) {
                now.emplace_back(&a, &b);
            }
        }
    }
    auto wasTouching = [this](const Pair& pair) {
        return std::find(touching_.begin(), touching_.end(), pair) != touching_.end();
    };
    std::vector<Pair> ended;
    for (const Pair& pair : touching_) {
        if (std::find(now.begin(), now.end(), pair) == now.end()) {
            ended.push_back(pair);
        }
    }
    for (const Pair& pair : now) {
        if (pair.first && pair.second) {
            Contact(*pair.first.get(), *pair.second.get(), !wasTouching(pair));
        }
    }
    for (const Pair& pair : ended) {
        if (pair.first && pair.second) {
            Separation(*pair.first.get(), *pair.second.get());
        }
    }
    touching_ = std::move(now);
}

} // namespace platform
