/*
 * Ties the ReverseTimer on the same object to the screen and to the end of the game. The first
 * frame finds it and subscribes to its time-out; OnFrame then copies its text to the label while
 * the display is visible.
 */
#include "content/episode1/GlobalAcidMachineTimer.h"

#include "base/GameControllerBase.h"
#include "base/GlobalProperties.h"
#include "presentation/ReverseTimer.h"

namespace {
// The fuse box of the acid room answers its own time-out.
constexpr int kAcidRoom = 5;
} // namespace

void GlobalAcidMachineTimer::OnFirstFrame() {
    ReverseTimer* countdown = gameObject().GetComponent<ReverseTimer>();
    timer = countdown;
    if (countdown != nullptr) {
        Listen(countdown->Timeout, [] { ReverseTimer_Timeout(); });
    }
}

void GlobalAcidMachineTimer::ReverseTimer_Timeout() {
    if (GlobalProperties::CurrentRoomNumber() == kAcidRoom) {
        return;
    }
    if (GameControllerBase* controller = GlobalProperties::Controller()) {
        controller->PlayerGameOver();
    }
}

void GlobalAcidMachineTimer::OnFrame() {
    const ReverseTimer* countdown = timer.get();
    if (!visible) {
        // Hidden by scale alone: the object is not deactivated here, and the label keeps its last
        // text until visible is true again.
        transform().localScale = platform::Vec3::Zero();
        return;
    }
    transform().localScale = platform::Vec3::One();
    platform::UIText* text = timerText.get();
    if (text != nullptr && countdown != nullptr) {
        text->text = countdown->timerText;
    }
}
