/*
 * Plays the episode's room scenes for a test: a new game is seeded with stored records, a room is
 * entered through the controller's door call, and taps are sent at positions taken from named
 * objects. Names are looked up at the time of the call, so no object pointer is kept across a room
 * change. Results are read from the controller's records, from the live scene, and from `lines`
 * and `saves`, which the subscriptions made in the constructor fill while frames run.
 */
#include "support/EpisodeRooms.h"

#include "content/episode1/scenes/RoomEntrances.h"
#include "inventory/InventoryManager.h"
#include "inventory/ItemSlot.h"
#include "navigation/NavAgent.h"
#include "platform/engine.h"
#include "platform/error.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "presentation/AudioManager.h"

#include <algorithm>
#include <memory>

EpisodeWorld::EpisodeWorld() {
    Frames(1);
    // The keypads' values are process-wide: every world starts a new game.
    controller().ResetGameSettings();
    // Stored after the reset, so that the record belongs to the new game.
    StoreRoom("R1", {{1, true}, {2, true}, {3, true}, {4, true}, {5, true}});
    // The callbacks write into this object. Their handles are members declared after `lines` and
    // `saves`, so they are destroyed before them.
    shown_ = controller().SubtitleShown.Subscribe(
        [this](const GameController::Dialog& line, const std::string&) {
            lines.push_back(line.EnText);
        });
    saved_ = controller().GameSaved.Subscribe([this](const std::string&) { ++saves; });
}

void EpisodeWorld::StoreRoom(const std::string& room, States states) const {
    RoomSetting setting(SharedString(room), {});
    for (const auto& [id, changed] : states) {
        // The leading :: is needed because inside the class RoomState names the member function,
        // not the type.
        setting.States().push_back(std::make_shared<::RoomState>(::RoomState{id, changed, {}}));
    }
    controller().SaveRoomSetting(setting);
}

void EpisodeWorld::SetGlobal(int id) const {
    // The "*" record and the id must both exist, as both results are dereferenced directly. The
    // flag is changed in place, with no SaveRoomSetting call after it.
    controller().FindRoomSetting("*")->FindState(id)->IsChanged = true;
}

bool EpisodeWorld::Global(int id) const {
    return controller().FindRoomSetting("*")->FindState(id)->IsChanged;
}

bool EpisodeWorld::RoomState(const std::string& room, int id) const {
    const std::shared_ptr<RoomSetting> setting = controller().FindRoomSetting(room);
    const ::RoomState* state = setting ? setting->FindState(id) : nullptr;
    return state != nullptr && state->IsChanged;
}

void EpisodeWorld::EnterFrom(int room, int from) {
    // EnterFrom(3, 2) enters room 3 at the entrance that leads in from room 2; position, nodes,
    // direction and path come from that one entrance and belong together.
    const RoomEntrance entrance = EntranceInto(room, from);
    controller().UseDoor(room, entrance.position, std::string(entrance.originNode),
                         std::string(entrance.destinationNode), entrance.direction,
                         std::string(entrance.pathName));
    Frames(1);
    RunSeconds(1);
}

std::string EpisodeWorld::SceneName() const {
    const platform::Scene* scene = engine->scenes().activeScene();
    return scene != nullptr ? scene->name() : "";
}

platform::GameObject& EpisodeWorld::Object(const std::string& name) const {
    platform::GameObject* object = platform::Scenes().Find(name);
    // Throwing here lets callers use the reference unchecked, and the message names the scene,
    // which tells a wrong name from a wrong room.
    if (object == nullptr) {
        throw platform::GameError("no object \"" + name + "\" in " + SceneName());
    }
    return *object;
}

void EpisodeWorld::TapObject(const std::string& name) {
    TapAt(Object(name).transform().position().xy());
}

void EpisodeWorld::TapAt(platform::Vec2 world) {
    // Goes through the live main camera, unlike GameWorld::Screen, so the point is right when the
    // camera is not at the origin.
    Tap(platform::Camera::main()->WorldToScreenPoint(platform::Vec3(world)));
}

void EpisodeWorld::Hold(const std::string& serial) const {
    InventoryManager& inventory = *GlobalProperties::Inventory();
    inventory.AddItem(serial);
    // A tile of the window puts its item into the using slot.
    for (ItemSlot* tile : platform::Scenes().FindObjectsOfType<ItemSlot>()) {
        // The first tile with a usingSlot is enough, hence the return. With no such tile the item
        // is added to the inventory but not put into a slot.
        if (tile->usingSlot) {
            tile->AddItem(*inventory.FindInCatalogue(serial));
            return;
        }
    }
}

bool EpisodeWorld::Holds(const std::string& serial) const {
    return GlobalProperties::Inventory()->Holds(serial);
}

bool EpisodeWorld::Playing(const std::string& sound) const {
    const AudioManager& audio = *GlobalProperties::AudioManager();
    for (const auto* list : {&audio.fx, &audio.musics}) {
        for (const Sound& record : *list) {
            // The source is tested before use. Several records may share the name; one that plays
            // is enough.
            if (record.name == sound && record.source && record.source.get()->isPlaying()) {
                return true;
            }
        }
    }
    return false;
}

bool EpisodeWorld::Shown(const std::string& name) const {
    // This is the object's own scale: a parent scaled to zero goes unnoticed, and (0, 1, 1) still
    // counts as shown.
    return Object(name).transform().localScale != platform::Vec3::Zero();
}

float EpisodeWorld::Scale(const std::string& name) const {
    return Object(name).transform().localScale.x;
}

void EpisodeWorld::TapObjectAndSettle(const std::string& name, double maxSeconds) {
    TapObject(name);
    // Right after the tap the character may not have set off yet, and the condition below would
    // hold at once.
    Frames(2);
    // The result is dropped, so running out of time does not fail here; the caller's own checks
    // have to show it.
    RunUntil([this] { return !agent().canMove && !controller().isInputLocked; }, maxSeconds);
    RunSeconds(0.3);
}

void EpisodeWorld::TapElement(const std::string& name) {
    // The rectangle is already in screen coordinates, so no camera conversion is done.
    Tap(Object(name).GetComponent<platform::UIElement>()->screenRect().Center());
}

void EpisodeWorld::WalkUntilStanding(double maxSeconds) {
    RunUntil([this] { return !agent().canMove; }, maxSeconds);
}

platform::Vec2 EpisodeWorld::agentPosition() const {
    return GlobalProperties::Agent()->transform().position().xy();
}

NavAgent& EpisodeWorld::agent() const {
    return *GlobalProperties::Agent();
}

bool EpisodeWorld::RunUntilScene(const std::string& name, double maxSeconds) {
    return RunUntil([&] { return SceneName() == name; }, maxSeconds);
}
