#include "core/SaveGameAnimation.h"

#include "core/SaveGameIcon.h"
#include "platform/animation.h"

void SaveGameAnimation::OnFirstFrame() {
    auto* icon = gameObject().GetComponent<SaveGameIcon>();
    platform::Weak<platform::Animator> animator = gameObject().GetComponent<platform::Animator>();
    if (icon == nullptr) {
        return;
    }
    showIcon_ = icon->ShowIcon.Subscribe([animator] {
        if (auto* a = animator.get()) {
            a->SetTrigger("Saving");
        }
    });
    hideIcon_ = icon->HideIcon.Subscribe([animator] {
        if (auto* a = animator.get()) {
            a->ResetTrigger("Saving");
        }
    });
}

void SaveGameAnimation::OnDestroyed() {
    showIcon_.Disconnect();
    hideIcon_.Disconnect();
}
