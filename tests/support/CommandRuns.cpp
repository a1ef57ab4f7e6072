/*
 * Runs the command line inside the test process and collects its exit code and output, either
 * directly or on a separate thread with a time limit.
 */
#include "support/CommandRuns.h"

#include "host/headless/CommandLine.h"
#include "support/Bounds.h"

#include <memory>
#include <sstream>
#include <string_view>

std::optional<CommandOutcome> TarrowdenWithin(std::chrono::milliseconds limit,
                                              std::vector<std::string> words) {
    // Shared with the thread, which may still be running and writing here after this function has
    // returned.
    const auto outcome = std::make_shared<CommandOutcome>();
    const auto finished = OutcomeWithin(limit, [outcome, words = std::move(words)] {
        std::ostringstream out;
        *outcome = TarrowdenWritingTo(out, words);
        // Has to follow the assignment above, which replaces the whole outcome and leaves `out`
        // empty.
        outcome->out = out.str();
    });
    // The outcome is read only once the thread has finished.
    return finished ? std::optional(*outcome) : std::nullopt;
}

CommandOutcome TarrowdenWritingTo(std::ostream& out, const std::vector<std::string>& words) {
    // The views point into `words`, which must outlive the run.
    const std::vector<std::string_view> args(words.begin(), words.end());
    std::ostringstream err;
    CommandOutcome outcome;
    outcome.code = RunCommandLine(args, out, err);
    outcome.err = err.str();
    return outcome;
}
