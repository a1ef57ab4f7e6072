/*
 * Opens the fuse box close-up once its use has finished, then clears the use's progress flags.
 */
#include "content/episode1/E1_R5_ShowFuseBox.h"

#include "content/episode1/E1_R5_FuseBoxPuzzle.h"
#include "interaction/UseItem.h"

void E1_R5_ShowFuseBox::OnFirstFrame() {
    if (useItem != nullptr) {
        Listen(useItem->OnAfterItemUsed, [this] { UseItem_OnAfterItemUsed(); });
    }
}

void E1_R5_ShowFuseBox::UseItem_OnAfterItemUsed() {
    if (fuseBoxPuzzle != nullptr) {
        if (auto* puzzle = fuseBoxPuzzle->GetComponent<E1_R5_FuseBoxPuzzle>()) {
            puzzle->Show();
        }
    }
    // No null test is needed: the handler is subscribed only when useItem is set. The flags are
    // cleared even without a puzzle.
    useItem->interactionStarted = false;
    useItem->BeforeInteractionComplete = false;
    useItem->InteractionComplete = false;
    useItem->AfterInteractionComplete = false;
    useItem->IsSatisfied = false;
}
