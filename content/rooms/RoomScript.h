#pragma once

#include "core/IRoomSetting.h"
#include "platform/component.h"
#include "platform/event.h"
#include "save/RoomSetting.h"
#include "save/SharedString.h"

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

class Item;
class Pickup;

// The base of every room script: it owns the room's numbered states, creates them on the first
// visit of a game, takes them over from the game controller on later visits, re-applies them to
// the scene and stores them back. A derived room gives its key and state ids, looks up and
// subscribes in Subscribe, puts each state onto the scene in ApplyState, and sets states from its
// handlers with SetState (and MilestoneSave at a milestone). Subscriptions made with Listen or
// SetStateOn end when the script is destroyed.
class RoomScript : public platform::Component, public IRoomSetting {
public:
    // The room's key, "R1" ... "R9".
    const SharedString& RoomName() const override { return roomName_; }
    void SetRoomName(SharedString roomName) override { roomName_ = std::move(roomName); }
    // The live record; it shares its state records with the controller's stored one.
    RoomSetting& Setting() override { return setting_; }
    void SetSetting(RoomSetting setting) override { setting_ = std::move(setting); }
    // Visits the states in list order and applies each (ApplyState).
    void Apply() override;
    // Stores the live setting with the game controller.
    void Save() override;

    // The first live state with that id, or null.
    RoomState* State(std::int32_t id) const { return setting_.FindState(id); }
    // The game-wide state of the record "*" with that id, or null.
    static RoomState* GlobalState(std::int32_t id);
    // Sets the state true and stores the setting; false (and nothing stored) when there is no
    // such state, as before the first frame.
    bool SetState(std::int32_t id);
    // The milestone rule: stores the setting, then writes the save file while the acid room has
    // never been entered (global state 5 false). Errors are ignored.
    void MilestoneSave();

    // A taken item is in the inventory and gone from the floor; otherwise it lies in the room.
    // Nothing for a missing item.
    static void PlaceItem(Item* item, bool taken);
    // Shows an object at scale (1, 1, 1) or hides it at zero scale; nothing for null.
    static void SetShown(platform::GameObject* object, bool shown);

    // The room's start: hides the help figure, takes over or creates the states, applies them
    // and stores the setting (see the hooks below, called in this order).
    void OnFirstFrame() final;

protected:
    // A room with that key whose states have those ids, created false in that order.
    RoomScript(std::string_view roomName, std::initializer_list<std::int32_t> stateIds);

    // Looks the room's objects up and subscribes to their events.
    virtual void Subscribe() {}
    // What belongs to the very first visit of a game; the states exist, all false.
    virtual void OnFirstVisit() {}
    // Puts one state onto the scene; a state the room does not know is left alone.
    virtual void ApplyState(const RoomState& state) = 0;
    // After Apply and before the setting is stored (room UI, room-specific steps).
    virtual void AfterApply() {}

    // Subscribes, for the script's lifetime, a handler that sets the state (SetState) and, at a
    // milestone, applies the milestone rule.
    template <class O, class... A>
    void SetStateOn(platform::Event<O, A...>& event, std::int32_t id, bool milestone = false) {
        Listen(event, [this, id, milestone](A...) {
            if (SetState(id) && milestone) {
                MilestoneSave();
            }
        });
    }
    // Subscribes the handler to the item's Pickup.OnPickedUp, if the item exists and has one.
    template <class F> void ListenToPickup(Item* item, F&& handler) {
        if (platform::Event<Pickup>* pickedUp = PickedUpEvent(item)) {
            Listen(*pickedUp, std::forward<F>(handler));
        }
    }

private:
    static platform::Event<Pickup>* PickedUpEvent(Item* item);
    void TakeOver(const RoomSetting& stored);
    void LogUnknownStates(const std::vector<std::int32_t>& ids) const;
    void AddMissingStates();

    SharedString roomName_;
    RoomSetting setting_;
    std::vector<std::int32_t> stateIds_;
};
