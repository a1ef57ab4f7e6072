#pragma once

#include "content/episode1/E1_R5_FuseBoxPuzzle.h"
#include "content/episode1/E1_R5_Gate.h"
#include "content/episode1/E1_R5_RoomSetting.h"
#include "support/Room1World.h"

#include <string>

// The running game in the real "E1_R5", entered through the map's doors and played through
// real taps: a game past room 1's backpack. "E1_R2" and "E1_R9" are stand-ins.
class Room5World : public Room1World {
public:
    Room5World();

    // Enters room 5 as through the map's door from room `from` (2 or 9) and lets it start.
    void EnterFrom(int from);
    // Walks into the countdown trigger and waits until the countdown runs and input is free.
    void StartCountdown();
    // Walks to the fuse box and opens its close-up.
    void OpenView();
    // Picks the tool and taps the view's element, as a player would.
    void UseTool(const std::string& tool, const std::string& element);
    // Takes out the four screws with the screwdriver.
    void OpenFuseBoxDoor();
    // Runs until the scene is shown, at most for the seconds; whether it came.
    bool RunUntilScene(const std::string& name, double maxSeconds = 15);

    // Puts the item into the inventory.
    static void Give(const std::string& serial);
    // Whether the named object is drawn (non-zero scale).
    static bool Shown(const std::string& name);
    bool ViewShown() const { return Shown("FuseBoxPuzzle"); }
    bool CountdownRunning() const;
    bool RoomStateTrue(int id) const;
    bool GlobalTrue(int id) const;
    void SetGlobal(int id) const;
    float AcidLevel() const;

    E1_R5_RoomSetting& room() const;
    E1_R5_FuseBoxPuzzle& puzzle() const;
    E1_R5_Gate& gate() const;
};
