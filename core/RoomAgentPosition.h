#pragma once

#include "platform/component.h"

class NavAgent;

// Present in every room: on the room's first frame it releases the input lock and places the
// character from the entry values.
class RoomAgentPosition : public platform::Component {
public:
    // Moves and turns the character to the entry values and puts it on their nodes and path.
    static void PlaceAgent(NavAgent& agent);

    void OnFirstFrame() override;

private:
    static void SetEntryNodes(NavAgent& agent);
    static void SetEntryPath(NavAgent& agent);
};
