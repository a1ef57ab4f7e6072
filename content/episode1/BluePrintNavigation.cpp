/*
 * Lets a blueprint picture be dragged with a lag behind the pointer, and restores the normal
 * controls when it is closed. A press records the grab offset that the following drag events rely
 * on, so OnPressed has to come first. Closing may add a spoken hint, depending on the state stored
 * for room R7.
 */
#include "content/episode1/BluePrintNavigation.h"

#include "base/GameGlobalProperties.h"
#include "base/GlobalProperties.h"
#include "base/InputLock.h"
#include "content/episode1/EpisodeLines.h"
#include "content/episode1/RoomUi.h"
#include "core/GameController.h"
#include "platform/engine.h"

#include <algorithm>
#include <cmath>

using platform::Vec2;
using platform::Vec3;

namespace {
constexpr int kSafeOpenedState = 1;

Vec2 Touch() {
    return platform::Pointer().position();
}

bool SafeStillShut() {
    const GameController* controller = GlobalProperties::GameController();
    const auto room7 = controller != nullptr ? controller->FindRoomSetting("R7") : nullptr;
    const RoomState* opened = room7 ? room7->FindState(kSafeOpenedState) : nullptr;
    // A missing controller, room record or state also gives false, so the hint is spoken only when
    // the state is known and unchanged.
    return opened != nullptr && !opened->IsChanged;
}
} // namespace

void BluePrintNavigation::OnPressed() {
    const Vec2 touch = Touch();
    const Vec3 at = transform().position();
    // The y part is stored with the opposite sign to x, which is why OnDragged adds it back.
    // Container y 300 and touch y 250 give 50; moving the touch to 280 gives a target of 330.
    distance = {touch.x - at.x, at.y - touch.y};
}

void BluePrintNavigation::OnDragged() {
    const Vec2 touch = Touch();
    const Vec2 target{touch.x - std::abs(distance.x), touch.y + distance.y};
    const Vec3 at = transform().position();
    // The share of the remaining way covered this frame. With a factor of 0.1, a gap of 30 shrinks
    // by 3. The upper limit of 1 keeps a long frame from overshooting the target.
    const float factor =
        std::clamp(static_cast<float>(platform::GameTime().deltaTime()) * dragSpeed, 0.0f, 1.0f);
    const Vec2 moved = at.xy() + (target - at.xy()) * factor;
    transform().SetPosition({moved.x, moved.y, at.z});
}

void BluePrintNavigation::BluePrintBackButton() {
    gameObject().SetActive(false);
    // Hidden by a zero scale, not deactivated; the settings button below is brought back through
    // its scale too.
    if (platform::GameObject* back = platform::Scenes().Find("BluePrintBackButton")) {
        back->transform().localScale = Vec3::Zero();
    }
    SetInventoryControlsShown(true);
    SetInputLocked(false);
    const Vec3 shown{0.7f, 0.7f, 0.7f};
    GameGlobalProperties::ShowPuzzleButton();
    if (platform::GameObject* settings = SettingsButton()) {
        settings->transform().localScale = shown;
    }
    SetInventoryControlsShown(true);
    if (SafeStillShut()) {
        SayLines(
            {{0, "Maybe there is a connection between these numbers and the password of the safe.",
              "شاید یه رابطه ای بین این اعداد و رمز گاوصندوق باشه!", 5, "EL"}});
    }
}
