/*
 * Translates SDL mouse and touch events into presses, moves and releases in screen points, and
 * queues them. Take may run many times between frames, while Feed hands over one queued change per
 * call, so a quick press and release still reach the engine in separate frames. The remembered
 * finger decides which touch, if any, drives the pointer.
 */
#include "host/window/PointerFeed.h"

namespace {

// Window coordinates can be coarser than pixels: with a 1600x900 window and 3200x1800 output,
// (400, 225) becomes (800, 1350). A window side of zero gives a scale of 1 instead of a division
// by zero.
platform::Vec2 FromWindow(int x, int y, SDL_Point window, SDL_Point output) {
    const float sx = window.x > 0 ? static_cast<float>(output.x) / static_cast<float>(window.x) : 1;
    const float sy = window.y > 0 ? static_cast<float>(output.y) / static_cast<float>(window.y) : 1;
    // Screen points count from the lower-left corner, window rows from the top.
    return {static_cast<float>(x) * sx, static_cast<float>(output.y) - static_cast<float>(y) * sy};
}

// SDL reports touches as fractions of the window from its top left, so (0.25, 0.25) at 1920x1080
// becomes (480, 810).
platform::Vec2 FromTouch(float x, float y, SDL_Point output) {
    return {x * static_cast<float>(output.x), (1 - y) * static_cast<float>(output.y)};
}

} // namespace

void PointerFeed::Take(const SDL_Event& event, SDL_Point window, SDL_Point output) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        // SDL can repeat a touch as a mouse event under SDL_TOUCH_MOUSEID. Taking both would press
        // twice for one touch.
        if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
            queue_.Press(FromWindow(event.button.x, event.button.y, window, output));
        }
        return;
    case SDL_MOUSEMOTION:
        // While a finger is down, the mouse must not drag the pointer away from it.
        if (event.motion.which != SDL_TOUCH_MOUSEID && finger_ == std::nullopt) {
            queue_.Move(FromWindow(event.motion.x, event.motion.y, window, output));
        }
        return;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
            queue_.Release(FromWindow(event.button.x, event.button.y, window, output));
        }
        return;
    case SDL_FINGERDOWN:
        // Further fingers are ignored until the first one lifts.
        if (!finger_) {
            finger_ = event.tfinger.fingerId;
            queue_.Press(FromTouch(event.tfinger.x, event.tfinger.y, output));
        }
        return;
    case SDL_FINGERMOTION:
        // An empty finger_ equals no id, so after Clear the rest of a touch still in progress is
        // ignored until a new finger goes down.
        if (finger_ == event.tfinger.fingerId) {
            queue_.Move(FromTouch(event.tfinger.x, event.tfinger.y, output));
        }
        return;
    case SDL_FINGERUP:
        if (finger_ == event.tfinger.fingerId) {
            finger_.reset();
            queue_.Release(FromTouch(event.tfinger.x, event.tfinger.y, output));
        }
        return;
    default:
        return;
    }
}

// Both changes are queued at once; it takes two calls of Feed to deliver them.
void PointerFeed::Tap(platform::Vec2 screen) {
    queue_.Press(screen);
    queue_.Release(screen);
}

void PointerFeed::Feed(platform::Input& input) {
    if (const auto change = queue_.Next()) {
        input.SetPointer(change->held, change->at);
    }
}
