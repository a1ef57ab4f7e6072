/*
 * Parses the arguments and either prints the help, returning 0 before an Explorer is built, or
 * returns the search's result, all inside ExitCodeOf.
 */
#include "host/explore/ExploreCommand.h"

#include "host/explore/ExploreOptions.h"
#include "host/explore/Explorer.h"
#include "host/headless/CommandLine.h"

int RunExploreCommand(std::span<const std::string_view> args, std::ostream& out,
                      std::ostream& err) {
    return ExitCodeOf("tarrowden explore", err, [&] {
        const ExploreOptions options = ExploreOptions::Parse(args);
        if (options.help) {
            out << kExploreHelp;
            return 0;
        }
        return Explorer(options, out, err).Run();
    });
}
