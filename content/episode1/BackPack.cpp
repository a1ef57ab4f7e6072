/*
 * Keeps the character from walking past a bag until the bag is picked up, then reveals the
 * inventory. A per-frame check does the holding, while click and press events decide through
 * isSaid whether the next stop is explained aloud. The pick-up event sets backPackPickedup, which
 * ends the per-frame check.
 */
#include "content/episode1/BackPack.h"

#include "base/GlobalProperties.h"
#include "content/episode1/Room1Setting.h"
#include "core/GameController.h"
#include "interaction/Interaction.h"
#include "interaction/Pickup.h"
#include "inventory/InventoryButton.h"
#include "inventory/ItemSlot.h"
#include "navigation/NavAgent.h"
#include "navigation/Player.h"
#include "platform/engine.h"
#include "platform/text.h"

using platform::Vec2;

void BackPack::OnFirstFrame() {
    if (auto* pickup = gameObject().GetComponent<Pickup>()) {
        Listen(pickup->OnPickedUp, [this] { Pickup_OnPickedUp(); });
    }
    backPackPickedup = false;
    if (ClickDetector* detector = GlobalProperties::ClickDetector()) {
        Listen(detector->GameObjectClicked,
               [this](const ClickDetector::ClickList& clickData, Vec2) {
                   ClickDetector_GameObjectClicked(clickData);
               });
    }
}

void BackPack::ClickDetector_GameObjectClicked(const ClickDetector::ClickList& clickData) {
    // A click that misses the bag clears the flag, so walking on after a stop brings the spoken
    // reason again; a click on the bag sets it and keeps the next stop silent.
    isSaid = Interaction::IsAmongClicked(gameObject(), clickData);
}

void BackPack::OnPressed() {
    if (!isEnabled) {
        return;
    }
    isSaid = true;
    // Room 1's script may be absent; pick-up is allowed from here only while its cutScenestate is
    // 1.
    if (const Room1Setting* room = Room1Setting::Find();
        room != nullptr && room->cutScenestate == 1) {
        GlobalProperties::SetAllowPickup(true);
    }
}

void BackPack::OnFrame() {
    if (isEnabled && !backPackPickedup) {
        HoldCharacterBack();
    }
}

void BackPack::HoldCharacterBack() {
    NavAgent* agent = GlobalProperties::Agent();
    if (agent == nullptr) {
        return;
    }
    const platform::Vec3 bag = transform().position();
    const platform::Vec3 character = agent->transform().position();
    const float stepLength =
        static_cast<float>(platform::GameTime().deltaTime()) * agent->walkSpeed;
    // Looks one step ahead, as if the character walked straight at the bag, so it is caught before
    // it crosses the line. With the bag at x 2 and stopPosition.x 1.5 the line is 3.5: from 3.6, a
    // step of 0.05 passes, while a step of 0.2 would reach 3.4 and is stopped at 3.5.
    const Vec2 next = Vec2::MoveTowards(character.xy(), bag.xy(), stepLength);
    if (next.x >= bag.x + stopPosition.x) {
        return;
    }
    agent->Stop();
    agent->transform().SetPosition({bag.x + stopPosition.x, bag.y + stopPosition.y, character.z});
    if (!isSaid) {
        // Set before speaking, because this point can be reached on many frames in a row and the
        // lines should start once.
        isSaid = true;
        SayWhy();
    }
}

void BackPack::SayWhy() {
    GameController* controller = GlobalProperties::GameController();
    if (controller == nullptr) {
        return;
    }
    controller->ShowSubTitle(
        true, {Dialog{0, platform::ShapeRtl("بهتره این کیف رو بردارم!"),
                      "It's better to take this bag with me!", 2, "EL"},
               Dialog{0, platform::ShapeRtl("اگه وسیله بدرد بخوری پیدا شد می تونم توش نگهدارم!"),
                      "If I find a useful thing I can carry it in this bag.", 4, "EL"}});
}

void BackPack::Pickup_OnPickedUp() {
    if (!isEnabled) {
        return;
    }
    // Releases the character: OnFrame stops calling HoldCharacterBack from now on. The agent and
    // the interface parts below are each optional, and a missing one does not keep the others from
    // showing.
    backPackPickedup = true;
    if (NavAgent* agent = GlobalProperties::Agent()) {
        if (auto* player = agent->gameObject().GetComponent<Player>()) {
            player->ShowBackPack(true);
        }
    }
    if (InventoryButton* button = GlobalProperties::InventoryButton()) {
        button->Show();
    }
    if (ItemSlot* usingSlot = GlobalProperties::UsingSlot()) {
        usingSlot->Show();
    }
}
