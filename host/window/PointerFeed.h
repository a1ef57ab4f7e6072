#pragma once

#include "platform/geometry.h"
#include "platform/input.h"

#include <SDL.h>
#include <deque>
#include <optional>

// Turns the mouse (left button) and the first finger on a touch screen into the engine's one
// pointer. Every press and release gets a frame of its own, so a click quicker than a frame is
// still a press and a release, and a double click is two presses.
class PointerFeed {
public:
    // Reads one window event; `window` is the window's size in its event coordinates, `output`
    // the screen size in pixels.
    void Take(const SDL_Event& event, SDL_Point window, SDL_Point output);
    // Queues a tap at a screen point: pressed for one frame, released on the next.
    void Tap(platform::Vec2 screen);
    // Gives the input the next queued change; called once before each frame.
    void Feed(platform::Input& input);
    // Forgets the queued changes and any press (while a script owns the pointer).
    void Clear() {
        pending_.clear();
        held_ = false;
        finger_.reset();
    }
    // Whether changes wait for their frames.
    bool pending() const { return !pending_.empty(); }

private:
    struct Change {
        bool held = false;
        platform::Vec2 at;
        bool move = false;
    };
    void Press(platform::Vec2 at);
    void Move(platform::Vec2 at);
    void Release(platform::Vec2 at);

    std::deque<Change> pending_;
    bool held_ = false;
    std::optional<SDL_FingerID> finger_;
};
