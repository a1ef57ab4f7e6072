/*
 * Runs the offscreen window host for a tenth of a second, saves its picture to a regular file and
 * looks for the PNG signature, then asks for a save into a FIFO and expects a prompt refusal.
 */
#include "host/headless/HeadlessHost.h"
#include "host/headless/Script.h"
#include "host/window/WindowHost.h"
#include "platform/storage.h"
#include "support/Bounds.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

TEST(Screenshot, IsWrittenToARegularFileAndRefusedForAFifoWithoutBlocking) {
    const TempDir dir;
    WindowOptions options;
    options.offscreen = true;
    options.screenshot = dir.path / "shot.png";
    options.game.dataDir = dir.path / "data";
    options.game.seconds = 0.1;
    options.game.screenWidth = 64;
    options.game.screenHeight = 36;
    std::ostringstream out;
    std::ostringstream err;
    const auto window = std::make_shared<WindowHost>(options, err);
    HeadlessHost host(options.game, out, err, *window);
    ASSERT_EQ(host.Run(Script()), 0) << err.str();

    window->SaveScreenshot(dir.path / "shot.png");
    const std::vector<std::uint8_t> png = platform::ReadWholeFile(dir.path / "shot.png");
    // Stops the test here on a short file, since the next line reads eight bytes.
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(std::string(png.begin(), png.begin() + 8), "\x89PNG\r\n\x1a\n");

    // Opening a FIFO to write normally waits for a reader, and here there is none.
    const fs::path fifo = dir.path / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    // The lambda shares ownership of the window and copies the path, so both survive a save that
    // outlasts the wait.
    const auto outcome =
        OutcomeWithin(std::chrono::seconds(10), [window, fifo] { window->SaveScreenshot(fifo); });
    ASSERT_TRUE(outcome.has_value()) << "the screenshot blocked";
    EXPECT_NE(outcome->find("not a regular file"), std::string::npos) << *outcome;
}
