/*
 * Splits the locked-door reply in two: the tap decides whether the line is due, and Interact says
 * it later, once.
 */
#include "content/episode1/E1_R6_LeftDoorControl.h"

#include "base/GlobalProperties.h"
#include "content/episode1/EpisodeLines.h"
#include "inventory/ItemSlot.h"

namespace {
bool HoldsCrowbar() {
    const ItemSlot* slot = GlobalProperties::UsingSlot();
    return slot != nullptr && slot->item != nullptr && slot->item->serial == "E1R1Crowbar";
}
} // namespace

// Subscribed after the use-item base, so interactionStarted already tells whether this tap
// started the use.
void E1_R6_LeftDoorControl::OnStart() {
    ListenToClicks([this](const ClickDetector::ClickList&) { ClickDetector_GameObjectClicked(); });
}

void E1_R6_LeftDoorControl::ClickDetector_GameObjectClicked() {
    // Rewritten at each tap, so a tap that starts no use also drops a line still waiting.
    sayLockedLine_ = interactionStarted && !HoldsCrowbar();
}

void E1_R6_LeftDoorControl::Interact() {
    UseItem::Interact();
    if (sayLockedLine_) {
        sayLockedLine_ = false;
        SayLines({{0, "It's locked. It won't budge.", "قفله! باز نمی شه!", 3, "EL"}});
    }
}

void E1_R6_LeftDoorControl::OnSatisfied() {
    UseItem::OnSatisfied();
    // Cleared after the base call, so that the door does not stay satisfied and can be tried
    // again.
    IsSatisfied = false;
}
