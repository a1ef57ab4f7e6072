/*
 * Each contact report from the agent's own object cancels its walk and moves it to the stop
 * position; other objects are ignored.
 */
#include "navigation/Wall.h"

#include "base/GlobalProperties.h"
#include "navigation/NavAgent.h"
#include "platform/physics2d.h"

void Wall::OnCollisionStay(platform::Collider2D& other) {
    NavAgent* agent = GlobalProperties::Agent();
    if (agent == nullptr || &other.gameObject() != &agent->gameObject()) {
        return;
    }
    agent->Stop();
    // The move also sets z to 0, whatever depth the character had.
    agent->transform().SetPosition(platform::Vec3(stopPosition.x, stopPosition.y, 0));
}
