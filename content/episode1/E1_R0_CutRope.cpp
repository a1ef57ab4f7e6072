/*
 * Looks the character's animator up once, on the first frame, and turns a press into the "CutRope"
 * trigger if the current state allows it. Without an animator a press does nothing.
 */
#include "content/episode1/E1_R0_CutRope.h"

#include "platform/animation.h"

void E1_R0_CutRope::OnFirstFrame() {
    animator_ = player != nullptr ? player->GetComponent<platform::Animator>() : nullptr;
}

void E1_R0_CutRope::OnPressed() {
    if (animator_ != nullptr && animator_->IsCurrentStateTagged("CanUseKnife")) {
        animator_->SetTrigger("CutRope");
    }
}
