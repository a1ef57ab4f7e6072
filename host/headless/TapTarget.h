#pragma once

#include "platform/geometry.h"
#include "platform/object.h"

#include <string>
#include <vector>

// Where a player would tap an object on the screen: a UI element at the centre of its
// rectangle, anything else at its world position seen through the main camera. When no player
// could tap it there (hidden, off the screen, under another element), `why` says so instead.
struct TapTarget {
    platform::Vec2 point;
    std::string why;

    bool tappable() const { return why.empty(); }
};

// The target of the first of the objects a player could tap, else why the first could not be
// (none at all: no active object of that name).
TapTarget FindTapTarget(const std::vector<platform::GameObject*>& objects);
