/*
 * Turns the program's arguments into a run and its exit code. The first argument may choose the
 * save or scene command; otherwise the arguments are parsed as options, which either print the
 * help or play the game with an optional script. All of this runs inside ExitCodeOf, which turns
 * exceptions into messages and codes and then checks that the output could be written. Code
 * further in can therefore throw without knowing about exit codes.
 */
#include "host/headless/CommandLine.h"

#include "host/headless/HeadlessHost.h"
#include "host/headless/HostOptions.h"
#include "host/headless/PrintableLine.h"
#include "host/headless/SaveCommand.h"
#include "host/headless/SceneCommand.h"
#include "host/headless/Script.h"
#include "host/headless/StartupError.h"

#include <algorithm>
#include <exception>

namespace {

// The raw string needs its own delimiter: the text contains (why)" and a plain raw string would
// end there. The text is printed as it stands, so its line breaks and columns are what the user
// sees, and it ends with its own newline. It also describes the exit codes, which must stay in
// step with ExitCodeOf below.
constexpr std::string_view kHelp = R"help(usage: tarrowden [OPTIONS]
       tarrowden save show FILE        print the save FILE as canonical JSON
       tarrowden save write JSON OUT   write the save described by JSON to OUT
       tarrowden scene check [FILE...] check scene files (default: every scene of the episode)
       tarrowden scene dump NAME       print the scene NAME as built, in the scene-file form
       tarrowden explore [OPTIONS]     search every state a player can reach for soft-locks
                                       and crashes (tarrowden explore --help)

Plays episode 1 headless from "PersistentScene": every frame is exactly 1/60 s of simulated
time, run as fast as the machine allows, until --seconds of simulated time have passed or the
game quits.

Options:
  --lang EN|FA        the game's language (default EN)
  --data-dir DIR      where preferences and saves live, created if missing (default
                      $TARROWDEN_DATA_DIR, else $XDG_DATA_HOME/tarrowden, else
                      ~/.local/share/tarrowden)
  --script FILE       play the input script FILE (format below)
  --seconds N         simulated seconds to run, from 1/60 (one frame) to 86400 (default 10)
  --trace             print the trace to stdout; without it only failures (on stderr) and
                      the summary line are printed
  --trace-file FILE   also write the trace to FILE
  --screen WxH        screen size in pixels (default 1920x1080, at most 7680x4320)
  --help              print this text

Trace: one line per event, "[TIME fFRAME] KIND TEXT", TIME being the simulated seconds and FRAME
the frame number (0 before the first frame) when the event happened; an input line carries the
stamp of the frame before the one that first sees the input. Kinds:
  scene NAME            a scene was loaded
  log LINE              the engine logged a line
  input WHAT X Y...     a script input was applied, in screen pixels ("input tap-object
                        FAILED NAME (why)" when the object cannot be tapped)
  expect ok|FAILED ...  an expectation was checked
  script end            the script ran to its end ("script stopped before line N" if not)
  video start|stop|end NAME   a video started, was cut or played to its end
  menu WHAT shown|hidden  a menu, its settings panel, its new-game question or the in-game
                        credits came on screen or left it ("main EN", "in-game settings", ...)
  countdown MM:SS       the countdown's text, each time it changes while shown ("countdown
                        hidden" when it leaves the screen)
  hint EN "..." FA "..."  a puzzle hint was chosen
  quit                  the game asked to quit
A summary line follows the run.

Script: one command per line; "#" starts a comment (to the end of the line, so TEXT and NAME
cannot hold "#"); blank lines are ignored. Screen points are pixels from the lower-left corner.
  wait SECONDS               run frames for that much simulated time
  tap X Y                    press at the point for one frame, release on the next
  tap-object NAME            tap the active object NAME where it shows: a UI element at the
                             centre of its rectangle, anything else at its world position seen
                             through the main camera (of several so named, the first a player
                             could tap). If a player could not tap it there (missing, hidden by
                             zero scale, off the screen, covered by another element, no
                             camera), the run fails and stops there.
  press X Y                  press (or keep holding) at the point for one frame
  drag X Y                   move the held pointer to the point for one frame
  release                    release the pointer where it is, for one frame
  swipe X1 Y1 X2 Y2 SECONDS  press at the first point for one frame, move in equal steps, one
                             per frame, to the second over SECONDS, then release there
  restart                    the player quits: the game ends and starts again on the same data
                             directory, from "PersistentScene" (the trace goes on)
  expect-scene NAME          the active scene must be NAME now
  expect-log TEXT            some log line so far must contain TEXT
  expect-subtitle TEXT       a subtitle line shown since the last expect-subtitle met must be
                             TEXT exactly, as shown (Persian in its shaped display form); lines
                             are met in the order they showed
  expect-item SERIAL         the item SERIAL must be held now
  expect-no-item SERIAL      the item SERIAL must not be held now
  expect-state ROOM ID true|false
                             the room record ROOM ("R1" ... "R9", "*" for the whole game) must
                             have the state ID, changed (true) or not (false)
  expect-save [finished|unfinished]
                             a save must have been written since the last expect-save met, and
                             the file must read as a save (saying the game is finished or not)
  expect-countdown MM:SS     the countdown must show that text now ("hidden": not on screen)
  expect-trace EVENT         a trace line since the last expect-trace met must be EVENT
                             exactly, without its time stamp ("scene E1_R2", "use Van
                             E1R6Hose"); events are met in the order they were traced
SECONDS lie in [0, 86400]; numbers must be finite. NAME, TEXT and SERIAL are the rest of the
line. A bad line stops tarrowden before the run with "FILE:LINE: message" (exit 2). A failed
expectation is traced and printed on stderr as "FILE:LINE: ...", the run goes on, and it ends
with exit 1.
Time: the script plays first; if it ends before --seconds the run goes on to --seconds, and if
it needs longer it still plays to its end.

Exit codes: 0 nothing failed, 1 an expectation or tap-object failed (or the game could not
run, or the trace or the output could not be written whole), 2 bad options, a bad script or an
unusable data directory or trace file.
)help";

int RunGame(const HostOptions& options, std::ostream& out, std::ostream& err) {
    // The script is loaded before the host is built, so a script that cannot be loaded stops the
    // run before there is a game. Without a script path the script is empty and the host simply
    // runs on its options.
    const Script script =
        options.scriptPath ? Script::Load(*options.scriptPath, options.program) : Script();
    HeadlessHost host(options, out, err);
    return host.Run(script);
}

} // namespace

// The arguments come without the program's name, since the first one is compared with the command
// words. Those words count only in first place: in "--trace save" the word is left to the option
// parser.
int RunCommandLine(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    return ExitCodeOf("tarrowden", out, err, [&] {
        if (!args.empty() && args[0] == "save") {
            // The command word is cut off, so the command sees just its own arguments; with
            // nothing after it, it gets an empty span.
            return RunSaveCommand(args.subspan(1), out, err);
        }
        if (!args.empty() && args[0] == "scene") {
            return RunSceneCommand(args.subspan(1), out, err);
        }
        // Parsing happens inside the body so that what it throws for bad options is also turned
        // into a message and an exit code.
        const HostOptions options = HostOptions::Parse(args);
        // Help wins over playing: no script is loaded and no host is built, whatever other options
        // were parsed with it.
        if (options.help) {
            out << kHelp;
            return 0;
        }
        return RunGame(options, out, err);
    });
}

// Adds a check of the output to the overload below, which runs the body and handles what it
// throws. The check comes last, so it also covers output written before the body failed.
int ExitCodeOf(std::string_view program, std::ostream& out, std::ostream& err,
               const std::function<int()>& body) {
    const int code = ExitCodeOf(program, err, body);
    // Buffered text may fail to go out only when it is flushed, for instance on a full disk. The
    // stream also tests false if an earlier write had already failed, so a loss in the middle of
    // the run is noticed here.
    if (out.flush()) {
        return code;
    }
    err << program
        << ": cannot write the standard output (the disk may be full or the pipe "
           "closed)\n";
    // Lost output turns success into failure but does not hide a worse code: 0 becomes 1, while 2
    // stays 2.
    return std::max(code, 1);
}

// Runs the body and maps what it throws to an exit code: 2 when the run could not start as asked,
// 1 when it failed later or in an unforeseen way. A code the body returns passes through
// unchanged.
int ExitCodeOf(std::string_view program, std::ostream& err, const std::function<int()>& body) {
    try {
        // Returned from inside the try block, so an exception thrown anywhere in the body,
        // including nested calls, reaches the handlers.
        return body();
    } catch (const StartupError& error) {
        // Handlers are tried in order, so this one must stay ahead of the general one, which would
        // give 1 to a startup error derived from std::exception. The message is printed without
        // the program's name in front, so it has to make sense alone.
        err << PrintableLine(error.what()) << '\n';
        return 2;
    } catch (const std::exception& error) {
        err << program << ": the game failed: " << PrintableLine(error.what()) << '\n';
        return 1;
    } catch (...) {
        // Something other than a std::exception carries no text to print, hence the fixed message.
        // Without this handler it would leave the function and no exit code would be returned.
        err << program << ": the game failed: unknown error\n";
        return 1;
    }
}
