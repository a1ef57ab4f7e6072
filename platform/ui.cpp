/*
 * Places UI elements on the screen, finds those under a point and turns pointer input into slider
 * changes and button clicks. A canvas maps layout rectangles to pixels, the element applies its
 * transform's scale to that, and hit testing walks the results from front to back. OnFrame ties
 * these together by remembering the pressed object from the press until the release.
 */
#include "platform/ui.h"

#include "platform/engine.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// Callers test this before dividing by the reference size, so a zero dimension never reaches a
// division.
bool LaysOutInScreenPixels(Vec2 reference) {
    return reference.x <= 0 || reference.y <= 0;
}

// The elements of an active object and of its active descendants, in drawing order, leaving out
// the trees of the nearer canvases below it.
void CollectElements(const GameObject& object, std::vector<UIElement*>& out) {
    for (const auto& component : object.components()) {
        if (auto* element = dynamic_cast<UIElement*>(component.get())) {
            out.push_back(element);
        }
    }
    for (const Transform* child : object.transform().children()) {
        const GameObject& below = child->gameObject();
        // Only children are tested for a canvas, so the one whose tree is being collected does not
        // stop its own walk.
        if (below.activeInHierarchy() && below.GetComponent<UICanvas>() == nullptr) {
            CollectElements(below, out);
        }
    }
}
} // namespace

float UICanvas::scaleFactor() const {
    if (LaysOutInScreenPixels(referenceResolution)) {
        return 1;
    }
    const Input& input = Pointer();
    // The smaller ratio makes the whole reference area fit; the other axis is left with spare
    // room.
    return std::min(static_cast<float>(input.screenWidth()) / referenceResolution.x,
                    static_cast<float>(input.screenHeight()) / referenceResolution.y);
}

Rect UICanvas::ToScreen(Rect layout) const {
    if (LaysOutInScreenPixels(referenceResolution)) {
        return layout;
    }
    const Input& input = Pointer();
    const float s = scaleFactor();
    // Centres the scaled reference area. With a reference of 1080x1920 on a 1080x2400 screen, s is
    // 1, left is 0 and bottom is 240, so a layout point (100, 50) lands at (100, 290).
    const float left = (static_cast<float>(input.screenWidth()) - referenceResolution.x * s) / 2;
    const float bottom = (static_cast<float>(input.screenHeight()) - referenceResolution.y * s) / 2;
    return {left + layout.x * s, bottom + layout.y * s, layout.width * s, layout.height * s};
}

// Walked from the top, a nearer canvas's tree is passed over whole instead of asking every
// element for its canvas. An element's canvas is the first on its object, so a second canvas on
// this object holds nothing.
std::vector<UIElement*> UICanvas::Elements() const {
    std::vector<UIElement*> elements;
    const GameObject& root = gameObject();
    if (root.activeInHierarchy() && root.GetComponent<UICanvas>() == this) {
        CollectElements(root, elements);
    }
    return elements;
}

const UICanvas* UIElement::canvas() const {
    for (const Transform* t = &transform(); t != nullptr; t = t->parent()) {
        if (const auto* found = t->gameObject().GetComponent<UICanvas>()) {
            return found;
        }
    }
    return nullptr;
}

// The transform's scale shrinks or grows the placed rectangle about its centre: x 200 and width
// 100 at scale 0.5 become x 225 and width 50. Taking the absolute value keeps a mirrored element's
// size from going negative.
Rect UIElement::screenRect() const {
    const UICanvas* owner = canvas();
    const Rect placed = owner != nullptr ? owner->ToScreen(rect) : rect;
    const Vec3 scale = transform().lossyScale();
    const float w = placed.width * std::abs(scale.x);
    const float h = placed.height * std::abs(scale.y);
    const Vec2 c = placed.Center();
    return {c.x - w / 2, c.y - h / 2, w, h};
}

bool UIElement::visible() const {
    const Vec3 scale = transform().lossyScale();
    return gameObject().activeInHierarchy() && scale.x != 0 && scale.y != 0;
}

void UISlider::SetValue(float value) {
    const float clamped =
        std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (clamped == value_) {
        return;
    }
    // Stored before the event is raised, so a handler that reads the slider sees the new value,
    // and one that sets the same value again returns early above.
    value_ = clamped;
    onValueChanged.Raise(value_);
}

std::vector<GameObject*> UIHitTester::HitTest(Vec2 screen) const {
    std::vector<UIElement*> elements;
    if (const auto* own = gameObject().GetComponent<UICanvas>()) {
        elements = own->Elements();
    } else {
        gameObject().GetComponentsInChildren(elements);
    }
    std::vector<GameObject*> hits;
    // Elements come in drawing order, so going backwards lists the front-most hit first.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        const UIElement& element = **it;
        GameObject* object = &element.gameObject();
        if (!element.raycastTarget || !element.visible() || element.destroyed() ||
            !element.screenRect().Contains(screen)) {
            continue;
        }
        // An object with several elements is listed once, at the place of its front-most hit.
        if (std::find(hits.begin(), hits.end(), object) == hits.end()) {
            hits.push_back(object);
        }
    }
    return hits;
}

std::vector<GameObject*> UIElementsAt(Vec2 point) {
    auto testers = Scenes().FindObjectsOfType<UIHitTester>();
    auto order = [](const UIHitTester* t) {
        const auto* canvas = t->gameObject().GetComponent<UICanvas>();
        return canvas != nullptr ? canvas->sortingOrder : 0;
    };
    // Higher sorting orders come first, and the stable sort keeps equal ones in the order they
    // were found: 0, 5, 0 becomes 5, 0, 0.
    std::stable_sort(testers.begin(), testers.end(),
                     [&order](const auto* a, const auto* b) { return order(a) > order(b); });
    std::vector<GameObject*> hits;
    for (const UIHitTester* tester : testers) {
        const std::vector<GameObject*> canvasHits = tester->HitTest(point);
        hits.insert(hits.end(), canvasHits.begin(), canvasHits.end());
    }
    return hits;
}

GameObject* FrontMostUIElementAt(Vec2 point) {
    const std::vector<GameObject*> hits = UIElementsAt(point);
    return hits.empty() ? nullptr : hits.front();
}

namespace {
// The component of that type on the object or on its nearest ancestor that has one.
template <class T> T* OnSelfOrAncestor(GameObject* object) {
    // The search starts at the object itself, so pressing a label inside a button still reaches
    // the button.
    for (Transform* t = object != nullptr ? &object->transform() : nullptr; t != nullptr;
         t = t->parent()) {
        if (auto* found = t->gameObject().GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

void Slide(UISlider& slider, Vec2 pointer) {
    const auto* element = slider.gameObject().GetComponent<UIElement>();
    if (element == nullptr || element->screenRect().width <= 0) {
        return;
    }
    const Rect r = element->screenRect();
    // Clamping holds the value at an end when the pointer is dragged past it. For x 100 and width
    // 200, a pointer at 250 gives t 0.75, or 7.5 on a slider from 0 to 10.
    const float t = std::clamp((pointer.x - r.x) / r.width, 0.0f, 1.0f);
    slider.SetValue(slider.minValue + t * (slider.maxValue - slider.minValue));
}
} // namespace

void EventSystem::OnFrame() {
    const Input& input = Pointer();
    if (input.GetButtonDown()) {
        // A press on empty space stores null, so holding and releasing do nothing until the next
        // press.
        pressed_ = FrontMostUIElementAt(input.position());
    }
    GameObject* pressed = pressed_.get();
    if (pressed == nullptr) {
        return;
    }
    if (input.GetButton()) {
        // The slider is looked up from the pressed object, not from what is under the pointer now,
        // so a drag goes on after the pointer leaves it.
        if (auto* slider = OnSelfOrAncestor<UISlider>(pressed)) {
            Slide(*slider, input.position());
        }
    }
    if (input.GetButtonUp()) {
        // Cleared before the early return and the click, so neither leaves an old press behind for
        // later frames.
        pressed_ = nullptr;
        if (FrontMostUIElementAt(input.position()) != pressed) {
            return;
        }
        if (auto* button = OnSelfOrAncestor<UIButton>(pressed); button && button->interactable) {
            button->OnClick();
        }
    }
}

} // namespace platform
