#pragma once

#include "save/RoomSetting.h"
#include "support/GameWorld.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

class NavAgent;

// The running game in the episode's own room scenes, played through real taps: a new game past
// room 1's backpack (pick-ups allowed), entered room by room through the map's entrances.
class EpisodeWorld : public GameWorld {
public:
    // A room's states as (id, taken) pairs, in the room's own order.
    using States = std::initializer_list<std::pair<int, bool>>;

    EpisodeWorld();

    // Stores the room's record ("R3") with those states, as an earlier visit would have left it.
    void StoreRoom(const std::string& room, States states) const;
    // Sets a state of the global record "*".
    void SetGlobal(int id) const;
    bool Global(int id) const;
    // The stored state of the room, false when missing.
    bool RoomState(const std::string& room, int id) const;
    // Enters the room as through the map's door from room `from`, and lets it start.
    void EnterFrom(int room, int from);
    // The scene shown, "E1_R3".
    std::string SceneName() const;
    // Taps the on-screen centre of the named object, or a world point.
    void TapObject(const std::string& name);
    void TapAt(platform::Vec2 world);
    // Taps the object and runs until the character stands and input is free again.
    void TapObjectAndSettle(const std::string& name, double maxSeconds = 10);
    // Taps the centre of a UI element's rectangle.
    void TapElement(const std::string& name);
    // Runs until the character stands, at most for the seconds.
    void WalkUntilStanding(double maxSeconds = 10);
    platform::Vec2 agentPosition() const;
    // Puts the item into the inventory and the using slot.
    void Hold(const std::string& serial) const;
    bool Holds(const std::string& serial) const;
    // Whether the named effect or music plays.
    bool Playing(const std::string& sound) const;
    // Whether the named object is drawn (non-zero scale); its x scale.
    bool Shown(const std::string& name) const;
    float Scale(const std::string& name) const;
    platform::GameObject& Object(const std::string& name) const;
    template <class T> T& Get(const std::string& name) const {
        return *Object(name).GetComponent<T>();
    }
    NavAgent& agent() const;
    // Runs until the scene named is shown, at most for the seconds; whether it came.
    bool RunUntilScene(const std::string& name, double maxSeconds = 10);

    // The English texts of the lines shown, in order.
    std::vector<std::string> lines;
    // The save files written.
    int saves = 0;

private:
    platform::Subscription shown_;
    platform::Subscription saved_;
};
