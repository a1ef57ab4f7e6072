/*
 * Turns a collider entering the area, whatever it belongs to, into a room request, then sets the
 * entry values and raises the event; without a controller, none of these happens.
 */
#include "navigation/NavLoadRoomSensor.h"

#include "base/GameControllerBase.h"

void NavLoadRoomSensor::OnTriggerEnter(platform::Collider2D& /*other*/) {
    GameControllerBase* controller = GlobalProperties::Controller();
    if (controller == nullptr) {
        return;
    }
    controller->LoadRoom(episodeNumber, roomNumber);
    GlobalProperties::SetEntry(platform::Vec3(agentPosition.x, agentPosition.y, 0), originNode,
                               destinationNode, agentDirection, pathName);
    Triggered();
}

void NavLoadRoomSensor::Triggered() {
    OnTriggered.Raise();
}
