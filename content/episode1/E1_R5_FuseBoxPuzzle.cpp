/*
 * Drives the fuse-box close-up from tool choice to outcome. The screwdriver takes out screws until
 * the door opens, and the pliers cut wires: both right ones stop the machine, any other starts the
 * failure. The arrays of screw and wire flags hold the progress, and isEnabled gates the three
 * tool actions. The endings run as routines that wait, change the acid level one step and start
 * themselves again until a limit is reached.
 */
#include "content/episode1/E1_R5_FuseBoxPuzzle.h"

#include "base/GlobalProperties.h"
#include "base/InputLock.h"
#include "content/episode1/E1_R5_AcidTube.h"
#include "content/episode1/E1_R5_FuseBoxDoor.h"
#include "content/episode1/E1_R5_Gate.h"
#include "content/episode1/EpisodeLines.h"
#include "content/episode1/GlobalAcidMachineTimer.h"
#include "content/rooms/RoomCompanions.h"
#include "content/rooms/RoomScript.h"
#include "core/GameController.h"
#include "interaction/UseItem.h"
#include "inventory/InventoryButton.h"
#include "inventory/InventoryManager.h"
#include "inventory/ItemSlot.h"
#include "platform/animation.h"
#include "platform/engine.h"
#include "presentation/AudioManager.h"
#include "presentation/ReverseTimer.h"

#include <algorithm>

using platform::GameObject;
using platform::Vec3;

namespace {
// The order fixes each screw's index: a name ending in "BR" gives 2. The doorScrews array must be
// filled in the same order, or the wrong screw is hidden.
constexpr std::array<std::string_view, E1_R5_FuseBoxPuzzle::kScrewCount> kScrewEnds{"TL", "TR",
                                                                                    "BR", "BL"};
constexpr double kSuccessWaitSeconds = 2;
constexpr double kAcidStepSeconds = 0.5;
// Level change per half-second step. Draining from 1 to 0 takes about 20 steps, or ten seconds,
// while a failure fills the tube from 0 in two steps.
constexpr float kDrainStep = 0.05f;
constexpr float kRiseStep = 0.5f;

void ShowInventoryInterface(bool shown) {
    if (InventoryButton* button = GlobalProperties::InventoryButton()) {
        shown ? button->Show() : button->Hide();
    }
    if (ItemSlot* usingSlot = GlobalProperties::UsingSlot()) {
        shown ? usingSlot->Show() : usingSlot->Hide();
    }
}

void SetScale(GameObject* object, Vec3 scale) {
    if (object != nullptr) {
        object->transform().localScale = scale;
    }
}

void SetAnimatorTrigger(GameObject* object, std::string_view trigger) {
    if (auto* animator = object != nullptr ? object->GetComponent<platform::Animator>() : nullptr) {
        animator->SetTrigger(trigger);
    }
}

void StopCountdown() {
    ReverseTimer* countdown = GlobalProperties::ReverseTimer();
    // The isWorking test makes repeated calls harmless; the failure routine calls this again at
    // every step.
    if (countdown != nullptr && countdown->isWorking) {
        countdown->StopTimer();
    }
}
} // namespace

int E1_R5_FuseBoxPuzzle::ScrewIndex(std::string_view name) {
    for (std::size_t i = 0; i < kScrewEnds.size(); ++i) {
        if (name.ends_with(kScrewEnds[i])) {
            return static_cast<int>(i);
        }
    }
    // No known ending; callers must test for -1 before indexing the arrays.
    return -1;
}

int E1_R5_FuseBoxPuzzle::WireIndex(std::string_view name) {
    // Wires need the full name, unlike screws, which are matched by their ending.
    const auto found = std::find(kWireNames.begin(), kWireNames.end(), name);
    return found != kWireNames.end() ? static_cast<int>(found - kWireNames.begin()) : -1;
}

void E1_R5_FuseBoxPuzzle::OnFirstFrame() {
    if (fuseBoxDoor != nullptr) {
        fuseBoxDoorScale = fuseBoxDoor->transform().localScale;
    }
    if (ReverseTimer* countdown = GlobalProperties::ReverseTimer()) {
        Listen(countdown->Timeout, [] { ReverseTimer_Timeout(); });
    }
}

void E1_R5_FuseBoxPuzzle::ReverseTimer_Timeout() {
    if (GameControllerBase* controller = GlobalProperties::Controller()) {
        controller->PlayerGameOver();
    }
}

void E1_R5_FuseBoxPuzzle::Show() {
    // Hide undoes this lock and brings the inventory interface back, so each Show needs a Hide
    // after it.
    SetInputLocked(true);
    ShowInventoryInterface(false);
    const InventoryManager* inventory = GlobalProperties::Inventory();
    // Looked up at each opening, so a toolbox picked up since the last visit appears.
    hasToolbox = inventory != nullptr && inventory->Holds("E1R3ToolBox");
    SetScale(fuseBoxPuzzle, fuseBoxScale);
    SetScale(fuseBoxBackground, Vec3::One() * kBackgroundScale);
    RoomScript::SetShown(backButton, true);
    RoomScript::SetShown(toolbox, hasToolbox);
}

void E1_R5_FuseBoxPuzzle::Hide() {
    SetInputLocked(false);
    RoomScript::SetShown(fuseBoxPuzzle, false);
    RoomScript::SetShown(fuseBoxBackground, false);
    RoomScript::SetShown(backButton, false);
    ShowInventoryInterface(true);
}

// An open door has no screws left to take out, so the fourth screw cannot open it again.
void E1_R5_FuseBoxPuzzle::OpenDoor() {
    // Puts the door in its open state at once, without the animation, sound or callback of
    // OpenDoorWithScrewsOut.
    doorOpen = true;
    RoomScript::SetShown(fuseBoxDoor, false);
    if (E1_R5_FuseBoxDoor* box = RoomBox()) {
        box->Open();
    }
}

void E1_R5_FuseBoxPuzzle::CloseDoor() {
    SetScale(fuseBoxDoor, Vec3::One() * kClosedDoorScale);
    if (E1_R5_FuseBoxDoor* box = RoomBox()) {
        box->Close();
    }
}

void E1_R5_FuseBoxPuzzle::SetWire(int wireIndex, bool cut) {
    // Sets a wire without judging it: unlike CutWire, this leads to neither failure nor success.
    // An index out of range is ignored, and the flag is kept even when the wire has no object.
    if (wireIndex < 0 || wireIndex >= kWireCount) {
        return;
    }
    wiresState[static_cast<std::size_t>(wireIndex)] = cut;
    if (GameObject* wire = wires[static_cast<std::size_t>(wireIndex)]) {
        ShowCutPicture(*wire, cut);
    }
}

// Shows the wire cut or whole; nothing when it has no cut picture.
void E1_R5_FuseBoxPuzzle::ShowCutPicture(GameObject& wire, bool cut) {
    // The cut picture is found by name: a wire named W needs an object named W_CUT. Without one
    // the whole wire stays visible.
    GameObject* cutPicture = platform::Scenes().Find(wire.name + "_CUT");
    if (cutPicture == nullptr) {
        return;
    }
    RoomScript::SetShown(cutPicture, cut);
    RoomScript::SetShown(&wire, !cut);
}

void E1_R5_FuseBoxPuzzle::SelectTool(const GameObject& selected) {
    if (!isEnabled) {
        return;
    }
    selectedTool = selected.name;
    // Both markers are set on every choice, so the former tool's marker goes out; another name
    // hides both.
    RoomScript::SetShown(plierSelector, selectedTool == "Pliers");
    RoomScript::SetShown(screwDriverSelector, selectedTool == "ScrewDriver");
}

void E1_R5_FuseBoxPuzzle::ScrewAScrew(const GameObject& selected) {
    if (!isEnabled || selectedTool != "ScrewDriver") {
        return;
    }
    const int index = ScrewIndex(selected.name);
    if (index >= 0) {
        // Taking out the same screw twice only sets its flag again.
        doorScrewsState[static_cast<std::size_t>(index)] = true;
        RoomScript::SetShown(doorScrews[static_cast<std::size_t>(index)], false);
        AudioManager::PlayIfLoaded("FX_ScrewDriver", false);
    }
    // Without the doorOpen test, a further screw tap after the fourth would replay the whole
    // opening.
    if (!doorOpen && AllScrewsOut()) {
        OpenDoorWithScrewsOut();
    }
}

E1_R5_FuseBoxDoor* E1_R5_FuseBoxPuzzle::RoomBox() const {
    return fuseBoxDoorInEnvironment != nullptr
               ? fuseBoxDoorInEnvironment->GetComponent<E1_R5_FuseBoxDoor>()
               : nullptr;
}

bool E1_R5_FuseBoxPuzzle::AllScrewsOut() const {
    return std::all_of(doorScrewsState.begin(), doorScrewsState.end(),
                       [](bool out) { return out; });
}

void E1_R5_FuseBoxPuzzle::OpenDoorWithScrewsOut() {
    // Set first, so the opening counts as done before the animations and the callback begin.
    doorOpen = true;
    SetAnimatorTrigger(fuseBoxDoor, "Open");
    if (E1_R5_FuseBoxDoor* box = RoomBox()) {
        box->Open();
    }
    AudioManager::PlayIfLoaded("FX_OpenFuseBox", false);
    SetAnimatorTrigger(fuseBoxFrame, "Zoom");
    OnFuseBoxDoorOpen();
}

void E1_R5_FuseBoxPuzzle::CutWire(GameObject& selected) {
    if (!isEnabled || selectedTool != "Pliers") {
        return;
    }
    const int index = WireIndex(selected.name);
    // A name not in the list records nothing here, yet still counts as a wrong wire below.
    if (index >= 0) {
        wiresState[static_cast<std::size_t>(index)] = true;
    }
    // The cutting sound depends on the cut picture, so a wire without one is cut silently.
    if (platform::Scenes().Find(selected.name + "_CUT") != nullptr) {
        ShowCutPicture(selected, true);
        AudioManager::PlayIfLoaded("FX_CuttingWire", false);
    }
    if (index != kFirstRightWire && index != kSecondRightWire) {
        WrongWire();
        return;
    }
    OnWireCut(selected, index);
    // The two right wires may be cut in either order. After the first, the puzzle simply goes on.
    if (wiresState[kFirstRightWire] && wiresState[kSecondRightWire]) {
        BothRightWiresCut();
    }
}

void E1_R5_FuseBoxPuzzle::WrongWire() {
    HideTimerDisplay();
    OnFail();
    if (corpseUseItem != nullptr) {
        corpseUseItem->IsEnabled = false;
    }
    // Hide releases the input lock, so it must come before the failure routine, which locks input
    // again for the rising acid.
    Hide();
    StartRoutine(FailureRoutine());
}

// The success is recorded and the countdown stopped at the cut itself: a time-out, or leaving
// the room, in the following two seconds must not take the win away. Only the line, the gate
// and the drain wait.
void E1_R5_FuseBoxPuzzle::BothRightWiresCut() {
    StopMachine();
    OnSuccess();
    SayLines({{0, "The device is stopped working!", "دستگاه از کار افتاد!...", 2, "EL"}});
    StartRoutine(WaitingRoutine(kSuccessWaitSeconds));
}

void E1_R5_FuseBoxPuzzle::StopMachine() {
    // From here on SelectTool, ScrewAScrew and CutWire return at once, so no wrong cut can follow
    // the win during the wait.
    isEnabled = false;
    StopCountdown();
    HideTimerDisplay();
    if (corpseUseItem != nullptr) {
        corpseUseItem->IsEnabled = true;
    }
}

void E1_R5_FuseBoxPuzzle::HideTimerDisplay() {
    const ReverseTimer* countdown = GlobalProperties::ReverseTimer();
    // The display sits on the countdown's own object. Only its visibility changes; stopping the
    // countdown is a separate step.
    if (auto* display = countdown != nullptr
                            ? countdown->gameObject().GetComponent<GlobalAcidMachineTimer>()
                            : nullptr) {
        display->visible = false;
    }
}

platform::Routine E1_R5_FuseBoxPuzzle::WaitingRoutine(double seconds) {
    co_await platform::WaitSeconds{seconds};
    // The close-up stays on screen through the wait, since Hide is called only after the gate has
    // been told to open.
    if (gate != nullptr) {
        gate->OpenGate();
    }
    SetInputLocked(true);
    Hide();
    StartRoutine(SuccessRoutine());
}

// The acid drains down to the tube's minimum and stops there.
platform::Routine E1_R5_FuseBoxPuzzle::SuccessRoutine() {
    co_await platform::WaitSeconds{kAcidStepSeconds};
    if (acid == nullptr) {
        co_return;
    }
    const float minimum = tube != nullptr ? tube->minimumSize : 0;
    // The reference is taken after the wait, so none is held while the routine is suspended.
    float& level = acid->transform().localScale.y;
    // Clamping keeps the last step from overshooting: with a minimum of 0, a level of 0.03 becomes
    // 0 and the routine does not start again.
    level = std::max(level - kDrainStep, minimum);
    if (level > minimum) {
        StartRoutine(SuccessRoutine());
    }
}

platform::Routine E1_R5_FuseBoxPuzzle::FailureRoutine() {
    SetInputLocked(true);
    // The countdown is stopped before the first wait, so it does not run on beside the rising
    // acid.
    StopCountdown();
    co_await platform::WaitSeconds{kAcidStepSeconds};
    const float maximum = tube != nullptr ? tube->maximumSize : 1;
    // Starting from the maximum means that without an acid object the game is over after a single
    // step.
    float level = maximum;
    if (acid != nullptr) {
        // With a maximum of 1, a level of 0.3 becomes 0.8 and then 1, so the game ends on the
        // second step, about one second after the wrong cut.
        level = std::min(acid->transform().localScale.y + kRiseStep, maximum);
        acid->transform().localScale.y = level;
    }
    if (level >= maximum) {
        if (GameControllerBase* controller = GlobalProperties::Controller()) {
            controller->PlayerGameOver();
        }
    } else {
        StartRoutine(FailureRoutine());
    }
}
