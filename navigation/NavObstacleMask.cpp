/*
 * Picks one of two draw orders for the agent's sprite renderer each frame.
 */
#include "navigation/NavObstacleMask.h"

#include "base/GlobalProperties.h"
#include "navigation/NavAgent.h"
#include "platform/render.h"

void NavObstacleMask::OnFrame() {
    const NavAgent* agent = GlobalProperties::Agent();
    const platform::GameObject* wall = obstacle.get();
    if (agent == nullptr || wall == nullptr) {
        return;
    }
    auto* renderer = agent->gameObject().GetComponentInChildren<platform::SpriteRenderer>();
    if (renderer == nullptr) {
        return;
    }
    // With the wall at y 2 and threshold 0.5, y 2.6 counts as behind and exactly 2.5 as in front.
    const bool behind =
        agent->transform().position().y > wall->transform().position().y + threshold;
    renderer->sortingOrder = behind ? behindLayerOrder : inFrontLayerOrder;
}
