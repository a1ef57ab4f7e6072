#pragma once

#include "host/headless/PointerQueue.h"
#include "platform/geometry.h"
#include "platform/input.h"

#include <SDL.h>
#include <optional>

// Turns the mouse (left button) and the first finger on a touch screen into the engine's one
// pointer, through a PointerQueue.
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
        queue_.Clear();
        finger_.reset();
    }
    // Whether changes wait for their frames.
    bool pending() const { return queue_.pending(); }

private:
    PointerQueue queue_;
    std::optional<SDL_FingerID> finger_;
};
