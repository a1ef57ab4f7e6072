/*
 * Runs the two-step refuelling at the van: the hose goes in first, then the gas can, then a timed
 * filling sequence plays. The item-use events only set flags and mark room 3's record; OnFrame
 * watches those flags, opens the can's use and starts the filling once. Separately, a tap on the
 * van is remembered in clicked and answered when the character's trigger is there.
 */
#include "content/episode1/CarInteractionManager.h"

#include "base/GlobalProperties.h"
#include "base/InputLock.h"
#include "content/episode1/EpisodeLines.h"
#include "content/episode1/GlobalStates.h"
#include "content/rooms/RoomCompanions.h"
#include "core/IRoomSetting.h"
#include "interaction/UseItem.h"
#include "navigation/NavAgent.h"
#include "platform/engine.h"
#include "platform/physics2d.h"
#include "presentation/AudioManager.h"

namespace {

constexpr std::string_view kHoseSerial = "E1R6Hose";
constexpr std::string_view kGasCanSerial = "E1R4GasCan";

void PlaySound(std::string_view name, bool play) {
    if (AudioManager* audio = GlobalProperties::AudioManager()) {
        play ? audio->Play(name, false) : audio->Stop(name);
    }
}

} // namespace

UseItem* CarInteractionManager::VanUse(const platform::GameObject& car, std::string_view serial) {
    for (UseItem* use : car.GetComponents<UseItem>()) {
        if (use->itemSerial == serial) {
            return use;
        }
    }
    return nullptr;
}

void CarInteractionManager::ShowHose(platform::GameObject* hose, bool shown) {
    if (hose != nullptr) {
        // Scale doubles as the visibility flag: OnFrame compares it with zero to learn whether the
        // hose is still hidden.
        hose->transform().localScale =
            shown ? platform::Vec3(kHoseScale, kHoseScale, kHoseScale) : platform::Vec3::Zero();
    }
}

void CarInteractionManager::OnFirstFrame() {
    // The handlers below are attached once, to the uses found at this moment, although the
    // pointers themselves are looked up again on every frame.
    ListenToTaps(*this, [this](bool vanTapped) { ClickDetector_GameObjectClicked(vanTapped); });
    FindUses();
    if (useHose != nullptr) {
        Listen(useHose->OnAfterItemUsed, [this] { UseHose_Satisfied(); });
    }
    if (useCan != nullptr) {
        Listen(useCan->OnAfterItemUsed, [this] { UseCan_Satisfied(); });
    }
}

void CarInteractionManager::FindUses() {
    useHose = VanUse(gameObject(), kHoseSerial);
    useCan = VanUse(gameObject(), kGasCanSerial);
}

void CarInteractionManager::ClickDetector_GameObjectClicked(bool vanTapped) {
    // A tap elsewhere does not cancel a remembered one; the flag is cleared once the tap is
    // answered or the hose is used.
    if (vanTapped) {
        clicked = true;
    }
}

// The state is the room script's own record; its handler of the same use stores it.
bool CarInteractionManager::MarkRoom3State(int id) {
    platform::GameObject* object = platform::Scenes().Find("Room3_Setting");
    IRoomSetting* room = object != nullptr ? object->GetComponent<IRoomSetting>() : nullptr;
    if (room == nullptr) {
        return false;
    }
    // An unknown id changes nothing but still counts as success; false means only that room 3's
    // script was not found, and then the callers leave their own flags untouched.
    if (RoomState* state = room->Setting().FindState(id)) {
        state->IsChanged = true;
    }
    return true;
}

void CarInteractionManager::SayHoseLines() {
    SayLines({{0, "I put the hose inside the fuel tank.", "شلنگ رو داخل باک گذاشتم.", 3, "EL"},
              {1, "I should find a gas container.", "باید یه ظرف واسه بنزین پیدا کنم!", 3, "EL"}});
}

void CarInteractionManager::UseHose_Satisfied() {
    if (!MarkRoom3State(1)) {
        return;
    }
    SayHoseLines();
    isUseHoseSatisfied = true;
    useHose->IsEnabled = false;
    // The tap that brought the hose is spent on it; left set, the character still at the van
    // would answer it as an empty-handed tap and say the same lines again.
    clicked = false;
}

void CarInteractionManager::UseCan_Satisfied() {
    if (!MarkRoom3State(2)) {
        return;
    }
    isUseCanSatisfied = true;
    useCan->IsEnabled = false;
}

void CarInteractionManager::OnFrame() {
    FindUses();
    if (useHose == nullptr || useCan == nullptr) {
        return;
    }
    // Runs when the hose is in but its picture is still hidden. FillCan hides that picture too, so
    // without the canIsFullTriggered test this block would show it again in the middle of the
    // filling.
    if (isUseHoseSatisfied && !canIsFullTriggered && car_hose != nullptr &&
        car_hose->transform().localScale == platform::Vec3::Zero()) {
        ShowHose(car_hose, true);
        useHose->IsEnabled = false;
        useCan->IsEnabled = true;
    }
    if (!canIsFullTriggered && isUseHoseSatisfied && isUseCanSatisfied) {
        // Set before the routine starts, so later frames cannot start a second one while both
        // satisfied flags stay true.
        canIsFullTriggered = true;
        StartRoutine(FillCan());
    }
}

platform::Routine CarInteractionManager::FillCan() {
    // Input stays locked for both waits, about 3 seconds in all, and is released only after the
    // filled state has been stored.
    SetInputLocked(true);
    ShowHose(car_hose, false);
    ShowHose(car_hose_can, true);
    PlaySound("FX_PouringGas", true);
    co_await platform::WaitSeconds{2};
    PlaySound("FX_PouringGas", false);
    // Looked up after the wait instead of being held across it, so a missing agent merely skips
    // the animation.
    if (NavAgent* agent = GlobalProperties::Agent()) {
        agent->PlayAnimation_PickUp_Sit();
    }
    co_await platform::WaitSeconds{1};
    PlaySound("FX_GasCan", true);
    ShowHose(car_hose_can, false);
    ShowHose(car_hose, true);
    SetGlobalState(GlobalState::GasCanFilled);
    SetInputLocked(false);
}

void CarInteractionManager::OnTriggerStay(platform::Collider2D& other) {
    const NavAgent* agent = GlobalProperties::Agent();
    // Other colliders may rest in the same trigger, so only the agent's own collision object
    // counts. This test also guarantees AnswerTap a non-null agent.
    if (clicked && agent != nullptr && &other.gameObject() == agent->collisionTrigger.get()) {
        AnswerTap();
    }
}

void CarInteractionManager::AnswerTap() {
    if (useHose == nullptr || useCan == nullptr) {
        return;
    }
    const NavAgent* agent = GlobalProperties::Agent();
    // An empty-handed tap: no use under way, no item in hand and the character standing still. It
    // repeats the hose lines if the can is what is missing, and is spent either way.
    if (!useHose->interactionStarted && !useCan->interactionStarted && ItemInUse().empty() &&
        agent->state == NavAgent::AgentState::Stopped) {
        if (isUseHoseSatisfied && !isUseCanSatisfied) {
            SayHoseLines();
        }
        clicked = false;
        return;
    }
    // From here an item is involved or the character is still moving. The early returns leave
    // clicked set, so the tap is looked at again on the next trigger call.
    if (!isUseHoseSatisfied) {
        return;
    }
    if (!isUseCanSatisfied) {
        useCan->IsEnabled = true;
        return;
    }
    SayLines({{0, "The gas container is full!", "گالن پر شده!", 3, "EL"}});
    clicked = false;
}
