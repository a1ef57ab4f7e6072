#pragma once

#include "platform/animation.h"
#include "platform/component.h"

// The help figure: it shows up at the room's marker when help is asked for, and goes away.
// Its controller rests in "Hide" and has the triggers "Show" and "Invisible".
class PuzzleHelp : public platform::Component {
public:
    platform::Weak<platform::Animator> animator;

    // Places the figure at the room's first marker and shows it; does nothing while it is
    // already showing or on its way, or when the room has no marker.
    void Show();
    // Sends the figure away at once, from any state.
    void Invisible();

private:
    bool Resting() const;
};
