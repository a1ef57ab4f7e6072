#pragma once

#include "input/ClickDetector.h"
#include "platform/component.h"

// A lighter interaction, not an Interaction: once its object was tapped and the character's own
// object overlaps its trigger area, Interact runs on every second frame until satisfied.
class SimpleInteraction : public platform::Component {
public:
    // The character's object overlaps the object's trigger area.
    bool isCollided = false;
    // Armed: the next frame may act.
    bool canDoInteract = false;
    // When true, nothing more happens.
    bool IsSatisfied = false;
    // The object was the target of the last tap on an object.
    bool isStarted = false;

    // Clears the overlap, the arming and the start; IsSatisfied stays.
    void Reset();

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnTriggerStay(platform::Collider2D& other) override;
    void OnTriggerExit(platform::Collider2D& other) override;

protected:
    virtual void OnStart() {}
    virtual void Interact() {}

private:
    void ClickDetector_GameObjectClicked(const ClickDetector::ClickList& clickData);
};
