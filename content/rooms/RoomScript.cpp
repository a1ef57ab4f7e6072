/*
 * Runs a room's saved state from its first frame on: it takes over the stored record or starts a
 * new one, applies each state to the scene and hands the result back to the game controller.
 * Handlers then record progress through SetState, which changes the room's setting and saves it at
 * once. The static helpers at the end accept null, so a room can pass on objects it failed to
 * find.
 */
#include "content/rooms/RoomScript.h"

#include "base/GameGlobalProperties.h"
#include "base/GlobalProperties.h"
#include "base/GlobalState.h"
#include "core/GameController.h"
#include "interaction/Pickup.h"
#include "inventory/Item.h"
#include "platform/engine.h"
#include "presentation/PuzzleHelp.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>

namespace {
// A log line names this many ids at most.
constexpr std::size_t kMaxNamedStates = 10;
} // namespace

RoomScript::RoomScript(std::string_view roomName, std::initializer_list<std::int32_t> stateIds)
    : roomName_(std::string(roomName)), stateIds_(stateIds) {}

void RoomScript::OnFirstFrame() {
    if (PuzzleHelp* help = GameGlobalProperties::PuzzleHelper()) {
        help->Invisible();
    }
    setting_ = RoomSetting(roomName_, {});
    Subscribe();
    const GameController* controller = GlobalProperties::GameController();
    const std::shared_ptr<RoomSetting> stored =
        controller != nullptr ? controller->FindRoomSetting(roomName_.view()) : nullptr;
    if (stored) {
        TakeOver(*stored);
    } else {
        // The states must exist before OnFirstVisit, so that it can find and change them.
        AddMissingStates();
        OnFirstVisit();
    }
    Apply();
    AfterApply();
    Save();
}

// The stored record is trusted but not relied on: an older or foreign save may lack states the
// room knows, and without them the room's handlers could record nothing; states the room does not
// have are left out (one log line says which), so they are not saved again.
void RoomScript::TakeOver(const RoomSetting& stored) {
    RoomSetting::StateList known;
    std::vector<std::int32_t> unknown;
    for (const auto& state : stored.States()) {
        if (state && std::find(stateIds_.begin(), stateIds_.end(), state->Id) == stateIds_.end()) {
            unknown.push_back(state->Id);
        } else {
            known.push_back(state);
        }
    }
    setting_ = RoomSetting(roomName_, std::move(known));
    AddMissingStates();
    if (!unknown.empty()) {
        LogUnknownStates(unknown);
    }
}

void RoomScript::LogUnknownStates(const std::vector<std::int32_t>& ids) const {
    std::string line =
        std::string(roomName_.view()) + ": left out saved states the room does not have:";
    for (std::size_t i = 0; i < std::min(ids.size(), kMaxNamedStates); ++i) {
        line += " " + std::to_string(ids[i]);
    }
    // With 13 ids, ten are named and the line ends in "and 3 more".
    if (ids.size() > kMaxNamedStates) {
        line += " and " + std::to_string(ids.size() - kMaxNamedStates) + " more";
    }
    platform::Logger().Write(line);
}

void RoomScript::AddMissingStates() {
    for (std::int32_t id : stateIds_) {
        if (State(id) == nullptr) {
            setting_.States().push_back(std::make_shared<RoomState>(RoomState{id, false, {}}));
        }
    }
}

void RoomScript::Apply() {
    // A copy of the list: a state's action may store the setting.
    const RoomSetting::StateList states = setting_.States();
    for (const auto& state : states) {
        if (state) {
            ApplyState(*state);
        }
    }
}

void RoomScript::Save() {
    if (GameController* controller = GlobalProperties::GameController()) {
        controller->SaveRoomSetting(setting_);
    }
}

// Looks in the setting stored under "*" instead of a room's name. The result is borrowed: the
// local shared pointer ends on return, so another owner must keep the setting alive.
RoomState* RoomScript::GlobalState(std::int32_t id) {
    const GameController* controller = GlobalProperties::GameController();
    const std::shared_ptr<RoomSetting> global =
        controller != nullptr ? controller->FindRoomSetting("*") : nullptr;
    return global ? global->FindState(id) : nullptr;
}

// False means the room has no such state, and nothing is saved. Setting a state twice saves again
// and returns true.
bool RoomScript::SetState(std::int32_t id) {
    RoomState* state = State(id);
    if (state == nullptr) {
        return false;
    }
    state->IsChanged = true;
    Save();
    return true;
}

void RoomScript::MilestoneSave() {
    // The room's setting goes to the controller first, so that SaveGame runs with the latest
    // states handed over.
    Save();
    const RoomState* acidRoomEntered = GlobalState(::GlobalState::AcidRoomEntered);
    GameController* controller = GlobalProperties::GameController();
    // A missing global state counts as a reason not to save the game, just like a changed one.
    if (acidRoomEntered != nullptr && !acidRoomEntered->IsChanged && controller != nullptr) {
        controller->SaveGame();
    }
}

void RoomScript::PlaceItem(Item* item, bool taken) {
    if (item != nullptr) {
        item->stateProperty(taken ? Item::ItemState::InInventory : Item::ItemState::InEnvironment);
    }
}

void RoomScript::SetShown(platform::GameObject* object, bool shown) {
    if (object != nullptr) {
        // Hiding only scales the object to zero and doesn't deactivate it. Showing sets the scale
        // to one, so an object with another scale of its own would lose it.
        object->transform().localScale = shown ? platform::Vec3::One() : platform::Vec3::Zero();
    }
}

// The event is a member of the Pickup and lives only as long as it does; callers must test for
// null before listening.
platform::Event<Pickup>* RoomScript::PickedUpEvent(Item* item) {
    Pickup* pickup = item != nullptr ? item->gameObject().GetComponent<Pickup>() : nullptr;
    return pickup != nullptr ? &pickup->OnPickedUp : nullptr;
}
