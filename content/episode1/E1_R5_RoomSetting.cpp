/*
 * Records what happens in room 5 as numbered states and rebuilds the room from them. While the
 * room runs, events of the puzzle and the gate set states; on entry, Apply first settles the
 * states that follow from others, and ApplyState then turns each one into a door, wire, corpse or
 * gate setting. The restoring calls raise neither WireCut nor GateOpen, so a re-entry does not
 * replay the handlers.
 */
#include "content/episode1/E1_R5_RoomSetting.h"

#include "base/GlobalProperties.h"
#include "content/episode1/E1_R5_FuseBoxPuzzle.h"
#include "content/episode1/E1_R5_Gate.h"
#include "content/episode1/EpisodeLines.h"
#include "content/episode1/GlobalStates.h"
#include "core/GameController.h"
#include "interaction/UseItem.h"
#include "platform/animation.h"

void E1_R5_RoomSetting::Subscribe() {
    if (puzzle != nullptr) {
        Listen(puzzle->WireCut,
               [this](platform::GameObject&, int index) { Puzzle_WireCut(index); });
        SetStateOn(puzzle->FuseBoxDoorOpen, kFuseBoxDoorOpen);
        SetStateOn(puzzle->Success, kFuseBoxSolved);
    }
    if (gate != nullptr) {
        Listen(gate->GateOpen, [this](E1_R5_Gate&) { Gate_GateOpen(); });
    }
}

bool E1_R5_RoomSetting::IsSet(std::int32_t id) const {
    const RoomState* state = State(id);
    return state != nullptr && state->IsChanged;
}

// Both right wires cut is the solved puzzle, whatever interrupted its recording.
void E1_R5_RoomSetting::Apply() {
    // The ladder's global state overwrites state 1 at each entry, so a value set in the room's own
    // state alone would not last.
    if (RoomState* trapDoorOpen = State(kTrapDoorOpen); trapDoorOpen != nullptr) {
        trapDoorOpen->IsChanged = IsGlobalStateSet(::GlobalState::LadderUsed);
    }
    Save();
    // Has to come before RoomScript::Apply, because ApplyGate reads the solved state. With states
    // 3 and 4 set and 5 clear, state 5 is set here and the same pass stops the machine and starts
    // the gate.
    if (IsSet(kYellowWireCut) && IsSet(kBlueWireCut) && !IsSet(kFuseBoxSolved)) {
        SetState(kFuseBoxSolved);
    }
    RoomScript::Apply();
}

void E1_R5_RoomSetting::ApplyState(const RoomState& state) {
    switch (state.Id) {
    case kTrapDoorOpen:
        SetShown(trapDoor, state.IsChanged);
        break;
    case kFuseBoxDoorOpen:
        ApplyFuseBoxDoor(state.IsChanged);
        break;
    case kYellowWireCut:
    case kBlueWireCut:
        if (puzzle != nullptr) {
            // The states run opposite to the wire indices: state 3 is wire 4 ("Yellow2") and state
            // 4 is wire 0 ("Blue1").
            puzzle->SetWire(state.Id == kYellowWireCut ? E1_R5_FuseBoxPuzzle::kSecondRightWire
                                                       : E1_R5_FuseBoxPuzzle::kFirstRightWire,
                            state.IsChanged);
        }
        break;
    case kFuseBoxSolved:
        ApplySolved(state.IsChanged);
        break;
    case kGateOpen:
        ApplyGate(state.IsChanged);
        break;
    default:
        break;
    }
}

void E1_R5_RoomSetting::ApplyFuseBoxDoor(bool open) const {
    if (puzzle == nullptr) {
        return;
    }
    if (!open) {
        puzzle->CloseDoor();
        return;
    }
    puzzle->OpenDoor();
    if (auto* frame =
            fuseBoxFrame != nullptr ? fuseBoxFrame->GetComponent<platform::Animator>() : nullptr) {
        frame->SetTrigger("Zoom");
    }
}

// A solved puzzle takes no more tools, and the countdown it stopped stays stopped.
void E1_R5_RoomSetting::ApplySolved(bool solved) const {
    if (corpseUseItem != nullptr) {
        corpseUseItem->IsEnabled = solved;
    }
    if (solved && puzzle != nullptr) {
        puzzle->StopMachine();
    }
}

// A gate left before it was all the way open opens again: the solved puzzle owes the way to the
// corpse.
void E1_R5_RoomSetting::ApplyGate(bool open) const {
    if (gate != nullptr) {
        if (open) {
            gate->SetState(E1_R5_Gate::State::Open);
        } else {
            // SetState puts the bars at ClosedY and clears the gate's start flag, so OpenGate has
            // to follow it; the other way round the move would be cancelled. The block stays until
            // GateOpen arrives.
            gate->SetState(E1_R5_Gate::State::Closed);
            if (IsSet(kFuseBoxSolved)) {
                gate->OpenGate();
            }
        }
    }
    SetShown(gateBlock, !open);
}

void E1_R5_RoomSetting::AfterApply() {
    GameController* controller = GlobalProperties::GameController();
    // Tested before the flag is set below; after it the condition could not hold and the entry's
    // save would be lost.
    if (controller != nullptr && !IsGlobalStateSet(::GlobalState::AcidRoomEntered)) {
        controller->SaveGame();
    }
    SetGlobalState(::GlobalState::AcidRoomEntered, true);
    if (controller != nullptr) {
        controller->SetGlobalUI();
    }
    SetGlobalState(::GlobalState::DisposalRoomOpened);
}

void E1_R5_RoomSetting::Puzzle_WireCut(int index) {
    if (index == E1_R5_FuseBoxPuzzle::kFirstRightWire) {
        SetState(kBlueWireCut);
    } else if (index == E1_R5_FuseBoxPuzzle::kSecondRightWire) {
        SetState(kYellowWireCut);
    }
}

void E1_R5_RoomSetting::Gate_GateOpen() {
    SetState(kGateOpen);
    SetShown(gateBlock, false);
    SayLines({{0, "Hurry! We should see if this body is yours or not!",
               "بجنب! باید ببینیم این جسد مال توئه یا نه!", 5, "ELG"}});
}
