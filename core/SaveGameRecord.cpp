/*
 * Turns the running game into a save record and puts such a record back. CaptureSaveGame collects
 * the values from the character, the inventory and the controller, and throws before building
 * anything if one of them cannot be saved. Loading takes two steps: RestoreProblem checks a record
 * without changing the game, and RestoreSaveGame then applies it, relying on that check having
 * passed. The restored place travels through the entry values in GlobalProperties, which the room
 * reads after its scene has loaded.
 */
#include "core/SaveGameRecord.h"

#include "base/GameGlobalProperties.h"
#include "base/GlobalProperties.h"
#include "core/GameController.h"
#include "core/Persistent.h"
#include "inventory/InventoryManager.h"
#include "navigation/NavAgent.h"
#include "navigation/NavNode.h"
#include "platform/engine.h"
#include "platform/error.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace {

// One tick is 100 nanoseconds.
constexpr std::int64_t kTicksPerSecond = 10'000'000;
// Ticks from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;
constexpr int kFirstRoom = 1;
constexpr int kLastRoom = 9;
// Rooms span a few dozen units; a saved place farther out than this is no place in any room.
constexpr float kMaxRoomReach = 1000;

// The wall clock's local date and time, as the save file stores it.
SaveDateTime LocalNow() {
    const auto now = platform::WallClock().Now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto sinceEpoch =
        std::chrono::duration_cast<
            std::chrono::duration<std::int64_t, std::ratio<1, kTicksPerSecond>>>(
            now.time_since_epoch())
            .count();
    // The UTC offset is added so that the ticks count local time. One second after the Unix epoch
    // at UTC+1 gives 621355968000000000 + 10000000 + 3600 * 10000000 = 621356004010000000.
    return {kUnixEpochTicks + sinceEpoch +
                static_cast<std::int64_t>(local.tm_gmtoff) * kTicksPerSecond,
            SaveDateTime::Kind::Local};
}

// A node that is unset or already destroyed is saved as an empty name.
SharedString NodeName(const platform::Weak<NavNode>& node) {
    const NavNode* n = node.get();
    return n != nullptr ? SharedString(n->gameObject().name) : SharedString();
}

bool IsInReach(float coordinate) {
    // The finite test rejects NaN and infinity. The limit is inclusive and covers both signs:
    // -1000 passes, 1000.5 does not.
    return std::isfinite(coordinate) && std::fabs(coordinate) <= kMaxRoomReach;
}

std::string ShownPoint(float x, float y) {
    char text[64];
    std::snprintf(text, sizeof text, "(%g, %g)", static_cast<double>(x), static_cast<double>(y));
    return text;
}

// Puts the saved items into the inventory; one log line names any it could not take: serials the
// game does not know and repeats of one already held.
void RestoreItems(InventoryManager& inventory, const SaveGame::SerialList& serials) {
    // Must come first: items held before the load would otherwise count as repeats and stay in the
    // inventory.
    inventory.items.clear();
    std::string unknown;
    std::string repeated;
    for (const SharedString& serial : serials) {
        const std::string quoted = " \"" + std::string(serial.view()) + "\"";
        // Tested against the inventory as it fills, so the second of two equal serials is the one
        // reported, and the first is kept.
        if (inventory.Holds(serial.view())) {
            repeated += quoted;
        } else if (inventory.FindInCatalogue(serial.view()) == nullptr) {
            unknown += quoted;
        } else {
            inventory.AddItem(serial.view());
        }
    }
    if (unknown.empty() && repeated.empty()) {
        return;
    }
    std::string line = "game loaded without some saved items:";
    // The semicolon appears only when both groups do: an unknown "a" and a repeated "b" end the
    // line with: unknown "a"; repeated "b".
    line += unknown.empty() ? "" : " unknown" + unknown + (repeated.empty() ? "" : ";");
    line += repeated.empty() ? "" : " repeated" + repeated;
    platform::Logger().Write(line);
}

} // namespace

SaveGame CaptureSaveGame(const GameController& controller) {
    const NavAgent* agent = GlobalProperties::Agent();
    const InventoryManager* inventory = GlobalProperties::Inventory();
    if (agent == nullptr || inventory == nullptr) {
        // When both are missing, the message names the character.
        throw platform::GameError(agent == nullptr ? "no player character to save"
                                                   : "no inventory to save");
    }
    const platform::Vec3 at = agent->transform().position();
    // A save is read back on every start: a place no room has would strand every later game.
    if (!IsInReach(at.x) || !IsInReach(at.y)) {
        throw platform::GameError("the player stands at " + ShownPoint(at.x, at.y) +
                                  ", outside any room");
    }
    SaveGame record;
    record.DateTime = LocalNow();
    record.Name = SharedString(controller.saveFileName);
    record.RoomNumber = GlobalProperties::CurrentRoomNumber();
    record.AgentPostionX = at.x;
    record.AgentPostionY = at.y;
    record.AgentDirection = agent->direction;
    // The records behind the list are shared pointers, so a state changed after this call also
    // changes in the captured record.
    record.RoomSettings = controller.RoomSettings();
    SaveGame::SerialList serials;
    for (const ItemDefinition& item : inventory->items) {
        // A null item still takes its place in the list, as an empty serial.
        serials.emplace_back(item ? SharedString(item->serial) : SharedString());
    }
    record.InventoryItemSerials = std::move(serials);
    record.AgentOriginNode = NodeName(agent->originNode);
    record.AgentDestinationNode = NodeName(agent->destinationNode);
    record.IsGameFinished = controller.isGameFinished;
    return record;
}

// Checks in order and returns the first problem found. It has to run before RestoreSaveGame, which
// uses the inventory and the item list without testing them.
std::string RestoreProblem(const SaveGame& record) {
    if (GlobalProperties::Inventory() == nullptr) {
        return "no inventory to restore the items into";
    }
    if (!record.InventoryItemSerials) {
        return "the save holds no item list";
    }
    const platform::SceneManager& scenes = platform::Scenes();
    // A finished game goes to the ending, so its room number is not checked at all.
    if (record.IsGameFinished) {
        return scenes.IsRegistered("E1_Ending") ? "" : "the game has no ending scene";
    }
    // The range test comes first, so a scene name is built only for rooms 1 to 9.
    if (record.RoomNumber < kFirstRoom || record.RoomNumber > kLastRoom ||
        !scenes.IsRegistered(GameGlobalProperties::RoomSceneName(1, record.RoomNumber))) {
        return "the save names room " + std::to_string(record.RoomNumber) +
               ", which the game cannot load";
    }
    return "";
}

void RestoreSaveGame(GameController& controller, const SaveGame& record) {
    // A save without room records empties the list, so no state of the game being left carries
    // over.
    controller.RoomSettings() = record.RoomSettings.value_or(SaveGame::RoomSettingList{});
    // Every room reads the global record without a test: a save without one gets a fresh one.
    if (auto* persistent = controller.gameObject().GetComponent<Persistent>()) {
        // Has to follow the replacement of the list: run earlier, it would find the old game's
        // global record and create nothing.
        persistent->ResetGlobalSettings();
    }
    // Set before the scene load, because SaveGameAction reads this record on the first frame of
    // the scene it is placed in.
    controller.SaveGameObject = std::make_shared<const SaveGame>(record);
    RestoreItems(*GlobalProperties::Inventory(), *record.InventoryItemSerials);
    controller.isGameFinished = record.IsGameFinished;
    if (record.IsGameFinished) {
        // The ending needs no place for the character, so the entry values stay as they were.
        platform::Scenes().LoadScene("E1_Ending");
        return;
    }
    const float x = record.AgentPostionX;
    const float y = record.AgentPostionY;
    if (!IsInReach(x) || !IsInReach(y)) {
        // Nowhere to stand: the room places the player where its scene does.
        platform::Logger().Write("game loaded with the player at the room's entrance: the saved "
                                 "place " +
                                 ShownPoint(x, y) + " lies outside room " +
                                 std::to_string(record.RoomNumber));
        // Clears any position left by an earlier door, which RoomAgentPosition would otherwise
        // apply in this room.
        GlobalProperties::SetEntryRoomPosition(std::nullopt);
        controller.LoadRoom(1, record.RoomNumber, std::nullopt, record.AgentDirection);
        return;
    }
    const platform::Vec2 at{x, y};
    // The position must be set for the node names to matter: RoomAgentPosition looks them up only
    // when there is one.
    GlobalProperties::SetEntryRoomPosition(platform::Vec3(at));
    GlobalProperties::SetEntryOriginNode(std::string(record.AgentOriginNode.view()));
    GlobalProperties::SetEntryDestinationNode(std::string(record.AgentDestinationNode.view()));
    controller.LoadRoom(1, record.RoomNumber, at, record.AgentDirection);
}
