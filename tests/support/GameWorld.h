#pragma once

#include "core/GameController.h"
#include "input/ClickDetector.h"
#include "support/TestWorld.h"

#include <string>

// A running game: the persistent scene and its controller, then a small test room with a
// camera at the origin (108 screen pixels to a world unit on a 1920 x 1080 screen).
//   "Crate": tagged "Interactable" on layer "Interactable", a 2 x 2 box at (3, 0).
//   "Floor": layer "Floor", a 20 x 2 box at (0, -3).
//   "Rock": layer "Default", a 2 x 2 box at (-3, 0).
//   "UnderButton": layer "Interactable", under the settings button (screen 40..140, 940..1040).
class GameWorld : public TestWorld {
public:
    static constexpr float kPixelsPerUnit = 108;

    GameWorld();

    // The screen point of a world point.
    static platform::Vec2 Screen(float worldX, float worldY);
    // Loads a room scene through the scene manager and runs the frame that loads it.
    void EnterRoom(const std::string& name);

    GameController& controller() const;
    ClickDetector& detector() const;
};

// Builds the test room.
void BuildTestRoom(platform::Scene& scene);
