#include "content/episode1/E1_R5_Gate.h"

#include "platform/engine.h"
#include "presentation/AudioManager.h"

void E1_R5_Gate::OpenGate() {
    gateState = State::Openning;
    start = true;
}

void E1_R5_Gate::CloseGate() {
    gateState = State::Closing;
    start = true;
}

void E1_R5_Gate::SetState(State state) {
    gateState = state;
    if (mask == nullptr || (state != State::Open && state != State::Closed)) {
        return;
    }
    mask->transform().localPosition.y = state == State::Open ? OpenY : ClosedY;
    start = false;
}

float E1_R5_Gate::MaskY() const {
    return mask->transform().localPosition.y;
}

void E1_R5_Gate::MoveMaskTowards(float y) {
    platform::Vec3& at = mask->transform().localPosition;
    const platform::Vec2 moved = platform::Vec2::MoveTowards(
        at.xy(), {at.x, y}, barSpeed * static_cast<float>(platform::GameTime().deltaTime()));
    at = platform::Vec3(moved);
}

// An opening move ends only at OpenY and a closing one only at ClosedY: a frame without time
// (the menu open) at the start of a move must not end it where it began.
void E1_R5_Gate::OnFrame() {
    const bool closing = gateState == State::Closing;
    if (!start || mask == nullptr || (!closing && gateState != State::Openning)) {
        return;
    }
    if (!closing && !isSoundPlayed) {
        isSoundPlayed = true;
        AudioManager::PlayIfLoaded(soundName, false);
    }
    const float end = closing ? ClosedY : OpenY;
    MoveMaskTowards(end);
    if (MaskY() != end) {
        return;
    }
    gateState = closing ? State::Closed : State::Open;
    start = false;
    if (closing) {
        OnGateClosed(*this);
    } else {
        OnGateOpen(*this);
    }
}
