#include "host/window/PointerFeed.h"

namespace {

platform::Vec2 FromWindow(int x, int y, SDL_Point window, SDL_Point output) {
    const float sx = window.x > 0 ? static_cast<float>(output.x) / static_cast<float>(window.x) : 1;
    const float sy = window.y > 0 ? static_cast<float>(output.y) / static_cast<float>(window.y) : 1;
    // Screen points count from the lower-left corner, window rows from the top.
    return {static_cast<float>(x) * sx, static_cast<float>(output.y) - static_cast<float>(y) * sy};
}

platform::Vec2 FromTouch(float x, float y, SDL_Point output) {
    return {x * static_cast<float>(output.x), (1 - y) * static_cast<float>(output.y)};
}

} // namespace

void PointerFeed::Take(const SDL_Event& event, SDL_Point window, SDL_Point output) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
            Press(FromWindow(event.button.x, event.button.y, window, output));
        }
        return;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID && finger_ == std::nullopt) {
            Move(FromWindow(event.motion.x, event.motion.y, window, output));
        }
        return;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
            Release(FromWindow(event.button.x, event.button.y, window, output));
        }
        return;
    case SDL_FINGERDOWN:
        if (!finger_) {
            finger_ = event.tfinger.fingerId;
            Press(FromTouch(event.tfinger.x, event.tfinger.y, output));
        }
        return;
    case SDL_FINGERMOTION:
        if (finger_ == event.tfinger.fingerId) {
            Move(FromTouch(event.tfinger.x, event.tfinger.y, output));
        }
        return;
    case SDL_FINGERUP:
        if (finger_ == event.tfinger.fingerId) {
            finger_.reset();
            Release(FromTouch(event.tfinger.x, event.tfinger.y, output));
        }
        return;
    default:
        return;
    }
}

void PointerFeed::Tap(platform::Vec2 screen) {
    Press(screen);
    Release(screen);
}

void PointerFeed::Press(platform::Vec2 at) {
    if (!held_) {
        held_ = true;
        pending_.push_back({true, at, false});
    }
}

void PointerFeed::Move(platform::Vec2 at) {
    if (!held_) {
        return;
    }
    // Moves between two frames collapse into the last one; a press keeps its own frame.
    if (!pending_.empty() && pending_.back().move) {
        pending_.back().at = at;
    } else {
        pending_.push_back({true, at, true});
    }
}

void PointerFeed::Release(platform::Vec2 at) {
    if (held_) {
        held_ = false;
        pending_.push_back({false, at, false});
    }
}

void PointerFeed::Feed(platform::Input& input) {
    if (pending_.empty()) {
        return;
    }
    const Change change = pending_.front();
    pending_.pop_front();
    input.SetPointer(change.held, change.at);
}
