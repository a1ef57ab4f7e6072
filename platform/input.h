#pragma once

#include "platform/geometry.h"

namespace platform {

// The primary pointer (first touch or left button) as the host reports it, and the screen size.
// Screen positions are pixels from the lower-left corner.
class Input {
public:
    // Host side: the pointer as it will be read at the start of the next frame.
    void SetPointer(bool held, Vec2 screenPosition) {
        nextHeld_ = held;
        nextPosition_ = screenPosition;
    }
    void SetScreenSize(int width, int height) {
        width_ = width > 0 ? width : 1;
        height_ = height > 0 ? height : 1;
    }

    // Engine side: reads the pointer for the frame that begins.
    void BeginFrame() {
        down_ = nextHeld_ && !held_;
        up_ = !nextHeld_ && held_;
        held_ = nextHeld_;
        position_ = nextPosition_;
    }

    // The button went down this frame.
    bool GetButtonDown() const { return down_; }
    // The button is down this frame (also on the frame it went down).
    bool GetButton() const { return held_; }
    // The button went up this frame.
    bool GetButtonUp() const { return up_; }
    Vec2 position() const { return position_; }
    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }

private:
    bool nextHeld_ = false;
    Vec2 nextPosition_;
    bool held_ = false;
    bool down_ = false;
    bool up_ = false;
    Vec2 position_;
    int width_ = 1920;
    int height_ = 1080;
};

} // namespace platform
