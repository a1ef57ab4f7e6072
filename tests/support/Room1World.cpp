/*
 * Plays room 1 through taps and drags, from the rope scene and the backpack to the inventory and
 * the door code, with a bare room 2 to walk into. The steps wait for a game condition, such as an
 * animator tag, a stored state or a held item, and then let a little more time pass. Shown lines
 * and saves are collected by subscriptions, and the save can be read back from disk.
 */
#include "support/Room1World.h"

#include "content/episode1/scenes/KeypadPanel.h"
#include "content/episode1/scenes/MainCamera.h"
#include "content/episode1/scenes/PlayerAnimatorController.h"
#include "core/GameController.h"
#include "interaction/KeypadButton.h"
#include "inventory/InventoryManager.h"
#include "navigation/NavNode.h"
#include "navigation/NavPath.h"
#include "platform/render.h"
#include "platform/skeleton.h"
#include "platform/storage.h"
#include "save/NrbfReader.h"

#include <variant>

using platform::Vec2;

namespace {
const Vec2 kInventoryButton{1820, 980};
Vec2 TileCentre(int index) {
    // Three tiles to a row, counted from the top left: index 4 is column 1, row 1, at (960, 520).
    // The row has to be divided as an integer before the cast.
    return {640.0f + static_cast<float>(index % 3) * 320,
            770.0f - static_cast<float>(index / 3) * 250};
}
} // namespace

void BuildRoom2StandIn(platform::Scene& scene) {
    AddMainCamera(scene);
    platform::GameObject& path = scene.CreateObject("Path (1)");
    path.AddComponent<NavPath>();
    for (float x : {0.0f, 3.0f}) {
        scene.CreateObject("Node (" + std::to_string(x == 0 ? 1 : 2) + ")", &path)
            .AddComponent<NavNode>()
            .transform()
            .localPosition = {x, -1.3f, 0};
    }
}

Room1World::Room1World() {
    // Runs after the base has registered the episode's scenes and before a room is entered, so
    // leaving room 1 leads to this builder.
    engine->scenes().Register("E1_R2", BuildRoom2StandIn);
    GameController& game = controller();
    // Keeps the text as shown, the second argument, where EpisodeWorld keeps the line's English
    // text.
    logs_.push_back(game.SubtitleShown.Subscribe(
        [this](const Dialog&, const std::string& shown) { lines.push_back(shown); }));
    logs_.push_back(game.GameSaved.Subscribe([this](const std::string&) { ++saves; }));
    Frames(1);
}

void Room1World::EnterRoom1() {
    controller().LoadRoom(1, 1);
    Frames(3);
}

Vec2 Room1World::OnScreen(Vec2 world) {
    return platform::Camera::main()->WorldToScreenPoint(platform::Vec3(world));
}

void Room1World::TapWorld(Vec2 world) {
    Tap(OnScreen(world));
}

void Room1World::TapObject(const std::string& name) {
    TapWorld(platform::Scenes().Find(name)->transform().position().xy());
}

void Room1World::Swing(double seconds) {
    const double end = engine->time().time() + seconds;
    Press({900, 1040});
    float x = 900;
    float step = -20;
    while (engine->time().time() < end) {
        x += step;
        // The turn comes one step past the limit: 700, 680, then back to 700, so the pointer
        // sweeps 680 to 1120. The loop ends because engine time passes during the moves.
        if (x < 700 || x > 1100) {
            step = -step;
        }
        MoveTo({x, 1040});
    }
    Release();
}

void Room1World::PlayRopeScene() {
    Swing(1.5);
    // The rope is tapped once the animator reaches a state with this tag, which the swinging leads
    // up to.
    RunUntil([this] { return animator().IsCurrentStateTagged("CanUseKnife"); });
    TapObject("RopeCollider");
    // Waits for the flag in the stored "R1" record, not for an animation to end.
    RunUntil([this] { return stateTrue(Room1Setting::kCutSceneDone); });
    Frames(2);
}

void Room1World::TakeBag() {
    TapObject("BackPack");
    RunUntil([] { return GlobalProperties::Inventory()->Holds("E1R1BackPack"); });
    RunSeconds(1.5);
}

void Room1World::ChooseItem(const std::string& serial) {
    Tap(kInventoryButton);
    Frames(2);
    // An item's place in this list is taken as its tile number, so the tiles must follow the
    // list's order. Of two equal serials the first is tapped; with none, no tile is.
    const auto& items = GlobalProperties::Inventory()->items;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i]->serial == serial) {
            Tap(TileCentre(static_cast<int>(i)));
            break;
        }
    }
    Frames(2);
}

void Room1World::TypeDoorCode(const std::string& keys) {
    for (char key : keys) {
        // "12D" presses 1, 2 and then the delete button, which is key -1. Other characters must be
        // digits.
        Tap(DoorKeypadKey(key == 'D' ? -1 : key - '0'));
    }
}

Room1Setting& Room1World::room() const {
    return *Room1Setting::Find();
}

NavAgent& Room1World::agent() const {
    return *GlobalProperties::Agent();
}

platform::Animator& Room1World::animator() const {
    return *agent().animator();
}

Item& Room1World::item(const std::string& name) const {
    return *platform::Scenes().Find(name)->GetComponent<Item>();
}

bool Room1World::stateTrue(int id) const {
    const auto stored = controller().FindRoomSetting("R1");
    const RoomState* state = stored ? stored->FindState(id) : nullptr;
    return state != nullptr && state->IsChanged;
}

float Room1World::slotAlpha(const std::string& slot) const {
    // The slot is looked up on the character's skeleton and must exist there.
    return agent()
        .gameObject()
        .GetComponent<platform::SkeletonAnimation>()
        ->FindSlot(slot)
        ->color.a;
}

std::string Room1World::activeScene() const {
    return engine->scenes().activeScene()->name();
}

SaveGame Room1World::savedRecord() const {
    // Reads the automatic save in slot 000, so the game must have written it first.
    const auto read = ReadSaveGame(platform::ReadWholeFile(
        dataDir / "Kelvanorrish/Tarrowden/E1/SaveGame/Tarrowden_E1_SaveGame_AutoSave000.sg"));
    // Throws std::bad_variant_access if the reader returned something other than a SaveGame, which
    // ends the test at this point.
    return std::get<SaveGame>(read);
}
