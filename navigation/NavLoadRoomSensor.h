#pragma once

#include "base/GlobalProperties.h"
#include "platform/component.h"
#include "platform/event.h"
#include "platform/geometry.h"

#include <string>

// A walk-through passage: whatever enters its trigger area changes the room, with the entry
// values of the room it leads to.
class NavLoadRoomSensor : public platform::Component {
public:
    int episodeNumber = 1;
    int roomNumber = 1;
    platform::Vec2 agentPosition;
    std::string originNode;
    std::string destinationNode;
    GlobalProperties::Direction agentDirection = GlobalProperties::Direction::Left;
    std::string pathName = "Path (1)";
    // Raised after the room change has been requested.
    platform::Event<NavLoadRoomSensor> OnTriggered;

    // Requests the room and sets the entry values.
    void OnTriggerEnter(platform::Collider2D& other) override;

protected:
    // Raises OnTriggered.
    virtual void Triggered();
};
