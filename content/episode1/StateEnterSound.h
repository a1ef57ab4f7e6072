#pragma once

#include "platform/component.h"

#include <string>
#include <string_view>

// Plays a sound when the animator on the same object enters the state that carries this
// behaviour.
class StateEnterSound : public platform::Component {
public:
    // The animator state that carries the behaviour; scene data.
    std::string stateName;

    void OnFirstFrame() override;

protected:
    explicit StateEnterSound(std::string_view sound) : sound_(sound) {}

private:
    std::string_view sound_;
};
