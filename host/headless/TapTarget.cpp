/*
 * Works out the screen point at which a press reaches an object, or the reason it would not.
 * TargetOf sends a UI element to ElementTarget and anything else through the main camera to
 * WorldTarget; both end by asking Covering what lies in front.
 */
#include "host/headless/TapTarget.h"

#include "platform/render.h"
#include "platform/ui.h"

namespace {

// Walks up the parents, the object itself included, so a label inside a button counts as the
// button.
bool IsSelfOrBelow(const platform::GameObject& object, const platform::GameObject& top) {
    for (const platform::Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        if (&t->gameObject() == &top) {
            return true;
        }
    }
    return false;
}

bool HasZeroScale(const platform::GameObject& object) {
    const platform::Vec3 scale = object.transform().lossyScale();
    return scale.x == 0 || scale.y == 0;
}

// Why a press at the point would not reach the object: the UI element a press there goes to
// instead, if any.
std::string Covering(platform::Vec2 point, const platform::GameObject& object) {
    // No element at the point, or one belonging to the object, means nothing is in the way; the
    // empty string is what tappable() takes for success.
    const platform::GameObject* front = platform::FrontMostUIElementAt(point);
    if (front == nullptr || IsSelfOrBelow(*front, object)) {
        return {};
    }
    return "covered by " + front->name;
}

TapTarget ElementTarget(const platform::UIElement& element) {
    const platform::GameObject& object = element.gameObject();
    if (!element.visible()) {
        return {{}, "not shown: zero scale"};
    }
    const platform::Vec2 centre = element.screenRect().Center();
    // From here on the point is returned even with a reason, so a caller still learns where the
    // object is.
    if (!element.raycastTarget) {
        return {centre, "not a tap target"};
    }
    return {centre, Covering(centre, object)};
}

TapTarget WorldTarget(const platform::GameObject& object, const platform::Camera& camera) {
    if (HasZeroScale(object)) {
        return {{}, "not shown: zero scale"};
    }
    const platform::Vec2 point = camera.WorldToScreenPoint(object.transform().position());
    if (!camera.pixelRect().Contains(point)) {
        return {point, "off the screen"};
    }
    return {point, Covering(point, object)};
}

TapTarget TargetOf(const platform::GameObject& object) {
    if (const auto* element = object.GetComponent<platform::UIElement>()) {
        return ElementTarget(*element);
    }
    const platform::Camera* camera = platform::Camera::main();
    if (camera == nullptr) {
        return {{}, "no main camera"};
    }
    return WorldTarget(object, *camera);
}

} // namespace

TapTarget FindTapTarget(const std::vector<platform::GameObject*>& objects) {
    if (objects.empty()) {
        return {{}, "no active object of that name"};
    }
    for (const platform::GameObject* object : objects) {
        if (TapTarget target = TargetOf(*object); target.tappable()) {
            return target;
        }
    }
    // No object was tappable, so the first one is measured again for its reason.
    return TargetOf(*objects.front());
}
