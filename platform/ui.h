#pragma once

#include "platform/component.h"
#include "platform/event.h"
#include "platform/geometry.h"
#include "platform/render.h"

#include <string>
#include <vector>

namespace platform {

class UIElement;

// The root of a UI tree; canvases with higher sorting orders are in front. Its elements are laid
// out in pixels of a reference screen, which is fitted into the actual screen, centred, keeping
// its shape (bars fill the rest). A canvas inside another's tree is a canvas of its own: its
// elements are drawn and hit at its own sorting order, not at the outer one's.
class UICanvas final : public Component {
public:
    Weak<Camera> worldCamera;
    int sortingOrder = 0;
    // The screen the layout is made for; a zero side lays out in actual screen pixels.
    Vec2 referenceResolution{1920, 1080};

    // The elements on this canvas, in drawing order: those below it (itself included) that no
    // nearer canvas holds.
    std::vector<UIElement*> Elements() const;

    // Screen pixels per layout pixel on the current screen.
    float scaleFactor() const;
    // A layout rectangle in actual screen pixels.
    Rect ToScreen(Rect layout) const;
};

// A UI element with a rectangle in screen pixels. It shows, and can be hit, while its object is
// active and its scale up the chain is non-zero; the rectangle scales about its centre.
class UIElement : public Component {
public:
    Rect rect;
    bool raycastTarget = true;

    // The rectangle as drawn, in screen pixels: placed by its canvas, then scaled by the object's
    // scale about its centre.
    Rect screenRect() const;
    // The canvas on this object or its nearest ancestor that has one, or null.
    const UICanvas* canvas() const;
    bool visible() const;
};

class UIText final : public UIElement {
public:
    std::string text;
    // The text's colour; its alpha fades the text (0 is invisible).
    Color color;
};

class UIImage final : public UIElement {
public:
    std::string sprite;
    Color color;
};

// A button on a UI element's object; a press and release over it raises onClick.
class UIButton final : public Component {
public:
    bool interactable = true;
    // Raised when the button is clicked (released over the element it was pressed on).
    Event<UIButton> onClick;

private:
    friend class EventSystem;
    void OnClick() const { onClick.Raise(); }
};

// A slider value between min and max; dragging across its element's rectangle sets it.
class UISlider final : public Component {
public:
    float minValue = 0;
    float maxValue = 1;

    float value() const { return value_; }
    // Sets the value, clamped to [min, max]; raises onValueChanged when it changes.
    void SetValue(float value);
    Event<UISlider, float> onValueChanged;

private:
    float value_ = 0;
};

// Hit-tests the UI elements of the canvas it sits on (without one, every element below it).
class UIHitTester final : public Component {
public:
    // Objects of the visible raycast-target elements under the point, front-most first (the
    // later an element is drawn, the more in front it is).
    std::vector<GameObject*> HitTest(Vec2 screen) const;
};

// The objects of the visible raycast-target UI elements at a screen point, over every canvas
// (higher sorting order first, then in creation order), each canvas front-most first.
std::vector<GameObject*> UIElementsAt(Vec2 screen);
// The first of UIElementsAt, or null.
GameObject* FrontMostUIElementAt(Vec2 screen);

// Delivers pointer presses to the UI: buttons click on release over the element they were
// pressed on; sliders follow a drag.
class EventSystem final : public Component {
public:
    void OnFrame() override;

private:
    Weak<GameObject> pressed_;
};

} // namespace platform
