#pragma once

#include "content/rooms/RoomScript.h"

class Item;
class Pickup;
class Safe;
class UseItem;

namespace platform {
class Animator;
}

// Room 7, the office: the safe (state 1 opened; state 2 is kept but means nothing), the keycard
// (state 3 taken) and the watch (state 4 taken) inside it; the laptop and the lights work while
// the generator runs.
class E1_R7_RoomSetting : public RoomScript {
public:
    E1_R7_RoomSetting() : RoomScript("R7", {1, 2, 3, 4}) {}

    // Scene data: the laptop (an animator with the bool "TurnOn") and its use, the lights, the
    // safe (Safe) and its use, the keycard and the watch (Item and Pickup each).
    platform::Weak<platform::GameObject> laptop;
    platform::Weak<UseItem> laptopUseItem;
    platform::Weak<platform::GameObject> lights;
    platform::Weak<platform::GameObject> safe;
    platform::Weak<UseItem> safeUseItem;
    platform::Weak<platform::GameObject> keyCard;
    platform::Weak<platform::GameObject> watch;
    // Taken on the first frame.
    platform::Animator* laptopAnimator = nullptr;
    Pickup* KeyCardPickup = nullptr;
    Pickup* watchPickup = nullptr;

    // The laptop and the lights follow the generator (global state 2), then the room's states.
    void Apply() override;

protected:
    void Subscribe() override;
    void ApplyState(const RoomState& state) override;
    void AfterApply() override;

private:
    void ApplySafeItem(const platform::Weak<platform::GameObject>& object, bool taken,
                       void (Safe::*show)(), void (Safe::*hide)());
    bool SafeOpened() const;

    Safe* safeScript = nullptr;
};
