#include "navigation/NavLoadRoomSensor.h"

#include "core/base/GameControllerBase.h"

void NavLoadRoomSensor::OnTriggerEnter(platform::Collider2D& /*other*/) {
    GameControllerBase* controller = GlobalProperties::Controller();
    if (controller == nullptr) {
        return;
    }
    controller->LoadRoom(episodeNumber, roomNumber);
    GlobalProperties::SetEntryDirection(agentDirection);
    GlobalProperties::SetEntryOriginNode(originNode);
    GlobalProperties::SetEntryDestinationNode(destinationNode);
    GlobalProperties::SetEntryRoomPosition(platform::Vec3(agentPosition.x, agentPosition.y, 0));
    GlobalProperties::SetEntryPathName(pathName);
    Triggered();
}

void NavLoadRoomSensor::Triggered() {
    OnTriggered.Raise();
}
