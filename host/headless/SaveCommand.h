#pragma once

#include <ostream>
#include <span>
#include <string_view>

// `tarrowden save show FILE` prints a save file as canonical JSON; `tarrowden save write JSON OUT`
// writes a save file from that form. The arguments are those after "save"; returns the exit
// code: 0 done, 1 the input could not be read or holds no save, 2 wrong usage.
int RunSaveCommand(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);
