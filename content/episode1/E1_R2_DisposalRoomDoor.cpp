/*
 * Turns a tap on the locked door into a spoken refusal once the character is near, and a finished
 * item use into an open door. The tap handler only sets a flag; the frame step checks the
 * distance, speaks and clears the flag, so one tap gives at most one line.
 */
#include "content/episode1/E1_R2_DisposalRoomDoor.h"

#include "base/GlobalProperties.h"
#include "content/episode1/EpisodeLines.h"
#include "content/episode1/GlobalStates.h"
#include "content/rooms/RoomCompanions.h"
#include "interaction/DoorInteraction.h"
#include "interaction/UseItem.h"
#include "navigation/NavAgent.h"

namespace {
constexpr std::string_view kKeyCard = "E1R7KeyCard";
} // namespace

void E1_R2_DisposalRoomDoor::OnFirstFrame() {
    doorInteraction = gameObject().GetComponent<DoorInteraction>();
    if (ClickDetector* detector = GlobalProperties::ClickDetector()) {
        // A new screen click drops a refusal still waiting, so a character sent elsewhere stays
        // silent when passing the door.
        Listen(detector->BeforeScreenClicked, [this](platform::Vec2) { clicked = false; });
    }
    ListenToTaps(*this, [this](bool doorTapped) { ClickDetector_GameObjectClicked(doorTapped); });
    if (auto* use = gameObject().GetComponent<UseItem>()) {
        Listen(use->OnAfterItemUsed, [this] { UseItem_OnAfterItemUsed(); });
    }
}

void E1_R2_DisposalRoomDoor::ClickDetector_GameObjectClicked(bool doorTapped) {
    if (doorTapped) {
        // With the keycard in use no refusal is due, as the tap may be about to open the door.
        clicked = ItemInUse() != kKeyCard;
    }
}

void E1_R2_DisposalRoomDoor::OnFrame() {
    NavAgent* agent = GlobalProperties::Agent();
    // An enabled interaction means the door is already open. The distance must be strictly
    // smaller: with the default 1.5, a character at exactly 1.5 still waits.
    if (!clicked || agent == nullptr || doorInteraction == nullptr || doorInteraction->IsEnabled ||
        DistanceToCharacter(gameObject()) >= distance) {
        return;
    }
    agent->Stop();
    SayLines({{0, "This door needs a keycard! Maybe there is one around here somewhere!",
               "این در فقط با کارت باز میشه! باید یه کارت همین دور و ورا باشه!", 5, "EL"}});
    clicked = false;
}

void E1_R2_DisposalRoomDoor::UseItem_OnAfterItemUsed() {
    SetGlobalState(GlobalState::DisposalRoomOpened);
    if (doorInteraction != nullptr) {
        doorInteraction->IsEnabled = true;
    }
    // Raised last, so listeners find the global state set and the interaction enabled.
    OnDisposalRoomOpened();
}
