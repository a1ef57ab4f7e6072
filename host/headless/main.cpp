/*
 * Chooses the front end by the first argument: "explore" is stripped and the rest goes to
 * RunExploreCommand, otherwise RunCommandLine gets all arguments.
 */
#include "host/explore/ExploreCommand.h"
#include "host/headless/CommandLine.h"

#include <iostream>
#include <span>
#include <string_view>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "explore") {
        return RunExploreCommand(std::span(args).subspan(1), std::cout, std::cerr);
    }
    return RunCommandLine(args, std::cout, std::cerr);
}
