/*
 * Shows a running game in an SDL window, feeds it live input and sound, and holds it to real time;
 * offscreen it only draws one final picture into memory. The hooks run in the order Started, then
 * BeforeFrame and AfterFrame around each frame, then Finished, after which SaveScreenshot has a
 * picture to write. A null `window_` marks the offscreen case throughout, and a null `sound_`
 * means there is no player to update. The nextFrame_ deadline carries the pacing from one frame to
 * the next.
 */
#include "host/window/WindowHost.h"

#include "host/headless/EscapeKey.h"
#include "host/headless/Numbers.h"
#include "host/headless/StartupError.h"
#include "platform/storage.h"
#include "platform/ui.h"

#include <SDL_image.h>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// The cast truncates to whole clock ticks: 1/60 s on a nanosecond clock is 16666666.
constexpr auto kFrame = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
    std::chrono::duration<double>(kFrameSeconds));
// Further behind than this, pacing starts afresh instead of rushing frames to catch up.
constexpr auto kMaxLag = std::chrono::milliseconds(250);

// Takes the reason from SDL's last error, so call it straight after the failing SDL call, or after
// setting an error by hand.
[[noreturn]] void CannotOpen(const std::string& what) {
    throw StartupError("tarrowden-window: cannot open " + what + ": " + SDL_GetError() +
                       " (without a display, use --offscreen, or the headless tarrowden)");
}

// Compares the name of the driver SDL chose; a null name is treated as an empty one.
bool ShowsOnADisplay(const char* driver) {
    const std::string name = driver != nullptr ? driver : "";
    return name != "offscreen" && name != "dummy" && name != "evdev";
}

// The episode's assets; without a readable manifest the game still plays, drawn in boxes.
AssetManifest LoadAssets(std::ostream& err) {
    try {
        return AssetManifest::Load(AssetManifest::DefaultFile());
    } catch (const std::exception& error) {
        err << "tarrowden-window: no pictures: " << error.what() << '\n';
        return {};
    }
}

// The format has 32 bits per pixel but no alpha. The result is null on failure, which the callers
// check.
SDL_Surface* NewPicture(int width, int height) {
    return SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
}

} // namespace

WindowHost::WindowHost(const WindowOptions& options, std::ostream& err)
    : offscreen_(options.offscreen), keepPicture_(options.screenshot.has_value()) {
    const AssetManifest assets = LoadAssets(err);
    const int width = options.game.screenWidth;
    const int height = options.game.screenHeight;
    if (offscreen_) {
        picture_ = NewPicture(width, height);
        // The software renderer draws straight into `picture_`, so the offscreen picture never has
        // to be read back.
        renderer_ = picture_ != nullptr ? SDL_CreateSoftwareRenderer(picture_) : nullptr;
        if (renderer_ == nullptr) {
            CannotOpen("an offscreen picture");
        }
    } else {
        // Touches arrive as touch events; SDL's mouse copies of them would press twice.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            CannotOpen("a window");
        }
        // Without a display SDL falls back to drivers that show nothing.
        if (!ShowsOnADisplay(SDL_GetCurrentVideoDriver())) {
            // Puts the reason where CannotOpen looks for it, since SDL itself saw no failure here.
            SDL_SetError("no display (SDL's video driver is \"%s\")", SDL_GetCurrentVideoDriver());
            CannotOpen("a window");
        }
        window_ = SDL_CreateWindow("Tarrowden", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        renderer_ = window_ != nullptr ? SDL_CreateRenderer(window_, -1, 0) : nullptr;
        if (renderer_ == nullptr) {
            CannotOpen("a window");
        }
        if (options.fullscreen) {
            // `fullscreen_` is still false, so this switches it on and remembers the size from the
            // options as the one to return to.
            ToggleFullscreen();
        }
        sound_ = std::make_unique<SoundPlayer>(options.mute, assets);
        // Missing sound is only reported; the game goes on without it.
        if (!sound_->opened() && !options.mute) {
            err << "tarrowden-window: no sound: " << sound_->why() << '\n';
        }
    }
    painter_ = std::make_unique<SdlPainter>(renderer_);
    drawer_ = std::make_unique<SceneDrawer>(*painter_, assets);
    drawer_->SetDebugLabels(options.debugLabels);
    nextFrame_ = std::chrono::steady_clock::now();
}

// Tears down users before what they use: the drawer holds the painter, the painter the renderer,
// and the renderer draws into the picture or the window.
WindowHost::~WindowHost() {
    sound_.reset();
    drawer_.reset();
    painter_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(picture_);
    // SDL's video stays up until the process ends: quitting it unloads the X11 libraries, and
    // their memory, still reachable from their globals, would then read as leaked.
    SDL_DestroyWindow(window_);
}

// The size in pixels, which on a high-density display can exceed the window's own: a 1280x720
// window at scale 2 gives 2560x1440.
SDL_Point WindowHost::OutputSize() const {
    SDL_Point size{0, 0};
    SDL_GetRendererOutputSize(renderer_, &size.x, &size.y);
    return size;
}

void WindowHost::Started(platform::Engine& engine) {
    const SDL_Point size = OutputSize();
    engine.input().SetScreenSize(size.x, size.y);
    if (sound_) {
        sound_->Attach(engine.audio());
    }
    // Starts the clock again, so time spent between construction and the first frame does not
    // count as lag.
    nextFrame_ = std::chrono::steady_clock::now();
}

// Drains the event queue before the frame and returns false once the window is asked to close.
// Offscreen there are no events to read.
bool WindowHost::BeforeFrame(platform::Engine& engine, bool scripted) {
    if (window_ == nullptr) {
        return true;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
            return false;
        }
        // The game lays out for the size it draws at, so taps land where things show.
        FollowWindowSize(engine);
        if (event.type == SDL_KEYDOWN) {
            OnKey(event.key, engine, scripted);
        } else if (!scripted) {
            // Event positions are in window units while the game works in output pixels, so the
            // pointer gets both sizes to convert with.
            SDL_Point windowSize{0, 0};
            SDL_GetWindowSize(window_, &windowSize.x, &windowSize.y);
            pointer_.Take(event, windowSize, OutputSize());
        }
    }
    // Needed once more after the loop, for a size change with no event after it or no event at
    // all.
    FollowWindowSize(engine);
    if (scripted) {
        // While a script plays, live pointer input is neither taken nor fed, so it cannot disturb
        // the scripted touches.
        pointer_.Clear();
    } else {
        pointer_.Feed(engine.input());
    }
    return true;
}

void WindowHost::FollowWindowSize(platform::Engine& engine) const {
    const SDL_Point size = OutputSize();
    platform::Input& input = engine.input();
    if (size.x != input.screenWidth() || size.y != input.screenHeight()) {
        input.SetScreenSize(size.x, size.y);
    }
}

// Escape acts as a tap in the game, so it is ignored while a script plays; the label and
// full-screen keys work at any time.
void WindowHost::OnKey(const SDL_KeyboardEvent& key, platform::Engine& engine, bool scripted) {
    const SDL_Keycode code = key.keysym.sym;
    if (code == SDLK_ESCAPE && !scripted) {
        ToggleInGameMenu(engine);
    } else if (code == SDLK_F1) {
        drawer_->SetDebugLabels(!drawer_->debugLabels());
    } else if (code == SDLK_F11 || (code == SDLK_RETURN && (key.keysym.mod & KMOD_ALT) != 0)) {
        ToggleFullscreen();
    }
}

void WindowHost::ToggleInGameMenu(platform::Engine& engine) {
    if (const auto point = EscapeTapPoint(engine)) {
        // Goes through the same pointer feed as live presses. Without a point to tap, Escape does
        // nothing.
        pointer_.Tap(*point);
    }
}

// Fills the display with a borderless window rather than asking for full screen: without a
// window manager nobody grants that request, and SDL would report the display's size for a
// window that kept its own.
void WindowHost::ToggleFullscreen() {
    if (fullscreen_) {
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
        fullscreen_ = false;
        return;
    }
    SDL_Rect display{};
    // If the display's bounds cannot be read, the window and the flag both stay as they were.
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &display) != 0) {
        return;
    }
    // Saved before the changes below, which would overwrite the place and size to return to.
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, display.x, display.y);
    SDL_SetWindowSize(window_, display.w, display.h);
    fullscreen_ = true;
}

void WindowHost::AfterFrame(platform::Engine& engine) {
    if (sound_) {
        sound_->Update(engine.time().unscaledDeltaTime());
    }
    // Offscreen frames are neither drawn nor paced; Finished draws the only one.
    if (window_ == nullptr) {
        return;
    }
    drawer_->Draw(engine);
    SDL_RenderPresent(renderer_);
    Pace();
}

void WindowHost::Finished(platform::Engine& engine) {
    // Also needed with a window: the back buffer's content is undefined after SDL_RenderPresent,
    // so the frame is drawn again before it is read.
    drawer_->Draw(engine);
    if (window_ == nullptr || !keepPicture_) {
        return;
    }
    const SDL_Point size = OutputSize();
    // Frees the picture of an earlier call, if there is one, before replacing it.
    SDL_FreeSurface(picture_);
    picture_ = NewPicture(size.x, size.y);
    if (picture_ != nullptr) {
        SDL_RenderReadPixels(renderer_, nullptr, picture_->format->format, picture_->pixels,
                             picture_->pitch);
    }
}

// Advances the deadline by a fixed step rather than from the present, so oversleeping does not add
// up. From a deadline at 100 ms the next is 116.7: work done at 110 sleeps 6.7 ms, and work done
// at 130 does not sleep, leaving the following frame until 133.3. At 400 the lag is 283 ms, over
// the limit, and the count restarts from there.
void WindowHost::Pace() {
    nextFrame_ += kFrame;
    const auto now = std::chrono::steady_clock::now();
    if (now - nextFrame_ > kMaxLag) {
        nextFrame_ = now;
        return;
    }
    std::this_thread::sleep_until(nextFrame_);
}

void WindowHost::SaveScreenshot(const std::filesystem::path& file) const {
    // Holds before the run has finished in a window, or when no screenshot was asked for.
    if (picture_ == nullptr) {
        throw std::runtime_error("no picture was drawn");
    }
    // Opened through the storage layer so a FIFO or a device is refused instead of waited on.
    platform::FileDescriptor fd = platform::OpenFileForWriting(file);
    std::FILE* stream = ::fdopen(fd.get(), "wb");
    if (stream == nullptr) {
        throw std::runtime_error("cannot write \"" + file.string() + "\"");
    }
    // From here on the stream owns the descriptor; keeping it in `fd` as well would close it
    // twice.
    fd.release(); // the stream closes it
    // SDL_FALSE leaves the stream open when the PNG writer frees its wrapper, so that fclose below
    // can be checked separately.
    SDL_RWops* png = SDL_RWFromFP(stream, SDL_FALSE);
    const bool drawn = png != nullptr && IMG_SavePNG_RW(picture_, png, 1) == 0;
    // Copied at once, before a later call can replace SDL's error text.
    const std::string why = drawn ? "" : SDL_GetError();
    // Buffered bytes may only reach the disk here, so a full disk can show up as late as this. If
    // drawing the PNG had already failed, that error is reported instead.
    if (std::fclose(stream) != 0 && drawn) {
        throw std::runtime_error("cannot write \"" + file.string() + "\": the file is incomplete");
    }
    if (!drawn) {
        throw std::runtime_error("cannot write \"" + file.string() + "\": " + why);
    }
}
