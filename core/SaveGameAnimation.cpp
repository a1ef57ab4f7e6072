/*
 * Ties the icon's two events to the animator's trigger; without an icon nothing is connected.
 */
#include "core/SaveGameAnimation.h"

#include "core/SaveGameIcon.h"
#include "platform/animation.h"

void SaveGameAnimation::OnFirstFrame() {
    auto* icon = gameObject().GetComponent<SaveGameIcon>();
    // Held weakly because the listeners can outlive the animator; they then do nothing.
    platform::Weak<platform::Animator> animator = gameObject().GetComponent<platform::Animator>();
    if (icon == nullptr) {
        return;
    }
    Listen(icon->ShowIcon, [animator] {
        if (auto* a = animator.get()) {
            a->SetTrigger("Saving");
        }
    });
    Listen(icon->HideIcon, [animator] {
        if (auto* a = animator.get()) {
            a->ResetTrigger("Saving");
        }
    });
}
