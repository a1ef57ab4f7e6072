#pragma once

#include "platform/engine.h"
#include "platform/geometry.h"

#include <optional>

// Where the Escape key taps, as the player would: in a room the in-game menu's button; while
// that menu shows, a settings panel's return or else the menu's resume, so a second Escape
// closes it. Nothing elsewhere (the main menu, cut-scenes without the button).
std::optional<platform::Vec2> EscapeTapPoint(platform::Engine& engine);
