/*
 * Polls the pointer each frame and turns its state into events. A press is first timed against the
 * previous one, then hit-tested against UI, objects and finally the bare screen, each stage able
 * to end the search. While the button is held, Held records the start and end of a measurement
 * that Swipe reads and Release clears, so their order within OnFrame matters. Events go out
 * through the virtual On... methods, some of which stay silent while input is locked.
 */
#include "input/ClickDetector.h"

#include "base/GameControllerBase.h"
#include "base/GlobalProperties.h"
#include "base/InputLock.h"
#include "platform/engine.h"
#include "platform/render.h"
#include "platform/ui.h"

#include <algorithm>
#include <cmath>
#include <limits>

using platform::Vec2;
using platform::Vec3;

namespace {
constexpr float kSwipeWindow = 0.3f;
constexpr float kMeasurementReset = 1.0f;
// Far below one frame, so no frame-to-frame decision moves.
constexpr float kMinTimeMargin = 1e-4f;

// Whether `span` seconds have passed from `from` to `to`. The times are floats, so their
// difference can fall short of the frames between them by about one unit in the last place
// of the later time; that much short still counts as reached.
bool SpanReached(float from, float to, float span) {
    // The step between neighbouring floats grows with the time. At 10 s it is about a millionth of
    // a second, so the fixed margin wins; at 100000 s it is 0.0078 s, so a 0.3 s span counts as
    // reached from about 0.284 s.
    const float lastPlace = std::nextafter(to, std::numeric_limits<float>::infinity()) - to;
    return to - from >= span - std::max(kMinTimeMargin, 2 * lastPlace);
}
} // namespace

void ClickDetector::OnFrame() {
    const platform::Input& input = platform::Pointer();
    const Vec2 position = input.position();
    const auto now = static_cast<float>(platform::GameTime().time());
    // Decided only at the press, so dragging on or off such UI later changes nothing for this
    // press.
    if (input.GetButtonDown()) {
        pressOutOfPlay_ = IsOutOfPlay(position);
    }
    if (pressOutOfPlay_) {
        // The flag drops on the release frame, but that frame still returns, so no ClickEnd or
        // SwipeEnd follows. lastClickTime is untouched too, so such a press is never half of a
        // double click.
        pressOutOfPlay_ = !input.GetButtonUp();
        return;
    }
    if (input.GetButtonDown()) {
        Press(position, now);
    }
    if (input.GetButton()) {
        Held(position, now);
    }
    if (input.GetButtonUp()) {
        Release(position);
    }
    // Runs after Release, which clears startPos, so the release frame itself yields no swipe.
    Swipe(position, now);
}

// Each press raises one of the two events and becomes the reference for the next. With the 0.3 s
// threshold, presses at 10.0, 10.2 and 10.4 after a long pause give a miss, a double click and
// another double click.
void ClickDetector::Press(Vec2 position, float now) {
    if (!SpanReached(lastClickTime, now, doubleClickThreshold)) {
        OnDoubleClick(position);
    } else {
        OnDoubleClickMissed(position);
    }
    DoCheckClick();
    lastClickTime = now;
}

void ClickDetector::Held(Vec2 position, float now) {
    if (!startPos) {
        startPos = position;
        startTime = now;
    }
    endPos = position;
    endTime = now;
    // Dropping startPos makes the next held frame begin a new measurement from wherever the
    // pointer is then, so a long, still hold raises SwipeEnd about once a second.
    if (endTime - startTime > kMeasurementReset) {
        startPos.reset();
        OnSwipeEnd();
    }
}

void ClickDetector::Release(Vec2 position) {
    startPos.reset();
    OnClickEndWithoutLockPermission(position);
    OnClickEnd(position);
    OnSwipeEnd();
}

// Only horizontal travel counts, and only early in a measurement. For one begun at 5.0 s, a swipe
// can fire until about 5.3 s; after that nothing fires until Held restarts the measurement past
// 6.0 s.
void ClickDetector::Swipe(Vec2 position, float now) {
    if (!startPos || SpanReached(startTime, endTime, kSwipeWindow)) {
        return;
    }
    if (endPos.x <= startPos->x - swipeThreshold) {
        OnSwipeLeftWithoutLockPermission();
        OnSwipeLeft();
    } else if (endPos.x >= startPos->x + swipeThreshold) {
        OnSwipeRightWithoutLockPermission();
        OnSwipeRight();
    } else {
        return;
    }
    // Measuring afresh from here lets one long drag raise several swipes, each needing the full
    // threshold of travel again.
    startTime = now;
    startPos = position;
}

void ClickDetector::DoCheckClick() {
    const platform::Camera* camera = platform::Camera::main();
    if (camera == nullptr) {
        return; // nothing to convert the press with: no world to hit
    }
    const Vec2 screen = platform::Pointer().position();
    const Vec3 world = camera->ScreenToWorldPoint(screen);
    // Both events precede the hit tests, so a subscriber such as DoorInteraction can reset itself
    // before the object click of the same press reaches it.
    OnBeforeScreenClickedWithoutLockPermission(world);
    OnBeforeScreenClicked(world.xy());
    // The hit test must stay left of the && because it also raises UIElementClicked. With
    // UIOverlap false the UI still gets its event, and the press goes on to the objects;
    // objectOverlap works the same way below.
    if (UIHitTest(screen) && UIOverlap) {
        return;
    }
    if (ObjectHitTest(world.xy()) && objectOverlap) {
        return;
    }
    OnScreenClicked(world.xy());
}

bool ClickDetector::UIHitTest(Vec2 screen) {
    platform::GameObject* canvas = UICanvas.get();
    if (canvas == nullptr) {
        return false;
    }
    // The shared canvas acts as a switch: without it, or without both components on it, no UI
    // counts as hit, whichever canvas the element is on.
    const auto* tester = canvas->GetComponent<platform::UIHitTester>();
    if (tester == nullptr || canvas->GetComponent<platform::EventSystem>() == nullptr) {
        return false;
    }
    // Every canvas, not only the shared one: a room's own overlays (keypads, close-ups) are UI
    // too, and a tap on them must not fall through to the floor beneath.
    ClickList clicked;
    for (platform::GameObject* element : platform::UIElementsAt(screen)) {
        clicked.push_back(
            {static_cast<int>(clicked.size()), element, platform::Layers().NameOf(element->layer)});
    }
    if (clicked.empty()) {
        return false;
    }
    OnUIElementClicked(clicked);
    // True even when the lock silenced the event, so a locked press on UI can still not reach the
    // objects behind it.
    return true;
}

bool ClickDetector::IsOutOfPlay(Vec2 screen) const {
    const platform::GameObject* front = platform::FrontMostUIElementAt(screen);
    // Climbs from the front-most element through its parents, so a press on a label inside a
    // listed button counts as on the button. An entry that yields null matches nothing.
    for (const platform::Transform* t = front != nullptr ? &front->transform() : nullptr;
         t != nullptr; t = t->parent()) {
        const platform::GameObject* object = &t->gameObject();
        if (std::any_of(outOfPlay.begin(), outOfPlay.end(),
                        [object](const auto& ui) { return ui.get() == object; })) {
            return true;
        }
    }
    return false;
}

bool ClickDetector::ObjectHitTest(Vec2 world) {
    if (layers.empty()) {
        return false;
    }
    const platform::LayerTable& table = platform::Layers();
    ClickList clicked;
    for (const platform::RaycastHit2D& hit : platform::Physics().RaycastAll(world, Vec2{})) {
        const int layer = hit.gameObject().layer;
        const auto name = std::find_if(layers.begin(), layers.end(), [&](const std::string& n) {
            return table.NumberOf(n) == layer;
        });
        if (name != layers.end()) {
            // The index counts kept hits, not all hits: if the second of three lies on an unlisted
            // layer, the first and third get 0 and 1.
            clicked.push_back({static_cast<int>(clicked.size()), &hit.gameObject(), *name});
        }
    }
    if (clicked.empty()) {
        return false;
    }
    OnGameObjectClicked(clicked, world);
    return true;
}

bool ClickDetector::InputLocked() {
    return IsInputLocked();
}

// Narrows object clicks even while input is unlocked: once the controller lists exceptions, a
// click passes only if it hit at least one of them, and then its whole list is passed on. The null
// test keeps an empty exception from matching a null itemObject.
bool ClickDetector::PassesLockExceptions(const ClickList& clickData) {
    const GameControllerBase* controller = GlobalProperties::Controller();
    if (controller == nullptr || controller->LockExceptions.empty()) {
        return true;
    }
    return std::any_of(clickData.begin(), clickData.end(), [&](const ClickData& click) {
        return std::any_of(controller->LockExceptions.begin(), controller->LockExceptions.end(),
                           [&](const auto& exception) {
                               return exception.get() != nullptr &&
                                      exception.get() == click.itemObject;
                           });
    });
}

// Raised whatever the input lock says, as are the missed double click, SwipeEnd and ClickEnd; a
// subscriber that cares about the lock must check it.
void ClickDetector::OnDoubleClick(Vec2 worldPosition) {
    DoubleClick.Raise(worldPosition);
}

void ClickDetector::OnDoubleClickMissed(Vec2 worldPosition) {
    DoubleClickMissed.Raise(worldPosition);
}

void ClickDetector::OnBeforeScreenClickedWithoutLockPermission(Vec3 worldPosition) {
    BeforeScreenClickedWithoutLockPermission.Raise(worldPosition);
}

void ClickDetector::OnBeforeScreenClicked(Vec2 clickPosition) {
    if (!InputLocked()) {
        BeforeScreenClicked.Raise(clickPosition);
    }
}

void ClickDetector::OnScreenClicked(Vec2 clickPosition) {
    if (!InputLocked()) {
        ScreenClicked.Raise(clickPosition);
    }
}

void ClickDetector::OnGameObjectClicked(const ClickList& clickData, Vec2 worldClickPosition) {
    if (!InputLocked() && PassesLockExceptions(clickData)) {
        GameObjectClicked.Raise(clickData, worldClickPosition);
    }
}

void ClickDetector::OnUIElementClicked(const ClickList& clickData) {
    if (!InputLocked()) {
        UIElementClicked.Raise(clickData);
    }
}

void ClickDetector::OnSwipeLeft() {
    if (!InputLocked()) {
        SwipeLeft.Raise();
    }
}

void ClickDetector::OnSwipeRight() {
    if (!InputLocked()) {
        SwipeRight.Raise();
    }
}

void ClickDetector::OnSwipeLeftWithoutLockPermission() {
    SwipeLeftWithoutLockPermission.Raise();
}

void ClickDetector::OnSwipeRightWithoutLockPermission() {
    SwipeRightWithoutLockPermission.Raise();
}

void ClickDetector::OnSwipeEnd() {
    SwipeEnd.Raise();
}

void ClickDetector::OnClickEnd(Vec2 position) {
    ClickEnd.Raise(position);
}

void ClickDetector::OnClickEndWithoutLockPermission(Vec2 position) {
    ClickEndWithoutLockPermission.Raise(position);
}
