#pragma once

#include <ostream>
#include <span>
#include <string_view>

// `tarrowden explore [OPTIONS]`: the arguments after "explore"; returns the exit code.
int RunExploreCommand(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);
