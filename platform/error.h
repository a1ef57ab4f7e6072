#pragma once

#include <stdexcept>

namespace platform {

// The one error type the game throws where a step fails and the failure passes to its caller.
class GameError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace platform
