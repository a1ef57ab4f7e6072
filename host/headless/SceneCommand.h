#pragma once

#include <ostream>
#include <span>
#include <string_view>

// `tarrowden scene check [FILE...]` checks scene files (every one of the episode without FILE)
// and prints each problem as "FILE:LINE: message"; `tarrowden scene dump NAME` builds the scene
// NAME and prints it in the scene-file form. The arguments are those after "scene"; returns the
// exit code: 0 done (no problem), 1 a problem or an unknown scene, 2 wrong usage.
int RunSceneCommand(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);
