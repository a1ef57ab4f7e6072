#pragma once

#include "host/explore/ExploreAction.h"

#include <string>
#include <vector>

namespace platform {
class Engine;
}

// What the explorer reads from a running game: whether it is quiet (a player could act and
// nothing would be cut short), what a player could do now, and what decides the future.
namespace game_probe {

// Every part of the state key, as read from the game. Texts are canonical, so equal states give
// equal fields.
struct Observation {
    std::string scene;
    // The live game as an auto-save would record it (rooms, items, the finished flag), without
    // the character's place and the date; empty outside the rooms.
    std::string record;
    std::string usingSlot;
    // The shown windows, close-ups and buttons: names of visible UI elements, with the texts
    // of a room's own panels (a keypad's digits).
    std::string shownUi;
    bool inputLocked = false;
    bool paused = false;
    // "off", "expired" or "running M" with the whole minutes left.
    std::string countdown;
    // The auto-save on disk, read back, without the character's place and the date; "none"
    // when there is none, "refused: why" when the reader refuses it.
    std::string saveFile;
};

// What the frame just played leaves going on.
struct Activity {
    // A player cannot act: not in a room (or the menu), a load, subtitle, game over or pause
    // under way, or input locked with no close-up waiting for its taps.
    bool blocked = true;
    // A walk or an interaction is under way (it may wait for ever for a walk that cannot start).
    bool underway = false;
    // The character plays something other than standing (a pick-up, a door, a step).
    bool acting = false;
    // Where the character is, to see it move or a walk stall.
    float agentX = 0;
    float agentY = 0;
};

Activity ReadActivity(platform::Engine& engine);
// Whether the game shows the goal scene (the episode's ending unless a search asks for another).
bool AtGoal(platform::Engine& engine, const std::string& goal);
// Whether the countdown runs.
bool CountdownRunning(platform::Engine& engine);
// Whether the countdown has run out.
bool CountdownExpired(platform::Engine& engine);
// Whether the game is in a scene where input is locked on purpose: outside the rooms and the
// menu, or a room's cut-scene (the in-game buttons hidden).
bool InCutScene(platform::Engine& engine);

// Whether a room's close-up (the board, a screen, a puzzle) is open with buttons of its own.
bool CloseUpOpen(platform::Engine& engine);
// Whether the using slot holds an item.
bool HoldsItem();

Observation Observe(platform::Engine& engine);

// What a player can do in this quiet moment; `language` names the menus' items.
std::vector<ExploreAction> QuietActions(platform::Engine& engine, const std::string& language);
// The bounded sample of taps tried while the game is not quiet.
std::vector<ExploreAction> InterruptActions(platform::Engine& engine, const std::string& language);

} // namespace game_probe
