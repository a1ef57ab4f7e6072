/*
 * Feeds hand-made SDL mouse and touch events to a PointerFeed and checks what the engine's input
 * reports frame by frame. Take queues events, converting their positions to output pixels counted
 * from the bottom; Frames then drains the queue through a platform::Input and writes each frame as
 * text. The expected lists thus fix both the positions and how events are spread over frames.
 */
#include "host/window/PointerFeed.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The output has twice the window's pixels each way, so a mouse at (100, 60) becomes x = 200 and y
// = 720 - 120 = 600.
constexpr SDL_Point kWindow{640, 360};
constexpr SDL_Point kOutput{1280, 720};

SDL_Event Button(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.which = which;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event Motion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// SDL gives finger positions as fractions of the window from its top left: (0.5, 0.25) becomes x =
// 640 and y = 720 - 180 = 540.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// Runs frames until the feed is empty; each frame as the engine reads it: "down X Y",
// "held X Y", "up X Y".
std::vector<std::string> Frames(PointerFeed& feed) {
    platform::Input input;
    std::vector<std::string> frames;
    while (feed.pending()) {
        // Feed comes before BeginFrame so that the frame being read already contains the events
        // just handed over.
        feed.Feed(input);
        input.BeginFrame();
        // A frame with both a press and a release would read as "down" alone, so a release merged
        // into its press would be missing from the list.
        const char* what = input.GetButtonDown() ? "down" : input.GetButtonUp() ? "up" : "held";
        frames.push_back(std::string(what) + " " + std::to_string(int(input.position().x)) + " " +
                         std::to_string(int(input.position().y)));
    }
    return frames;
}

} // namespace

TEST(PointerFeed, AClickQuickerThanAFrameIsStillAPressAndARelease) {
    PointerFeed feed;
    feed.Take(Button(SDL_MOUSEBUTTONDOWN, 100, 60), kWindow, kOutput);
    feed.Take(Button(SDL_MOUSEBUTTONUP, 100, 60), kWindow, kOutput);
    // Window coordinates count from the top in half the output's pixels.
    EXPECT_EQ(Frames(feed), (std::vector<std::string>{"down 200 600", "up 200 600"}));
}

TEST(PointerFeed, ADoubleClickIsTwoPresses) {
    PointerFeed feed;
    for (int i = 0; i < 2; ++i) {
        feed.Take(Button(SDL_MOUSEBUTTONDOWN, 10, 10), kWindow, kOutput);
        feed.Take(Button(SDL_MOUSEBUTTONUP, 10, 10), kWindow, kOutput);
    }
    // Four frames: the second press may not be merged with the release before it.
    EXPECT_EQ(Frames(feed),
              (std::vector<std::string>{"down 20 700", "up 20 700", "down 20 700", "up 20 700"}));
}

TEST(PointerFeed, MovesBetweenFramesCollapseAndMovesWithoutAPressAreIgnored) {
    PointerFeed feed;
    // No button is down yet, so this move must leave no frame behind.
    feed.Take(Motion(300, 300), kWindow, kOutput);
    feed.Take(Button(SDL_MOUSEBUTTONDOWN, 0, 0), kWindow, kOutput);
    feed.Take(Motion(10, 0), kWindow, kOutput);
    // Both moves wait for the same frame and the later one wins: x = 20 gives "held 40", and x =
    // 10 never shows. The release brings its own position, 30, which gives 60.
    feed.Take(Motion(20, 0), kWindow, kOutput);
    feed.Take(Button(SDL_MOUSEBUTTONUP, 30, 0), kWindow, kOutput);
    EXPECT_EQ(Frames(feed), (std::vector<std::string>{"down 0 720", "held 40 720", "up 60 720"}));
}

TEST(PointerFeed, TheFirstFingerIsThePointerAndSdlsMouseCopiesOfTouchesAreIgnored) {
    PointerFeed feed;
    feed.Take(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), kWindow, kOutput);
    // Finger 7 is still down, so nothing finger 8 does may count, not even its lifting, which
    // would otherwise end the press early.
    feed.Take(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f), kWindow, kOutput);
    // SDL_TOUCH_MOUSEID marks a mouse event that SDL made from a touch; counting it would press
    // twice for one touch.
    feed.Take(Button(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID), kWindow, kOutput);
    feed.Take(Finger(SDL_FINGERMOTION, 8, 0.1f, 0.1f), kWindow, kOutput);
    feed.Take(Finger(SDL_FINGERUP, 8, 0.1f, 0.1f), kWindow, kOutput);
    feed.Take(Finger(SDL_FINGERUP, 7, 0.25f, 0.5f), kWindow, kOutput);
    EXPECT_EQ(Frames(feed), (std::vector<std::string>{"down 640 540", "up 320 360"}));
}

TEST(PointerFeed, ClearingForgetsAPressSoTheNextOneCounts) {
    PointerFeed feed;
    feed.Take(Button(SDL_MOUSEBUTTONDOWN, 0, 0), kWindow, kOutput);
    // Drops the waiting press as well as the memory of it: no "down 0 720" comes first, and the
    // next press is accepted without a release in between.
    feed.Clear();
    feed.Take(Button(SDL_MOUSEBUTTONDOWN, 50, 0), kWindow, kOutput);
    EXPECT_EQ(Frames(feed), (std::vector<std::string>{"down 100 720"}));
}
