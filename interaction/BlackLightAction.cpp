/*
 * Eases a sprite's opacity toward shown or hidden each frame, as Lit decides from the item in use
 * and the character's distance and direction. OnFirstFrame must find the sprite first; without
 * one, OnFrame does nothing.
 */
#include "interaction/BlackLightAction.h"

#include "inventory/ItemSlot.h"
#include "navigation/NavAgent.h"
#include "platform/engine.h"
#include "platform/render.h"

#include <algorithm>

void BlackLightAction::OnFirstFrame() {
    spriteRenderer = gameObject().GetComponent<platform::SpriteRenderer>();
    if (platform::SpriteRenderer* sprite = spriteRenderer.get()) {
        sprite->color.a = 0;
    }
}

bool BlackLightAction::Lit() const {
    const ItemSlot* slot = GlobalProperties::UsingSlot();
    const NavAgent* agent = GlobalProperties::Agent();
    if (slot == nullptr || slot->item == nullptr || slot->item->serial != "E1R8BlackLight" ||
        agent == nullptr) {
        return false;
    }
    const float away =
        platform::Vec2::Distance(agent->transform().position().xy(), transform().position().xy());
    return away <= distance && agent->direction == agentDirection;
}

void BlackLightAction::OnFrame() {
    platform::SpriteRenderer* sprite = spriteRenderer.get();
    if (sprite == nullptr) {
        return;
    }
    const bool visible = Lit();
    const float rate = visible ? appearSpeed : disappearSpeed;
    // A 0.02 s frame at speed 5 closes a tenth of the gap, so alpha goes 0, 0.1, 0.19. The clamp
    // stops long frames overshooting: 0.1 s at speed 15 gives 1.5, cut to 1.
    const float factor =
        std::clamp(static_cast<float>(platform::GameTime().deltaTime()) * rate, 0.0f, 1.0f);
    const float target = visible ? 1.0f : 0.0f;
    sprite->color.a += (target - sprite->color.a) * factor;
}
