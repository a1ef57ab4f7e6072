/*
 * Sets the LadderUsed global state when the ladder's door interaction is done; a null door links
 * nothing.
 */
#include "content/episode1/E1_R9_UseLadder.h"

#include "content/episode1/GlobalStates.h"
#include "interaction/DoorInteraction.h"

void E1_R9_UseLadder::OnFirstFrame() {
    if (ladderInteraction != nullptr) {
        Listen(ladderInteraction->IsDone, [] { SetGlobalState(GlobalState::LadderUsed); });
    }
}
