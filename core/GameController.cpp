/*
 * Runs the game as a whole from one component: it opens the first room, moves between rooms, hides
 * and restores the on-screen controls around cut-scenes, and saves and loads. It keeps the
 * remembered state of each room in _roomSettings and reaches the inventory, the timer and the
 * player through GlobalProperties. Those look-ups are tested for null at each use, so a scene may
 * lack any of these parts. Doors go through UseDoor, which stores where the player enters and then
 * calls LoadRoom. Loading a save checks the whole record before it restores any of it.
 */
#include "core/GameController.h"

#include "base/GameGlobalProperties.h"
#include "core/Persistent.h"
#include "core/SaveGameIcon.h"
#include "core/SaveGameRecord.h"
#include "input/TapEffect.h"
#include "interaction/KeypadButton.h"
#include "interaction/SafeKeypadButton.h"
#include "inventory/InventoryButton.h"
#include "inventory/InventoryManager.h"
#include "inventory/ItemSlot.h"
#include "navigation/NavAgent.h"
#include "navigation/Player.h"
#include "platform/engine.h"
#include "presentation/CountdownDisplay.h"
#include "presentation/ReverseTimer.h"
#include "presentation/SettingsPreferences.h"
#include "save/NrbfReader.h"
#include "save/NrbfWriter.h"

#include <algorithm>

using platform::Vec2;
using platform::Vec3;

namespace {
// Set as an absolute scale at each room load, not multiplied in, so repeated loads do not shrink
// the button further.
constexpr Vec3 kButtonScale{0.7f, 0.7f, 0.7f};
} // namespace

// Returns the stored object itself and not a copy, so a change made through it is seen by later
// callers. Null means that nothing has been saved for that room.
std::shared_ptr<RoomSetting> GameController::FindRoomSetting(std::string_view roomName) const {
    for (const auto& setting : _roomSettings) {
        if (setting && setting->RoomName == roomName) {
            return setting;
        }
    }
    return nullptr;
}

void GameController::SaveRoomSetting(const RoomSetting& setting) {
    // The copy is made before the old entry is erased, because setting may refer to that very
    // entry. Replacing it keeps one entry per name and moves the room to the end of the list. A
    // pointer got earlier from FindRoomSetting still refers to the old object.
    auto stored = std::make_shared<RoomSetting>();
    stored->RoomName = setting.RoomName;
    stored->States() = setting.States();
    const auto sameName =
        std::find_if(_roomSettings.begin(), _roomSettings.end(),
                     [&](const auto& s) { return s && s->RoomName == setting.RoomName; });
    if (sameName != _roomSettings.end()) {
        _roomSettings.erase(sameName);
    }
    _roomSettings.push_back(std::move(stored));
}

void GameController::OnCreated() {
    if (auto* detector = gameObject().GetComponent<ClickDetector>()) {
        clickDetector = detector;
        Listen(detector->BeforeScreenClicked, [](Vec2) {});
        Listen(detector->GameObjectClicked,
               [this](const ClickDetector::ClickList& clickData, Vec2 world) {
                   ClickDetector_GameObjectClicked(clickData, world);
               });
    }
    if (auto* effectObject = tapEffectObject.get()) {
        // Kept for the tap handler, which does nothing while no effect is set.
        tapEffectScript = effectObject->GetComponent<TapEffect>();
    }
    platform::App().targetFrameRate = 60;
    platform::App().sleepTimeout = platform::Application::kNeverSleep;
    SettingsPreferences::StoreDefaultsAndKeepInRange();
}

void GameController::OnFirstFrame() {
    subtitles_.FindBox();
    // Calls the scene loader directly, so the first room, 0 of episode 1, opens without LoadRoom's
    // game-over test and without setting the current room number.
    platform::Scenes().LoadScene(GameGlobalProperties::RoomSceneName(1, 0));
    GameInitialization();
}

void GameController::GameInitialization() {
    InventoryButton* button = GlobalProperties::InventoryButton();
    ItemSlot* usingSlot = GlobalProperties::UsingSlot();
    if (button != nullptr) {
        const platform::GameObject* background = button->background.get();
        // The scales are read before Hide is called, so the ones passed on are those of the shown
        // button. Without a background object the button's own backgroundScale is used.
        button->SetScale(background != nullptr ? background->transform().localScale
                                               : button->backgroundScale,
                         button->transform().localScale);
        button->Hide();
    }
    if (usingSlot != nullptr) {
        usingSlot->SetScale(usingSlot->transform().localScale);
        usingSlot->Hide();
    }
    GameGlobalProperties::HidePuzzleButton();
    if (platform::GameObject* settings = CanvasChild("MenuManager/Menus/SettingsSubMenu")) {
        SettingsPreferences::LoadIntoSliders(*settings);
    }
}

// Looks under this object's own Canvas, not through the whole scene. The name may be a path such
// as "MenuManager/Menus/SettingsSubMenu", and a missing step gives null.
platform::GameObject* GameController::CanvasChild(std::string_view name) const {
    platform::Transform* canvas = transform().Find("Canvas");
    platform::Transform* child = canvas != nullptr ? canvas->Find(name) : nullptr;
    return child != nullptr ? &child->gameObject() : nullptr;
}

void GameController::LoadRoom(int episode, int roomNumber, std::optional<Vec2> position,
                              std::optional<Direction> direction) {
    // Once a game over is pending, a request to change rooms is dropped, not put off.
    if (GlobalProperties::GameOverPending()) {
        return;
    }
    GlobalProperties::SetCurrentRoomNumber(roomNumber);
    platform::Scenes().LoadScene(GameGlobalProperties::RoomSceneName(episode, roomNumber));
    // Position and direction are stored only when given; otherwise the values set before stay,
    // which is how the entry stored by UseDoor survives this call.
    if (position) {
        GlobalProperties::SetEntryRoomPosition(Vec3(position->x, position->y, 0));
    }
    if (direction) {
        GlobalProperties::SetEntryDirection(*direction);
    }
    if (platform::GameObject* container = CanvasChild("SettingsButtonContainer")) {
        container->transform().localScale = kButtonScale;
    }
}

void GameController::UseDoor(int roomNumber, Vec3 entryPostion, std::string entryOriginNode,
                             std::string entryDestinationNode, Direction entryDirection,
                             std::string entryPathName) {
    // Tested here as well as in LoadRoom, because SetEntry would otherwise overwrite the entry
    // data for a move that LoadRoom then refuses.
    if (GlobalProperties::GameOverPending()) {
        return;
    }
    GlobalProperties::SetEntry(entryPostion, std::move(entryOriginNode),
                               std::move(entryDestinationNode), entryDirection,
                               std::move(entryPathName));
    LoadRoom(1, roomNumber);
}

void GameController::ClickDetector_GameObjectClicked(const ClickDetector::ClickList& clickData,
                                                     Vec2 worldClickPosition) {
    TapEffect* effect = tapEffectScript.get();
    // Both the effect's object and its script must be there before the effect is played.
    if (tapEffectObject.get() == nullptr || effect == nullptr) {
        return;
    }
    if (const InventoryManager* inventory = GlobalProperties::Inventory();
        inventory != nullptr && inventory->IsWindowOpen()) {
        return;
    }
    if (KeypadShown()) {
        return;
    }
    // The list may hold several objects for one tap, and a single one tagged Interactable is
    // enough. Entries without an object are passed over.
    const bool interactable = std::any_of(clickData.begin(), clickData.end(), [](const auto& c) {
        return c.itemObject != nullptr && c.itemObject->CompareTag("Interactable");
    });
    if (interactable) {
        effect->Play(worldClickPosition, TapEffect::EffectType::Normal);
    }
}

bool GameController::KeypadShown() const {
    const platform::GameObject* keypad = platform::Scenes().Find("KeypadContainer");
    // A hidden keypad stays in the scene at scale zero, so finding the object is not enough. A
    // room without a keypad counts as not showing one.
    return keypad != nullptr && keypad->transform().localScale != Vec3::Zero();
}

// Left open under the hidden button, the window's tiles would still take taps.
void GameController::StartCutScene() {
    CloseInventoryWindow();
    if (auto* button = GlobalProperties::InventoryButton()) {
        button->Hide();
    }
    if (auto* usingSlot = GlobalProperties::UsingSlot()) {
        usingSlot->Hide();
    }
    // Only the display is hidden; the timer is not stopped here, and its isWorking flag later
    // tells EndCutScene whether to show the display again.
    if (auto* timer = gameObject().GetComponentInChildren<CountdownDisplay>(true)) {
        timer->visible = false;
    }
    GameGlobalProperties::HidePuzzleButton();
}

void GameController::EndCutScene() {
    // The controls are shown whatever their state was before the cut-scene, so a caller that wants
    // one to stay hidden has to hide it after this call.
    if (auto* button = GlobalProperties::InventoryButton()) {
        button->Show();
    }
    if (auto* usingSlot = GlobalProperties::UsingSlot()) {
        usingSlot->Show();
    }
    GameGlobalProperties::ShowPuzzleButton();
    // A cut-scene hid a running countdown; nothing else would show it again.
    const ReverseTimer* timer = GlobalProperties::ReverseTimer();
    auto* display = gameObject().GetComponentInChildren<CountdownDisplay>(true);
    if (timer != nullptr && timer->isWorking && display != nullptr) {
        display->visible = true;
    }
}

// Brings back the controls from what room R1 remembers. With nothing saved for R1 it changes
// nothing; with R1 saved but no state 3, the pickup setting stays as it was and the controls are
// still shown.
void GameController::SetGlobalUI() {
    const std::shared_ptr<RoomSetting> room1 = FindRoomSetting("R1");
    if (!room1) {
        return;
    }
    if (const RoomState* backpackTaken = room1->FindState(3)) {
        GlobalProperties::SetAllowPickup(backpackTaken->IsChanged);
    }
    if (auto* button = GlobalProperties::InventoryButton()) {
        button->Show();
    }
    if (auto* usingSlot = GlobalProperties::UsingSlot()) {
        usingSlot->Show();
    }
}

void GameController::ResetGameSettings() {
    _roomSettings.clear();
    if (auto* persistent = gameObject().GetComponent<Persistent>()) {
        persistent->ResetGlobalSettings();
    }
    // The keypads are reset through their classes, so this works even when the current room has
    // none.
    KeypadButton::ResetKeyPad();
    SafeKeypadButton::ResetKeyPad();
    CloseInventoryWindow();
}

void GameController::CloseInventoryWindow() {
    if (auto* button = GlobalProperties::InventoryButton()) {
        button->CloseOpenInventory();
    }
}

// The item in use sits in its own slot, so emptying the inventory alone would leave it in the
// player's hand.
void GameController::RemoveAllItems() {
    if (ItemSlot* usingSlot = GlobalProperties::UsingSlot()) {
        usingSlot->RemoveItem();
    }
    if (InventoryManager* inventory = GlobalProperties::Inventory()) {
        inventory->RemoveAllItem();
    }
}

void GameController::PlayerGameOver() {
    // The player is found through the navigation agent, as both sit on the same object. Without an
    // agent or a Player nothing happens.
    const NavAgent* agent = GlobalProperties::Agent();
    if (auto* player = agent != nullptr ? agent->gameObject().GetComponent<Player>() : nullptr) {
        player->GameOver();
    }
}

void GameController::ShowSubTitle(bool canSkip, std::vector<Dialog> subs) {
    subtitles_.Show(canSkip, std::move(subs));
}

void GameController::OnEndOfFrame() {
    subtitles_.EndOfFrame();
}

// An empty name or one made only of white space turns saving off: "" and "  " give true, "slot"
// gives false. SaveGame and LoadGame both ask this before they touch a file.
bool GameController::SavingOff() const {
    return saveFileName.find_first_not_of(" \t\n\v\f\r") == std::string::npos;
}

std::string GameController::SaveFilePath() const {
    // With folder "saves" and name "slot1" this gives "saves/slot1.sg".
    return folder + "/" + saveFileName + ".sg";
}

void GameController::SaveGame() {
    if (SavingOff()) {
        return;
    }
    if (auto* icon = GlobalProperties::SaveGameIcon()) {
        icon->Show();
    }
    try {
        // The whole save is built in memory before the storage is touched, so an error while
        // capturing or encoding leaves the earlier file as it was.
        const std::vector<std::uint8_t> bytes = WriteSaveGame(CaptureSaveGame(*this));
        platform::Storage& files = platform::Files();
        files.CreateDirectory(folder);
        files.WriteAtomically(SaveFilePath(), bytes);
    } catch (const std::exception& error) {
        // The game goes on without a save.
        platform::Logger().Write(std::string("game not saved: ") + error.what());
        return;
    }
    // Reached only after a completed write, as the catch block returns. The icon, in contrast, is
    // shown before the attempt.
    OnGameSaved(SaveFilePath());
}

bool GameController::LoadGame() {
    // Runs before any test, so the slot is emptied even when saving is off or the load fails.
    if (ItemSlot* usingSlot = GlobalProperties::UsingSlot()) {
        usingSlot->RemoveItem();
    }
    if (SavingOff()) {
        return false;
    }
    std::vector<std::uint8_t> bytes;
    try {
        bytes = platform::Files().ReadAll(SaveFilePath());
    } catch (const std::exception& error) {
        return LoadFailed(error.what());
    }
    const auto read = ReadSaveGame(bytes);
    // The result holds either a record or the reason why the bytes could not be read.
    if (const auto* why = std::get_if<std::string>(&read)) {
        return LoadFailed(*why);
    }
    // The :: picks the record type, which the member function SaveGame hides here.
    const auto& record = std::get<::SaveGame>(read);
    // An empty string means no problem. This has to come before RestoreSaveGame, so that a record
    // that cannot be restored is refused while the running game's rooms are still untouched.
    if (const std::string problem = RestoreProblem(record); !problem.empty()) {
        return LoadFailed(problem);
    }
    CloseInventoryWindow();
    RestoreSaveGame(*this, record);
    return true;
}

// Returns false so that LoadGame can log and leave in one statement.
bool GameController::LoadFailed(const std::string& why) {
    platform::Logger().Write("game not loaded: " + why);
    return false;
}
