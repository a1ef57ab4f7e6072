#pragma once

#include "platform/component.h"
#include "platform/event.h"

#include <cstdint>
#include <string>

// The sliding gate before the corpse in room 5: its bars move at a fixed speed between the closed
// height, standing on the floor across the path, and the open one, lifted clear above it.
class E1_R5_Gate : public platform::Component {
public:
    enum class State : std::int32_t { Open = 0, Closed = 1, Openning = 2, Closing = 3 };

    // The moving bars; their local y is the height of their centre above the gate's foot.
    platform::GameObject* mask = nullptr;
    float ClosedY = 1.5f;
    float OpenY = 7.0f;
    // Units per second.
    float barSpeed = 1;
    State gateState = State::Closed;
    // Played when the gate first starts opening.
    std::string soundName;
    // The gate is moving.
    bool start = false;
    bool isSoundPlayed = false;

    platform::Event<E1_R5_Gate, E1_R5_Gate&> GateOpen;
    platform::Event<E1_R5_Gate, E1_R5_Gate&> GateClosed;

    // Starts opening.
    void OpenGate();
    // Starts closing.
    void CloseGate();
    // Open and Closed put the mask at their height at once and stop any move; other states are
    // only stored.
    void SetState(State state);

    // Moves the mask while started; a move ends only at its own end height.
    void OnFrame() override;

protected:
    virtual void OnGateOpen(E1_R5_Gate& gate) { GateOpen.Raise(gate); }
    virtual void OnGateClosed(E1_R5_Gate& gate) { GateClosed.Raise(gate); }

private:
    void MoveMaskTowards(float y);
    float MaskY() const;
};
