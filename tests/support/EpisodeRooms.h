#pragma once

#include "core/GameController.h"
#include "support/NavTestRoom.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {
class GameObject;
}

// The running game in the episode's own room scenes, entered as a player gets there: a new
// game whose backpack has been taken (pick-ups allowed, the inventory shown), records set up
// beforehand as earlier play would have left them, rooms entered through their doors' entry
// values, things tapped where they are drawn.
class EpisodeWorld : public NavWorld {
public:
    EpisodeWorld();

    // Stores a record of states 1 to count, those listed true, as play would have left it.
    void StoreRoom(std::string_view roomName, int count, std::initializer_list<int> changed);
    void SetGlobalState(int id, bool changed);
    // Whether the stored record's state / the global state is true; false when absent.
    bool RoomState(std::string_view roomName, int id) const;
    bool GlobalState(int id) const;

    // Enters room `toRoom` as a door of room `fromRoom` leads there, and waits for the fade-in.
    void EnterFrom(int toRoom, int fromRoom);
    // The number of the room whose scene is loaded, or 0.
    int CurrentRoom() const;

    // The first active object with that name; fails the test when there is none.
    platform::GameObject& Object(std::string_view name) const;
    // Taps the object's on-screen centre (its position through the main camera).
    void TapObject(std::string_view name);
    // Taps the centre of a UI element's rectangle.
    void TapElement(std::string_view name);
    // Taps the object and runs until the character stands still and input is free again.
    void TapObjectAndSettle(std::string_view name, double maxSeconds = 10);
    // Puts the item into the inventory and the using slot, as choosing it in the window does.
    void Hold(std::string_view serial);
    bool Holds(std::string_view serial) const;
    // An object's drawn x scale (0 hidden).
    float Scale(std::string_view name) const;

    // The lines shown so far, in English or in the chosen language as the host traces them.
    std::vector<std::string> lines;

private:
    platform::Subscription subtitles_;
};
