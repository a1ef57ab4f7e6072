/*
 * Turns the arguments into one of three actions: printing the help, checking the episode's assets,
 * or playing the game in a window or offscreen. Each action returns the exit code as its result.
 * For a game, the headless host runs the frames and the window host is passed to it as a hook, so
 * both programs share the same game loop.
 */
#include "host/window/WindowCommandLine.h"

#include "host/headless/CommandLine.h"
#include "host/headless/HeadlessHost.h"
#include "host/headless/Script.h"
#include "host/window/AssetCheck.h"
#include "host/window/WindowHost.h"
#include "host/window/WindowOptions.h"

#include <exception>
#include <string>

namespace {

// Printed exactly as it stands, line breaks and indentation included. A changed option, key or
// exit code has to be changed here too.
constexpr std::string_view kHelp = R"help(usage: tarrowden-window [OPTIONS]

Plays episode 1 in a window from "PersistentScene": 60 frames per second of game time (each
frame exactly 1/60 s, as in the headless tarrowden), paced to real time. The mouse is the touch
(press, hold, drag, release; a double click is two presses), and so is the first finger on a
touch screen. An input script plays first, with the mouse ignored until it ends.

Keys: Escape opens the in-game menu in a room (a tap on its button) and closes it again; F11
or Alt+Enter switches full screen; F1 shows the code names of what is drawn. The window may be resized: the game sees the new screen size.

Options shared with tarrowden (see tarrowden --help for the script format and the trace):
  --lang EN|FA        the game's language (default EN)
  --data-dir DIR      where preferences and saves live (default as tarrowden's)
  --script FILE       play the input script FILE first
  --seconds N         stop after N seconds of game time (default: when the window is closed)
  --trace             print the trace to stdout
  --trace-file FILE   also write the trace to FILE
  --screen WxH        the window's size in pixels (default 1280x720)
Options of the window:
  --mute              no sound
  --fullscreen        start full screen
  --offscreen         draw into memory instead of a window: no display needed, no pacing, no
                      sound; --seconds defaults to 10 as in tarrowden
  --screenshot FILE   save the last picture of the run as a PNG image
  --debug-labels      show each drawn thing's code name over it (F1 switches it)
  --check-assets      list every picture and sound the episode uses without an asset (or
                      whose file is missing) and exit 1 if there is one, 0 if none
  --help              print this text

The trace equals tarrowden's for the same options and script, as long as nobody touches the
window; "closed" is traced when the window is closed.

Exit codes: 0 nothing failed, 1 an expectation or tap-object failed (or the game could not
run, or the screenshot could not be saved), 2 bad options, a bad script, no window.
)help";

int RunGame(const WindowOptions& options, std::ostream& out, std::ostream& err) {
    // Loaded before the window is created, so a script that fails to load never makes a window
    // flash up.
    const Script script = options.game.scriptPath
                              ? Script::Load(*options.game.scriptPath, options.game.program)
                              : Script();
    // Declared before `host`, which is given a reference to it, so the window is destroyed last.
    // It is also still alive for the screenshot after the run.
    WindowHost window(options, err);
    HeadlessHost host(options.game, out, err, window);
    int code = host.Run(script);
    if (options.screenshot) {
        try {
            window.SaveScreenshot(*options.screenshot);
        } catch (const std::exception& error) {
            // A screenshot that fails is reported and turns the result into 1, even after a run
            // that returned 0; it does not escape as an exception.
            err << "tarrowden-window: no screenshot: " << error.what() << '\n';
            code = 1;
        }
    }
    return code;
}

// Unlike a game start, which carries on without a readable manifest, this lets the load error pass
// to the caller, since there would be nothing to check.
int CheckEpisodeAssets(std::ostream& out) {
    const int missing = CheckAssets(AssetManifest::Load(AssetManifest::DefaultFile()), out);
    out << (missing == 0 ? "every picture and sound has an asset"
                         : std::to_string(missing) + " missing")
        << '\n';
    return missing == 0 ? 0 : 1;
}

} // namespace

int RunWindowCommandLine(std::span<const std::string_view> args, std::ostream& out,
                         std::ostream& err) {
    // Parsing, loading and playing all happen inside the callable, so whatever they throw passes
    // through ExitCodeOf first.
    return ExitCodeOf("tarrowden-window", out, err, [&] {
        const WindowOptions options = WindowOptions::Parse(args);
        // Help wins over the asset check, and both return before any window is opened.
        if (options.game.help) {
            out << kHelp;
            return 0;
        }
        if (options.checkAssets) {
            return CheckEpisodeAssets(out);
        }
        return RunGame(options, out, err);
    });
}
