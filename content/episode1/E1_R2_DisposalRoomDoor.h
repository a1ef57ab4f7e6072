#pragma once

#include "platform/component.h"
#include "platform/event.h"

class DoorInteraction;

// The disposal-room door of room 2: only the keycard opens it. Tapped without the keycard, the
// character walks up, stops near it and says so.
class E1_R2_DisposalRoomDoor : public platform::Component {
public:
    // The door's walk-through interaction, on this object.
    DoorInteraction* doorInteraction = nullptr;
    // How near the character must come for the refusal line.
    float distance = 1.5f;
    // The door was tapped without the keycard; the line waits until the character is near.
    bool clicked = false;
    // Raised when the keycard has opened the door.
    platform::Event<E1_R2_DisposalRoomDoor> DisposalRoomOpened;

    void OnFirstFrame() override;
    void OnFrame() override;

protected:
    // Raises DisposalRoomOpened.
    virtual void OnDisposalRoomOpened() { DisposalRoomOpened.Raise(); }

private:
    void ClickDetector_GameObjectClicked(bool doorTapped);
    void UseItem_OnAfterItemUsed();
};
