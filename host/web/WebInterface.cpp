// The C interface the page (and node) calls. Strings cross as UTF-8; a string returned is the
// caller's to release with tw_free. Every call catches what the game throws and reports it
// through tw_take_errors instead of aborting the module.
#include "host/web/WebGame.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <emscripten/emscripten.h>
#include <exception>
#include <memory>
#include <string>
#include <utility>

namespace {

std::unique_ptr<WebGame> game;
std::string startError;

char* Copy(const std::string& text) {
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (copy != nullptr) {
        std::memcpy(copy, text.data(), text.size() + 1);
    }
    return copy;
}

template <class Call> int Guarded(Call call) {
    if (!game) {
        return -1;
    }
    try {
        call(*game);
        return game->stopped() ? 1 : 0;
    } catch (const std::exception& error) {
        startError += std::string(error.what()) + '\n';
        return -1;
    }
}

} // namespace

extern "C" {

// Starts (or starts again) the game: 0 when it runs, -1 with the reason in tw_take_errors.
EMSCRIPTEN_KEEPALIVE int tw_start(const char* language, int width, int height,
                                  const char* dataDir) {
    game.reset();
    try {
        game = std::make_unique<WebGame>(WebGame::Setup{language, width, height, dataDir});
        return 0;
    } catch (const std::exception& error) {
        startError += std::string(error.what()) + '\n';
        return -1;
    }
}

// Steps `count` frames: 0 while the game runs, 1 once it has stopped, -1 on an error.
EMSCRIPTEN_KEEPALIVE int tw_frame(int count) {
    return Guarded([count](WebGame& running) {
        for (int i = 0; i < count && !running.stopped(); ++i) {
            running.Frame();
        }
    });
}

// phase: 0 down, 1 move, 2 up; x and y in screen pixels from the top-left corner.
EMSCRIPTEN_KEEPALIVE int tw_pointer(int id, int phase, double x, double y) {
    if (phase < 0 || phase > 2) {
        return -1;
    }
    return Guarded([&](WebGame& running) {
        running.Pointer(id, static_cast<WebGame::Phase>(phase),
                        {static_cast<float>(x), static_cast<float>(y)});
    });
}

EMSCRIPTEN_KEEPALIVE int tw_resize(int width, int height) {
    return Guarded([&](WebGame& running) { running.Resize(width, height); });
}

// Plays a script's commands, as the headless host plays a script file.
EMSCRIPTEN_KEEPALIVE int tw_script(const char* text) {
    return Guarded([text](WebGame& running) { running.PlayScript(text); });
}

// Ends the run (the engine shuts down and traces what that stops); the trace stays takeable
// until the next tw_start.
EMSCRIPTEN_KEEPALIVE int tw_stop() {
    return Guarded([](WebGame& running) { running.Stop(); });
}

EMSCRIPTEN_KEEPALIVE char* tw_take_trace() {
    return Copy(game ? game->TakeTrace() : std::string());
}

EMSCRIPTEN_KEEPALIVE char* tw_take_errors() {
    std::string errors = std::exchange(startError, {});
    if (game) {
        errors = game->TakeErrors() + errors;
    }
    return Copy(errors);
}

// The current frame's draw list, as DrawList's JSON.
EMSCRIPTEN_KEEPALIVE char* tw_draw() {
    std::string list = "[]";
    Guarded([&list](WebGame& running) { list = running.Draw(); });
    return Copy(list);
}

// The sounds started and stopped since the last call, as WebGame::TakeSounds' JSON.
EMSCRIPTEN_KEEPALIVE char* tw_take_sounds() {
    std::string sounds = "[]";
    Guarded([&sounds](WebGame& running) { sounds = running.TakeSounds(); });
    return Copy(sounds);
}

EMSCRIPTEN_KEEPALIVE int tw_escape() {
    return Guarded([](WebGame& running) { running.Escape(); });
}

// The save file's path in the module's file system, or "" before the game runs.
EMSCRIPTEN_KEEPALIVE char* tw_save_path() {
    return Copy(game ? game->SavePath() : std::string());
}

// Puts the bytes in place of the save file: "" when done, else why not.
EMSCRIPTEN_KEEPALIVE char* tw_replace_save(const std::uint8_t* bytes, int size) {
    std::string why = "the game is not running";
    if (size >= 0) {
        Guarded([&](WebGame& running) {
            why = running.ReplaceSave({bytes, static_cast<std::size_t>(size)});
        });
    }
    return Copy(why);
}

// Mounts the data folder on the browser's IndexedDB (the page copies it in and out with
// FS.syncfs between frames).
// EM_ASM names its arguments $0, $1...
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"
EMSCRIPTEN_KEEPALIVE void tw_mount_data(const char* dir) {
    EM_ASM(
        {
            FS.mkdir(UTF8ToString($0));
            FS.mount(IDBFS, {}, UTF8ToString($0));
        },
        dir);
}
#pragma clang diagnostic pop

EMSCRIPTEN_KEEPALIVE void tw_free(char* text) {
    std::free(text);
}
}
