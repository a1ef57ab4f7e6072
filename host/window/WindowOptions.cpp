/*
 * Splits the command line in two: flags the window knows are set here, and everything else is kept
 * in order and handed to HostOptions::Parse. The length and screen defaults are filled in after
 * that call, because its result replaces the whole game member.
 */
#include "host/window/WindowOptions.h"

#include "host/headless/Numbers.h"
#include "host/headless/StartupError.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

bool Mentions(const std::vector<std::string_view>& args, std::string_view option) {
    return std::find(args.begin(), args.end(), option) != args.end();
}

} // namespace

WindowOptions WindowOptions::Parse(std::span<const std::string_view> args) {
    WindowOptions options;
    std::vector<std::string_view> shared;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--help") {
            options.game.help = true;
            return options;
        }
        if (arg == "--mute") {
            options.mute = true;
        } else if (arg == "--fullscreen") {
            options.fullscreen = true;
        } else if (arg == "--check-assets") {
            options.checkAssets = true;
        } else if (arg == "--debug-labels") {
            options.debugLabels = true;
        } else if (arg == "--offscreen") {
            options.offscreen = true;
        } else if (arg == "--screenshot") {
            // A value that starts with -- counts as missing, so "--screenshot --mute" throws
            // instead of taking --mute as the file.
            if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1].starts_with("--")) {
                throw StartupError(
                    "tarrowden-window: --screenshot needs a value: a file (see tarrowden-window "
                    "--help)");
            }
            options.screenshot = std::filesystem::path(args[++i]);
        } else {
            shared.push_back(arg);
        }
    }
    options.game = HostOptions::Parse(shared, "tarrowden-window");
    // Tests whether the option was given, not its parsed value, so an explicit value is kept. An
    // offscreen run keeps the length HostOptions::Parse gave it.
    if (!Mentions(shared, "--seconds") && !options.offscreen) {
        options.game.seconds = kMaxSeconds;
    }
    if (!Mentions(shared, "--screen")) {
        options.game.screenWidth = kDefaultWidth;
        options.game.screenHeight = kDefaultHeight;
    }
    return options;
}
