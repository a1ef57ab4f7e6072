#include "ChildProcess.h"
#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <poll.h>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

using std::chrono::milliseconds;

// An X server in memory, on a display number it picks itself (so parallel runs never meet).
class VirtualDisplay {
public:
    VirtualDisplay() {
        int fds[2];
        if (pipe(fds) != 0) {
            return;
        }
        server_ = std::make_unique<ChildProcess>(
            std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                                     "1280x800x24", "-nolisten", "tcp"},
            std::vector<std::string>{});
        close(fds[1]);
        if (server_->started()) {
            number_ = ReadNumber(fds[0]);
        }
        close(fds[0]);
    }
    // ":N", or empty when no server runs.
    std::string name() const { return number_.empty() ? "" : ":" + number_; }

private:
    // Xvfb writes its display number once it accepts clients; ten seconds at most.
    static std::string ReadNumber(int fd) {
        std::string number;
        pollfd wait{fd, POLLIN, 0};
        char c = 0;
        while (poll(&wait, 1, 10'000) > 0 && read(fd, &c, 1) == 1 && c != '\n') {
            number += c;
        }
        return number;
    }

    std::unique_ptr<ChildProcess> server_;
    std::string number_;
};

std::string Contents(const std::filesystem::path& path) {
    std::ostringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

std::optional<int> Play(const char* program, const TempDir& dir, const std::string& name,
                        const std::vector<std::string>& env) {
    ChildProcess run({program, "--data-dir", (dir.path / name).string(), "--script",
                      (dir.path / "walk.txt").string(), "--seconds", "8", "--screen", "960x540",
                      "--trace-file", (dir.path / (name + ".trace")).string()},
                     env);
    return run.Wait(milliseconds(45'000));
}

} // namespace

TEST(WindowSmoke, TheRealWindowPlaysAScriptWithTheHeadlessHostsTrace) {
    const VirtualDisplay display;
    if (display.name().empty()) {
        GTEST_SKIP() << "no virtual display: Xvfb is not installed (Debian: apt-get install xvfb)";
    }
    TempDir dir;
    // The menu's new-game item, tapped where it shows, starts the intro.
    std::ofstream(dir.path / "walk.txt") << "wait 6\n"
                                            "tap-object NewGame_EN\n"
                                            "swipe 100 100 400 300 0.2\n"
                                            "wait 1.5\n"
                                            "expect-scene E1_Intro\n";
    ASSERT_EQ(Play(TARROWDEN_HEADLESS_BINARY, dir, "headless", {}), 0);
    ASSERT_EQ(
        Play(TARROWDEN_WINDOW_BINARY, dir, "window",
             // SDL's own renderer and a silent audio driver: a virtual display has neither
             // a GPU nor a sound card.
             {"DISPLAY=" + display.name(), "SDL_RENDER_DRIVER=software", "SDL_AUDIODRIVER=dummy",
              std::string("LSAN_OPTIONS=suppressions=") + TARROWDEN_LSAN_SUPPRESSIONS}),
        0);
    const std::string trace = Contents(dir.path / "window.trace");
    EXPECT_NE(trace.find("expect ok scene E1_Intro"), std::string::npos) << trace;
    EXPECT_EQ(trace, Contents(dir.path / "headless.trace"));
}
