/*
 * Queues pointer changes and hands them out one per call of Next, oldest first. held_ follows the
 * incoming input, so it can be ahead of what Next has returned.
 */
#include "host/headless/PointerQueue.h"

void PointerQueue::Press(platform::Vec2 at) {
    if (!held_) {
        held_ = true;
        pending_.push_back({true, at, false});
    }
}

void PointerQueue::Move(platform::Vec2 at) {
    if (!held_) {
        return;
    }
    // A press keeps its own frame.
    if (!pending_.empty() && pending_.back().move) {
        // Only a move at the back is overwritten, so order around presses and releases stays.
        pending_.back().at = at;
    } else {
        pending_.push_back({true, at, true});
    }
}

void PointerQueue::Release(platform::Vec2 at) {
    if (held_) {
        held_ = false;
        pending_.push_back({false, at, false});
    }
}

std::optional<PointerQueue::Change> PointerQueue::Next() {
    if (pending_.empty()) {
        return std::nullopt;
    }
    const Change change = pending_.front();
    pending_.pop_front();
    return change;
}
