#include "support/EpisodeRooms.h"

#include "content/episode1/scenes/RoomEntrances.h"
#include "inventory/InventoryManager.h"
#include "inventory/ItemSlot.h"
#include "platform/engine.h"
#include "platform/render.h"
#include "platform/ui.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

using platform::GameObject;
using platform::Vec2;

EpisodeWorld::EpisodeWorld() {
    Frames(1);
    controller().ResetGameSettings();
    StoreRoom("R1", 5, {1, 2, 3, 4, 5});
    GlobalProperties::SetAllowPickup(true);
    subtitles_ = controller().SubtitleShown.Subscribe(
        [this](const Dialog&, const std::string& shown) { lines.push_back(shown); });
}

void EpisodeWorld::StoreRoom(std::string_view roomName, int count,
                             std::initializer_list<int> changed) {
    RoomSetting setting;
    setting.RoomName = SharedString(std::string(roomName));
    for (int id = 1; id <= count; ++id) {
        auto state = std::make_shared<::RoomState>();
        state->Id = id;
        state->IsChanged = std::find(changed.begin(), changed.end(), id) != changed.end();
        setting.States().push_back(std::move(state));
    }
    controller().SaveRoomSetting(setting);
}

void EpisodeWorld::SetGlobalState(int id, bool changed) {
    controller().FindRoomSetting("*")->FindState(id)->IsChanged = changed;
}

bool EpisodeWorld::RoomState(std::string_view roomName, int id) const {
    const auto setting = controller().FindRoomSetting(roomName);
    const ::RoomState* state = setting ? setting->FindState(id) : nullptr;
    return state != nullptr && state->IsChanged;
}

bool EpisodeWorld::GlobalState(int id) const {
    return RoomState("*", id);
}

void EpisodeWorld::EnterFrom(int toRoom, int fromRoom) {
    const RoomEntrance entrance = EntranceInto(toRoom, fromRoom);
    controller().UseDoor(toRoom, entrance.position, std::string(entrance.originNode),
                         std::string(entrance.destinationNode), entrance.direction,
                         std::string(entrance.pathName));
    Frames(1);
    RunSeconds(1);
}

int EpisodeWorld::CurrentRoom() const {
    const platform::Scene* scene = platform::Scenes().activeScene();
    const std::string prefix = "E1_R";
    if (scene == nullptr || scene->name().rfind(prefix, 0) != 0) {
        return 0;
    }
    return std::stoi(scene->name().substr(prefix.size()));
}

GameObject& EpisodeWorld::Object(std::string_view name) const {
    GameObject* object = platform::Scenes().Find(name);
    if (object == nullptr) {
        ADD_FAILURE() << "no object \"" << name << "\"";
        throw std::runtime_error("missing object");
    }
    return *object;
}

void EpisodeWorld::TapObject(std::string_view name) {
    const platform::Camera* camera =
        platform::Scenes().FindWithTag("MainCamera")->GetComponent<platform::Camera>();
    Tap(camera->WorldToScreenPoint(Object(name).transform().position()));
}

void EpisodeWorld::TapElement(std::string_view name) {
    Tap(Object(name).GetComponent<platform::UIElement>()->screenRect().Center());
}

void EpisodeWorld::TapObjectAndSettle(std::string_view name, double maxSeconds) {
    TapObject(name);
    const double end = engine->time().time() + maxSeconds;
    Frames(2);
    while ((agent().canMove || controller().isInputLocked) && engine->time().time() < end) {
        Frames(1);
    }
    RunSeconds(0.3);
}

void EpisodeWorld::Hold(std::string_view serial) {
    InventoryManager* inventory = GlobalProperties::Inventory();
    inventory->AddItem(serial);
    // A tile passes its choice on to the using slot.
    Object("Tile (1)").GetComponent<ItemSlot>()->AddItem(*inventory->FindInCatalogue(serial));
}

bool EpisodeWorld::Holds(std::string_view serial) const {
    return GlobalProperties::Inventory()->Holds(serial);
}

float EpisodeWorld::Scale(std::string_view name) const {
    return Object(name).transform().localScale.x;
}
