/*
 * Looks at the running game from outside and puts what it sees into plain values. ReadActivity
 * tells whether the game is busy, Observe describes the present state as text that can be
 * compared, and QuietActions and InterruptActions list what a player could do now. Actions are
 * returned as script lines and not carried out here. The helpers above them decide what a tap
 * would reach, from the live components, the camera and the front-most UI element. The object
 * pointers they pass around belong to the engine and are used within the same call.
 */
#include "host/explore/GameProbe.h"

#include "base/GameGlobalProperties.h"
#include "base/GlobalProperties.h"
#include "content/episode1/BackPack.h"
#include "content/episode1/E1_R0_CutRope.h"
#include "content/episode1/E1_R1_Board.h"
#include "core/GameController.h"
#include "core/SaveGameRecord.h"
#include "interaction/DoorInteraction.h"
#include "interaction/Interaction.h"
#include "inventory/InventoryManager.h"
#include "inventory/ItemSlot.h"
#include "inventory/UsingSlot.h"
#include "navigation/NavAgent.h"
#include "navigation/NavLoadRoomSensor.h"
#include "navigation/NavNode.h"
#include "platform/animation.h"
#include "platform/engine.h"
#include "platform/physics2d.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "presentation/ReverseTimer.h"
#include "save/NrbfReader.h"
#include "save/SaveGameJson.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

namespace game_probe {
namespace {

using platform::Engine;
using platform::GameObject;

// The keypads' codes (the door's on the board, the safe's under the black light) and one wrong
// code: enough to open each keypad and to see it refuse.
constexpr std::string_view kKeypadCodes[] = {"8261", "7316", "0000"};

// Matches E1_R0 and E1_R1, but neither E1_Menu nor E1_Ending.
bool IsRoom(std::string_view scene) {
    return scene.starts_with("E1_R");
}

// Gives an empty name while no scene is active. That is neither a room nor the menu, so
// ReadActivity reports it as blocked and InCutScene as a cut-scene.
std::string SceneName(Engine& engine) {
    const platform::Scene* scene = engine.scenes().activeScene();
    return scene != nullptr ? scene->name() : "";
}

// Components that are active and enabled and of type T or derived from it, in the engine's own
// order. Callers that take the first match depend on that order.
template <class T> std::vector<T*> Live(Engine& engine) {
    std::vector<T*> found;
    for (platform::Component* component : engine.scenes().components()) {
        if (auto* typed = dynamic_cast<T*>(component);
            typed != nullptr && component->isActiveAndEnabled()) {
            found.push_back(typed);
        }
    }
    return found;
}

// An object without a UI element counts as not shown, so callers need no separate test for room
// objects.
bool Shown(const GameObject& object) {
    const auto* element = object.GetComponent<platform::UIElement>();
    return element != nullptr && element->visible();
}

// Whether a tap at the element's centre reaches it first.
bool Tappable(const GameObject& object) {
    if (!Shown(object)) {
        return false;
    }
    // The front-most element may be a child, such as the label on a button, so the search climbs
    // from it through its parents. Meeting the object on the way means the tap arrives; a foreign
    // panel in front leads up another branch and gives false.
    const platform::Vec2 centre = object.GetComponent<platform::UIElement>()->screenRect().Center();
    for (const platform::Transform* t = platform::FrontMostUIElementAt(centre) != nullptr
                                            ? &platform::FrontMostUIElementAt(centre)->transform()
                                            : nullptr;
         t != nullptr; t = t->parent()) {
        if (&t->gameObject() == &object) {
            return true;
        }
    }
    return false;
}

// Rounds to whole pixels, halves away from zero: the point (12.5, 40.2) becomes "13 40".
std::string FormatPoint(platform::Vec2 point) {
    return std::to_string(static_cast<int>(std::lround(point.x))) + " " +
           std::to_string(static_cast<int>(std::lround(point.y)));
}

// Where a tap on a room object lands, when a player can see it on the screen.
std::optional<platform::Vec2> OnScreen(Engine& engine, const GameObject& object) {
    const platform::Camera* camera = platform::Camera::main();
    if (camera == nullptr) {
        return std::nullopt;
    }
    const platform::Vec2 at = camera->WorldToScreenPoint(object.transform().position());
    const platform::Input& input = engine.input();
    // The edges themselves still count as on the screen. Outside them a tap could not be made, so
    // the object is no target.
    if (at.x < 0 || at.y < 0 || at.x > static_cast<float>(input.screenWidth()) ||
        at.y > static_cast<float>(input.screenHeight())) {
        return std::nullopt;
    }
    return at;
}

// The line that taps the object where a player sees it: by name when the name finds it.
std::string TapLine(Engine& engine, const GameObject& object) {
    // Comparing addresses catches shared names: if Find returns another object of the same name, a
    // line by name would tap the wrong one, so the position is used instead.
    if (engine.scenes().Find(object.name) == &object) {
        return "tap-object " + object.name;
    }
    if (const auto* element = object.GetComponent<platform::UIElement>()) {
        return "tap " + FormatPoint(element->screenRect().Center());
    }
    // A room object needs the main camera to have a position on the screen; without one the line
    // is empty. The objects WorldTargets returns have passed OnScreen, which needs the camera too,
    // so their lines are not empty.
    const platform::Camera* camera = platform::Camera::main();
    return camera != nullptr
               ? "tap " + FormatPoint(camera->WorldToScreenPoint(object.transform().position()))
               : "";
}

// Asks for an enabled collider that has an extent, because one without any area leaves nothing to
// hit.
bool HasExtentCollider(const GameObject& object) {
    const auto* collider = object.GetComponent<platform::Collider2D>();
    return collider != nullptr && collider->isActiveAndEnabled() && collider->HasExtent();
}

// The room's objects a tap acts on: interactions and the few objects pressed directly.
std::vector<const GameObject*> WorldTargets(Engine& engine) {
    std::vector<const GameObject*> targets;
    // One object can carry several of the components looked for below, so it is added only if it
    // is not in the list yet. Otherwise the same tap would be tried more than once.
    auto add = [&targets, &engine](const GameObject& object) {
        if (HasExtentCollider(object) && OnScreen(engine, object) &&
            std::find(targets.begin(), targets.end(), &object) == targets.end()) {
            targets.push_back(&object);
        }
    };
    for (const platform::Component* component : engine.scenes().components()) {
        // Objects of the persistent scene are not part of the room and are left out, whatever
        // components they carry.
        if (!component->isActiveAndEnabled() ||
            &component->gameObject().scene() == &engine.scenes().persistentScene()) {
            continue;
        }
        if (dynamic_cast<const Interaction*>(component) != nullptr ||
            dynamic_cast<const BackPack*>(component) != nullptr ||
            dynamic_cast<const E1_R1_Board*>(component) != nullptr ||
            dynamic_cast<const E1_R0_CutRope*>(component) != nullptr) {
            add(component->gameObject());
        }
    }
    return targets;
}

// The floor node nearest to each walk-through passage: a tap there walks out.
std::vector<const GameObject*> PassageNodes(Engine& engine) {
    std::vector<const GameObject*> nodes;
    const std::vector<NavNode*> all = Live<NavNode>(engine);
    for (const NavLoadRoomSensor* sensor : Live<NavLoadRoomSensor>(engine)) {
        const platform::Vec3 at = sensor->transform().position();
        const NavNode* nearest = nullptr;
        float best = std::numeric_limits<float>::infinity();
        for (const NavNode* node : all) {
            const platform::Vec3 d = node->transform().position() - at;
            // Only x and y count, and the squares are compared without a root since only the order
            // matters: a node 3 across and 4 up gives 25 and beats one 6 up, which gives 36. On a
            // tie the earlier node stays.
            if (const float distance = d.x * d.x + d.y * d.y; distance < best) {
                best = distance;
                nearest = node;
            }
        }
        // Stays null when the room has no live nodes, and the passage is then skipped.
        if (nearest != nullptr) {
            nodes.push_back(&nearest->gameObject());
        }
    }
    return nodes;
}

// Climbs from the object itself to the top of its hierarchy, so MenuManager and everything beneath
// it count, however deep.
bool IsMenuObject(const GameObject& object) {
    for (const platform::Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        if (t->gameObject().name == "MenuManager") {
            return true;
        }
    }
    return false;
}

// Covers the digit keys, named like "Button (7)", and the delete key. PanelButtons leaves them out
// because QuietActions types whole codes instead of single digits.
bool IsKeypadDigit(std::string_view name) {
    return name.starts_with("Button (") || name == "Button DEL";
}

// The pressable UI a room's close-ups show: buttons, not the menus, the inventory or keypads
// (each has actions of its own).
std::vector<const GameObject*> PanelButtons(Engine& engine) {
    std::vector<const GameObject*> buttons;
    for (const platform::UIButton* button : Live<platform::UIButton>(engine)) {
        const GameObject& object = button->gameObject();
        // The tests on flags and names come before Tappable, which has to ask what lies front-most
        // at the button's centre.
        if (!button->interactable || IsMenuObject(object) || IsKeypadDigit(object.name) ||
            object.name == "InventoryButton" || object.name == "SettingsButton" ||
            !Tappable(object)) {
            continue;
        }
        buttons.push_back(&object);
    }
    return buttons;
}

// The shown element of that name a tap reaches (several objects may share a name, the hidden
// in-game menu's items and the main menu's, say).
const GameObject* TappableByName(Engine& engine, std::string_view name) {
    for (const platform::UIElement* element : Live<platform::UIElement>(engine)) {
        if (element->gameObject().name == name && Tappable(element->gameObject())) {
            return &element->gameObject();
        }
    }
    return nullptr;
}

// Whether a close-up (a keypad, a screen, a puzzle) waits for taps while the room's input is
// locked.
bool CloseUpWaiting(Engine& engine) {
    for (const platform::UIElement* element : Live<platform::UIElement>(engine)) {
        const GameObject& object = element->gameObject();
        // Item slots count beside buttons, so a close-up that only waits for an item to be placed
        // is recognised too.
        const bool pressable = object.GetComponent<platform::UIButton>() != nullptr ||
                               object.GetComponent<ItemSlot>() != nullptr;
        if (pressable && !IsMenuObject(object) && object.name != "SettingsButton" &&
            object.name != "PuzzleHelpButton" && Tappable(object)) {
            return true;
        }
    }
    return false;
}

// Choosing the held item at `index` (tile index % 9 + 1 of the window's page index / 9, paged
// to with the window's next-page button) and tapping the target with it. An item still held
// after its use is put away, so every quiet state has an empty hand.
ExploreAction UseAction(Engine& engine, std::size_t index, const ItemInstance& item,
                        const GameObject& target) {
    ExploreAction action{"use " + item.serial + " on " + target.name,
                         {"tap-object InventoryButton", "wait 1"}};
    action.item = item.serial;
    // Index 11 with nine tiles to a page needs 11 / 9 = 1 press of the next-page button and then
    // Tile (3), since 11 % 9 + 1 is 3. Index 8 needs no press and is Tile (9).
    for (std::size_t page = 0; page < index / InventoryManager::kTileCount; ++page) {
        action.lines.insert(action.lines.end(), {"tap-object InventoryNextPage", "wait 1"});
    }
    action.lines.insert(
        action.lines.end(),
        {"tap-object Tile (" + std::to_string(index % InventoryManager::kTileCount + 1) + ")",
         "wait 1", TapLine(engine, target), kPutAway});
    return action;
}

// Uses the full path because the bare name also belongs to an item of the main menu. For EN the
// line ends in MenuItems_EN/Resume_EN.
std::string InGameResume(const std::string& language) {
    return "tap-object MenuManager/Menus/MainMenu/MenuItems_" + language + "/Resume_" + language;
}

// Reads the entry with Id 4 in the settings of room R1 and takes its IsChanged flag as the cut. If
// the controller, the room or the entry cannot be found, the rope counts as uncut, so the swing is
// still offered.
bool RopeUncut() {
    const GameControllerBase* controller = GlobalProperties::Controller();
    const auto room = controller != nullptr ? controller->FindRoomSetting("R1") : nullptr;
    if (room == nullptr) {
        return true;
    }
    for (const auto& state : std::as_const(*room).States()) {
        if (state != nullptr && state->Id == 4) {
            return !state->IsChanged;
        }
    }
    return true;
}

// The first live timer stands for the countdown, and null means there is none. The countdown tests
// and Observe all go through here, so they agree on the timer.
const ReverseTimer* Countdown(Engine& engine) {
    const std::vector<ReverseTimer*> timers = Live<ReverseTimer>(engine);
    return timers.empty() ? nullptr : timers.front();
}

// The record's JSON without what the key leaves out: the date and the character's place.
std::string WithoutPlace(const SaveGame& save) {
    nlohmann::json json = nlohmann::json::parse(ToCanonicalJson(save));
    // These fields differ between two visits to the same situation, and leaving them in would make
    // each visit look like a new state. Erasing a field that is absent does nothing, and the JSON
    // object keeps its keys sorted, so equal records give equal text.
    for (const char* field : {"DateTime", "AgentPostionX", "AgentPostionY", "AgentDirection",
                              "AgentOriginNode", "AgentDestinationNode"}) {
        json.erase(field);
    }
    return json.dump();
}

// Describes the save on disk in one of three forms: "none" when the path does not resolve or the
// file cannot be opened, "refused: " with the reader's reason, or the record reduced by
// WithoutPlace. The last has the same form as the live record in Observe, so the two can be
// compared.
std::string SaveFileText(Engine& engine, const GameController& controller) {
    const auto path = engine.storage().Resolve(controller.SaveFilePath());
    if (!path) {
        return "none";
    }
    std::ifstream file(*path, std::ios::binary);
    if (!file) {
        return "none";
    }
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
    auto read = ReadSaveGame(bytes);
    if (const auto* why = std::get_if<std::string>(&read)) {
        return "refused: " + *why;
    }
    return WithoutPlace(std::get<SaveGame>(read));
}

std::string ShownUiText(Engine& engine) {
    std::string text;
    for (const platform::UIElement* element : Live<platform::UIElement>(engine)) {
        const GameObject& object = element->gameObject();
        // The picked item's picture: any tap hides it, and nothing else reads it.
        if (!Shown(object) || object.name == "ItemInfoPopUp" || object.name == "ItemPicture") {
            continue;
        }
        text += object.name;
        // Wording is kept only for room scenes. A room label A reading 12 gives "A=12;", while one
        // in the persistent scene gives just "A;", so a change in its text does not make a new
        // state.
        const bool roomPanel = &object.scene() != &engine.scenes().persistentScene();
        if (const auto* label = dynamic_cast<const platform::UIText*>(element);
            label != nullptr && roomPanel) {
            text += "=" + label->text;
        }
        text += ";";
    }
    return text;
}

} // namespace

// Works from cheap tests to costly ones and returns at the first that settles the matter. Fields
// not reached by then keep their defaults, so a false value after an early return does not mean it
// was tested.
Activity ReadActivity(Engine& engine) {
    Activity activity;
    const std::string scene = SceneName(engine);
    const GameController* controller = GlobalProperties::GameController();
    // The cheap tests first: most frames of a walk or a cut-scene end here.
    activity.blocked = !(IsRoom(scene) || scene == "E1_Menu") ||
                       engine.scenes().pendingLoad().has_value() ||
                       GlobalProperties::GameOverPending() || engine.time().timeScale() == 0 ||
                       // The menu's items stop working while it fades out into a game.
                       (scene == "E1_Menu" && !GameGlobalProperties::CanUseMenuItems) ||
                       (controller != nullptr && controller->IsDialogBoxOpen());
    if (activity.blocked) {
        return activity;
    }
    // Where there is no agent, walking and acting stay at their defaults, and only the tests
    // further down can report something under way.
    if (const NavAgent* agent = GlobalProperties::Agent()) {
        activity.underway = agent->isEnabled && agent->canMove;
        const platform::Animator* animator = agent->animator();
        // A transition counts as acting even while the state is still named Idle, since the next
        // animation has already begun to blend in.
        activity.acting = agent->isEnabled && animator != nullptr &&
                          (animator->currentStateName() != "Idle" || animator->IsInTransition());
        // Filled in before the return below, so the position is also there while the agent is
        // walking.
        const platform::Vec3 at = agent->transform().position();
        activity.agentX = at.x;
        activity.agentY = at.y;
    }
    if (activity.underway || activity.acting) {
        return activity;
    }
    // Locked input alone does not mean the game is busy: with a close-up open it is the player's
    // turn. CloseUpWaiting runs only when the input is locked, which spares most calls its hit
    // tests.
    activity.blocked =
        controller != nullptr && controller->isInputLocked && !CloseUpWaiting(engine);
    if (activity.blocked) {
        return activity;
    }
    // The last test: one started interaction is enough to keep the moment from being quiet, even
    // when the agent stands idle.
    for (const Interaction* interaction : Live<Interaction>(engine)) {
        activity.underway = activity.underway || interaction->interactionStarted;
    }
    return activity;
}

bool AtGoal(Engine& engine, const std::string& goal) {
    return SceneName(engine) == goal;
}

bool CountdownRunning(Engine& engine) {
    const ReverseTimer* timer = Countdown(engine);
    return timer != nullptr && timer->isWorking;
}

bool CountdownExpired(Engine& engine) {
    const ReverseTimer* timer = Countdown(engine);
    return timer != nullptr && timer->timeout;
}

// In a room the settings button is the sign: while it is missing or hidden, the player has no
// control. Outside the rooms each scene except the menu counts as a cut-scene.
bool InCutScene(Engine& engine) {
    const std::string scene = SceneName(engine);
    if (!IsRoom(scene)) {
        return scene != "E1_Menu";
    }
    const GameObject* settings = engine.scenes().Find("SettingsButton");
    return settings == nullptr || !Shown(*settings);
}

bool CloseUpOpen(Engine& engine) {
    // The help button stands in every room, close-up or not.
    const std::vector<const GameObject*> buttons = PanelButtons(engine);
    return std::any_of(buttons.begin(), buttons.end(),
                       [](const GameObject* button) { return button->name != "PuzzleHelpButton"; });
}

// Reads the slot of the item in use; a missing slot counts as an empty hand.
bool HoldsItem() {
    const ItemSlot* slot = GlobalProperties::UsingSlot();
    return slot != nullptr && slot->item;
}

// Collects what tells one state from another, mostly as text so that it can be compared directly.
// What the game cannot supply gets a fixed value such as "none" or "off", or stays at its default.
Observation Observe(Engine& engine) {
    Observation seen;
    seen.scene = SceneName(engine);
    const GameController* controller = GlobalProperties::GameController();
    // Outside the rooms the record stays at its default, because there is no room progress to
    // capture.
    if (controller != nullptr && IsRoom(seen.scene)) {
        try {
            seen.record = WithoutPlace(CaptureSaveGame(*controller));
        } catch (const std::exception& error) {
            // A failed capture becomes the record's text, so the rest of the observation is still
            // made and the reason is kept.
            seen.record = std::string("not captured: ") + error.what();
        }
    }
    if (const ItemSlot* slot = GlobalProperties::UsingSlot()) {
        seen.usingSlot = slot->item ? slot->item->serial : "";
    }
    seen.shownUi = ShownUiText(engine);
    seen.inputLocked = controller != nullptr && controller->isInputLocked;
    seen.paused = engine.time().timeScale() == 0;
    // The timeout is tested first, so a timer that has run out reads as expired even if it still
    // counts as working.
    if (const ReverseTimer* timer = Countdown(engine); timer != nullptr && timer->timeout) {
        seen.countdown = "expired";
    } else if (timer != nullptr && timer->isWorking) {
        // Only currentMinutes goes in, so two moments that share its value are not told apart by
        // the clock.
        seen.countdown = "running " + std::to_string(timer->currentMinutes);
    } else {
        seen.countdown = "off";
    }
    seen.saveFile = controller != nullptr ? SaveFileText(engine, *controller) : "none";
    return seen;
}

// Lists the actions for a quiet moment in a set order: room taps, passages, inventory, keypad,
// panel buttons, pause, countdown and quitting. Each part is offered only if its object can be
// reached now, so the list fits what is on the screen.
std::vector<ExploreAction> QuietActions(Engine& engine, const std::string& language) {
    std::vector<ExploreAction> actions;
    const std::string scene = SceneName(engine);
    // The menu offers only its own two items. Returning here keeps the room actions and the quit
    // action out of it.
    if (scene == "E1_Menu") {
        if (const GameObject* resume = TappableByName(engine, "Resume_" + language)) {
            actions.push_back({"continue", {TapLine(engine, *resume)}});
        }
        if (const GameObject* newGame = TappableByName(engine, "NewGame_" + language)) {
            actions.push_back({"new game", {TapLine(engine, *newGame)}, true});
        }
        return actions;
    }
    const GameController* controller = GlobalProperties::GameController();
    // While the input is locked, taps on the room and uses of items are left out; the UI parts
    // below are still offered, since close-ups work then.
    const bool inputFree = controller == nullptr || !controller->isInputLocked;
    if (inputFree) {
        // The knife is reached by a swing, a swipe no tap can stand for; the swing only
        // holds while the knife is cut free at once.
        if (scene == "E1_R1" && RopeUncut()) {
            actions.push_back(
                {"swing to the knife and cut the rope",
                 {"swipe 700 1040 1100 1040 1.2", "wait 1", "tap-object RopeCollider"}});
        }
        for (const GameObject* target : WorldTargets(engine)) {
            // An empty line means the object has no place to tap, and an action without a real
            // line would do nothing.
            if (std::string line = TapLine(engine, *target); !line.empty()) {
                actions.push_back({"tap " + target->name, {line}});
            }
        }
        for (const GameObject* node : PassageNodes(engine)) {
            // PassageNodes looks only for the nearest node, which may lie outside the view, so the
            // screen test is made here.
            if (!OnScreen(engine, *node)) {
                continue;
            }
            if (std::string line = TapLine(engine, *node); !line.empty()) {
                actions.push_back({"walk out at " + node->name, {line}});
            }
        }
    }
    if (TappableByName(engine, "InventoryButton") != nullptr) {
        actions.push_back({"open and close the inventory",
                           {"tap-object InventoryButton", "wait 1", "tap-object InventoryButton"}});
        const InventoryManager* inventory = GlobalProperties::Inventory();
        const std::vector<ItemDefinition> held =
            inventory != nullptr ? inventory->items : std::vector<ItemDefinition>{};
        // Pairs each held item with each target, so 3 items and 4 targets give 12 actions. The
        // input test sits in the loop condition and drops them all when the room is locked.
        for (std::size_t index = 0; index < held.size() && inputFree; ++index) {
            for (const GameObject* target : WorldTargets(engine)) {
                actions.push_back(UseAction(engine, index, *held[index], *target));
            }
        }
    }
    // A reachable zero key is taken as the sign that a keypad is open. Each code then becomes one
    // action with a tap per digit and a closing wait, so "8261" gives four taps and "wait 2".
    if (TappableByName(engine, "Button (0)") != nullptr) {
        for (std::string_view code : kKeypadCodes) {
            ExploreAction action{"keypad " + std::string(code), {}};
            for (char digit : code) {
                if (const GameObject* key =
                        TappableByName(engine, "Button (" + std::string(1, digit) + ")")) {
                    action.lines.push_back(TapLine(engine, *key));
                }
            }
            action.lines.push_back("wait 2");
            actions.push_back(std::move(action));
        }
    }
    // Such a button has passed Tappable and so has a UI element, which gives TapLine a position
    // even when its name is shared.
    for (const GameObject* button : PanelButtons(engine)) {
        actions.push_back({"press " + button->name, {TapLine(engine, *button)}});
    }
    if (TappableByName(engine, "SettingsButton") != nullptr) {
        actions.push_back(
            {"pause and resume", {"tap-object SettingsButton", "wait 1", InGameResume(language)}});
    }
    if (CountdownRunning(engine)) {
        // Has no lines of its own; the flag alone marks it as waiting for the timer.
        ExploreAction wait{"let the countdown run out", {}};
        wait.waitsForCountdown = true;
        actions.push_back(std::move(wait));
    }
    // Added without a condition, so outside the menu the list is not empty even when nothing can
    // be tapped. The flag sets it apart from actions that stay in the running game.
    ExploreAction quit{"quit and start again", {"restart"}};
    quit.quits = true;
    actions.push_back(std::move(quit));
    return actions;
}

// A much shorter list than QuietActions, with at most three entries: a pause, a door and a tile.
// It is meant for moments when another action is still running, and it would multiply with each of
// those if it were longer.
std::vector<ExploreAction> InterruptActions(Engine& engine, const std::string& language) {
    std::vector<ExploreAction> actions;
    if (TappableByName(engine, "SettingsButton") != nullptr) {
        actions.push_back(
            {"pause and resume", {"tap-object SettingsButton", "wait 1", InGameResume(language)}});
    }
    for (const GameObject* target : WorldTargets(engine)) {
        if (target->GetComponent<DoorInteraction>() != nullptr) {
            actions.push_back({"tap " + target->name, {TapLine(engine, *target)}});
            // One door is enough here, so the first in the order of WorldTargets is taken.
            break;
        }
    }
    if (TappableByName(engine, "InventoryButton") != nullptr) {
        // Chooses the first tile without using the item on anything, unlike the actions UseAction
        // builds.
        actions.push_back(
            {"choose Tile (1)", {"tap-object InventoryButton", "wait 1", "tap-object Tile (1)"}});
    }
    return actions;
}

} // namespace game_probe
