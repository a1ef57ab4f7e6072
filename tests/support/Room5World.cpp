#include "support/Room5World.h"

#include "content/episode1/scenes/RoomEntrances.h"
#include "core/GameController.h"
#include "inventory/InventoryManager.h"
#include "presentation/ReverseTimer.h"
#include "support/UiTaps.h"

#include <gtest/gtest.h>

namespace {
constexpr platform::Vec2 kInsideTrigger{3.6f, -2};
} // namespace

Room5World::Room5World() {
    engine->scenes().Register("E1_R9", BuildRoom2StandIn);
    controller().SaveRoomSetting(
        RoomSetting(SharedString("R1"), {std::make_shared<RoomState>(RoomState{3, true, {}})}));
}

void Room5World::EnterFrom(int from) {
    const RoomEntrance entrance = EntranceInto(5, from);
    controller().UseDoor(5, entrance.position, std::string(entrance.originNode),
                         std::string(entrance.destinationNode), entrance.direction,
                         std::string(entrance.pathName));
    ASSERT_TRUE(RunUntilScene("E1_R5"));
    Frames(3);
}

void Room5World::StartCountdown() {
    TapWorld(kInsideTrigger);
    ASSERT_TRUE(RunUntil([this] { return CountdownRunning(); }));
    ASSERT_TRUE(RunUntil([this] { return !controller().isInputLocked; }));
}

void Room5World::OpenView() {
    TapObject("FuseBox");
    ASSERT_TRUE(RunUntil([this] { return ViewShown(); }));
}

void Room5World::UseTool(const std::string& tool, const std::string& element) {
    TapUi(*this, tool);
    TapUi(*this, element);
}

void Room5World::OpenFuseBoxDoor() {
    for (const char* screw : {"ScrewTL", "ScrewTR", "ScrewBR", "ScrewBL"}) {
        UseTool("ScrewDriver", screw);
    }
}

bool Room5World::RunUntilScene(const std::string& name, double maxSeconds) {
    return RunUntil([&] { return activeScene() == name; }, maxSeconds);
}

void Room5World::Give(const std::string& serial) {
    GlobalProperties::Inventory()->AddItem(serial);
}

bool Room5World::Shown(const std::string& name) {
    const platform::GameObject* object = platform::Scenes().Find(name);
    return object != nullptr && object->transform().localScale != platform::Vec3::Zero();
}

bool Room5World::CountdownRunning() const {
    return GlobalProperties::ReverseTimer()->isWorking;
}

bool Room5World::RoomStateTrue(int id) const {
    const auto stored = controller().FindRoomSetting("R5");
    const RoomState* state = stored ? stored->FindState(id) : nullptr;
    return state != nullptr && state->IsChanged;
}

bool Room5World::GlobalTrue(int id) const {
    const RoomState* state = controller().FindRoomSetting("*")->FindState(id);
    return state != nullptr && state->IsChanged;
}

void Room5World::SetGlobal(int id) const {
    controller().FindRoomSetting("*")->FindState(id)->IsChanged = true;
}

float Room5World::AcidLevel() const {
    return platform::Scenes().Find("Acid")->transform().localScale.y;
}

E1_R5_RoomSetting& Room5World::room() const {
    return *platform::Scenes().Find("Room5_Setting")->GetComponent<E1_R5_RoomSetting>();
}

E1_R5_FuseBoxPuzzle& Room5World::puzzle() const {
    return *platform::Scenes().Find("FuseBoxPuzzle")->GetComponent<E1_R5_FuseBoxPuzzle>();
}

E1_R5_Gate& Room5World::gate() const {
    return *platform::Scenes().Find("Gate")->GetComponent<E1_R5_Gate>();
}
