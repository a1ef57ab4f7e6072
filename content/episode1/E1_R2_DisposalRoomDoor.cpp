#include "content/episode1/E1_R2_DisposalRoomDoor.h"

#include "content/episode1/EpisodeLines.h"
#include "content/episode1/GlobalStates.h"
#include "core/base/GlobalProperties.h"
#include "interaction/DoorInteraction.h"
#include "interaction/UseItem.h"
#include "inventory/ItemSlot.h"
#include "navigation/NavAgent.h"

namespace {
constexpr std::string_view kKeyCard = "E1R7KeyCard";

bool HoldsKeyCard() {
    const ItemSlot* slot = GlobalProperties::UsingSlot();
    return slot != nullptr && slot->item != nullptr && slot->item->serial == kKeyCard;
}
} // namespace

void E1_R2_DisposalRoomDoor::OnFirstFrame() {
    doorInteraction = gameObject().GetComponent<DoorInteraction>();
    if (ClickDetector* detector = GlobalProperties::ClickDetector()) {
        Listen(detector->BeforeScreenClicked, [this](platform::Vec2) { clicked = false; });
        Listen(detector->GameObjectClicked,
               [this](const ClickDetector::ClickList& clicks, platform::Vec2) {
                   ClickDetector_GameObjectClicked(clicks);
               });
    }
    if (auto* use = gameObject().GetComponent<UseItem>()) {
        Listen(use->OnAfterItemUsed, [this] { UseItem_OnAfterItemUsed(); });
    }
}

void E1_R2_DisposalRoomDoor::ClickDetector_GameObjectClicked(
    const ClickDetector::ClickList& clickData) {
    for (const ClickData& click : clickData) {
        if (click.itemObject == &gameObject()) {
            clicked = !HoldsKeyCard();
        }
    }
}

void E1_R2_DisposalRoomDoor::OnFrame() {
    NavAgent* agent = GlobalProperties::Agent();
    const platform::GameObject* trigger =
        agent != nullptr ? agent->collisionTrigger.get() : nullptr;
    if (!clicked || trigger == nullptr || doorInteraction == nullptr ||
        doorInteraction->IsEnabled) {
        return;
    }
    const float away =
        platform::Vec2::Distance(transform().position().xy(), trigger->transform().position().xy());
    if (away >= distance) {
        return;
    }
    agent->Stop();
    SayLines({{0, "This door needs a keycard! Maybe there is one around here somewhere!",
               "اين در فقط با کارت باز ميشه! بايد يه کارت همين دور و ورا باشه!", 5, "EL"}});
    clicked = false;
}

void E1_R2_DisposalRoomDoor::UseItem_OnAfterItemUsed() {
    SetGlobalState(GlobalState::DisposalRoomOpened);
    if (doorInteraction != nullptr) {
        doorInteraction->IsEnabled = true;
    }
    OnDisposalRoomOpened();
}
