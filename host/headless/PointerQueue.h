#pragma once

#include "platform/geometry.h"

#include <deque>
#include <optional>

// The live pointer's changes waiting for their frames: every press and release gets a frame of
// its own, so a click quicker than a frame is still a press and a release, and a double click
// is two presses; moves between two frames collapse into the last one. Shared by the hosts that
// take live input (the window's mouse and fingers, the page's pointer events).
class PointerQueue {
public:
    struct Change {
        bool held = false;
        platform::Vec2 at;
        bool move = false;
    };

    void Press(platform::Vec2 at);
    // Ignored while the pointer is not held.
    void Move(platform::Vec2 at);
    void Release(platform::Vec2 at);
    // The next change, for the next frame.
    std::optional<Change> Next();
    // Forgets the queued changes and any press.
    void Clear() {
        pending_.clear();
        held_ = false;
    }
    bool pending() const { return !pending_.empty(); }

private:
    std::deque<Change> pending_;
    bool held_ = false;
};
