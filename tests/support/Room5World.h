#pragma once

#include "content/episode1/E1_R5_FuseBoxPuzzle.h"
#include "content/episode1/E1_R5_Gate.h"
#include "content/episode1/E1_R5_RoomSetting.h"
#include "save/SaveGame.h"
#include "support/EpisodeRooms.h"

#include <string>

// The episode's rooms with the real "E1_R5" played through real taps: its countdown, the fuse
// box's close-up and the way to the corpse.
class Room5World : public EpisodeWorld {
public:
    // Walks into the countdown trigger and waits until the countdown runs and input is free.
    void StartCountdown();
    // Walks to the fuse box and opens its close-up.
    void OpenView();
    // Picks the tool and taps the view's element, as a player would.
    void UseTool(const std::string& tool, const std::string& element);
    // Takes out the four screws with the screwdriver.
    void OpenFuseBoxDoor();

    bool ViewShown() const { return Shown("FuseBoxPuzzle"); }
    bool CountdownRunning() const;
    bool R5(int id) const { return RoomState("R5", id); }
    float AcidLevel() const;
    // The auto-save as written.
    SaveGame SavedRecord() const;

    E1_R5_RoomSetting& room() const { return Get<E1_R5_RoomSetting>("Room5_Setting"); }
    E1_R5_FuseBoxPuzzle& puzzle() const { return Get<E1_R5_FuseBoxPuzzle>("FuseBoxPuzzle"); }
    E1_R5_Gate& gate() const { return Get<E1_R5_Gate>("Gate"); }
};
