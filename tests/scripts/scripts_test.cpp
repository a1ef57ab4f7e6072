/*
 * Runs the project's shell scripts as a user would and checks their exit code and printed text.
 * The setup tests put a directory of stub tools first on PATH, so the script meets a made-up
 * machine and installs or builds nothing real. The walkthrough test uses the real build directory
 * instead.
 */
#include "support/TempDir.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>

namespace {

const std::filesystem::path kSource = TARROWDEN_SOURCE_DIR;

struct Ran {
    // Stays -1, which no exit code can be, when the shell could not be started or was ended by a
    // signal.
    int code = -1;
    std::string out;
};

// Runs a shell command line (stderr joined to stdout); the exit code and everything printed.
Ran Shell(const std::string& command) {
    Ran ran;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) {
        return ran;
    }
    std::array<char, 4096> buffer{};
    // fread returns 0 at the end of the output, which ends the loop. Reading everything before
    // pclose lets the command finish writing.
    while (const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) {
        ran.out.append(buffer.data(), n);
    }
    const int status = ::pclose(pipe);
    ran.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return ran;
}

int LineCount(const std::string& text) {
    // Counts line ends, so text after the last newline adds nothing: "a\nb" gives 1.
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

void WriteTool(const std::filesystem::path& dir, const std::string& name, const std::string& body) {
    const std::filesystem::path path = dir / name;
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before it is made executable and run.
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    ::chmod(path.c_str(), 0755);
}

// A machine where no package is installed, the user is root, and apt-get and cmake print a
// page of progress; apt-get fails when APT_FAILS is set.
struct FreshMachine {
    TempDir bin;
    FreshMachine() {
        WriteTool(bin.path, "dpkg-query", "exit 1");
        WriteTool(bin.path, "id", "echo 0");
        // Prints 200 lines, numbered 0 to 199, each starting with the path of the stub that ran.
        const std::string noise = "i=0; while [ $i -lt 200 ]; do echo \"$0 progress $i\"; "
                                  "i=$((i+1)); done";
        // A script exits with the status of its last command: the test gives 0 while APT_FAILS is
        // empty or unset, and 1 otherwise.
        WriteTool(bin.path, "apt-get", noise + "\n[ -z \"$APT_FAILS\" ]");
        WriteTool(bin.path, "cmake", noise);
    }
    Ran Setup(const std::string& environment = "") const {
        // Assignments in front of bash reach the script and the tools it starts. The old PATH
        // stays behind the stubs, so ordinary commands are still found.
        return Shell("cd " + kSource.string() + " && " + environment +
                     " PATH=" + bin.path.string() + ":$PATH bash scripts/setup default");
    }
};

} // namespace

TEST(SetupScript, OnAFreshMachineSaysOneLinePerStepAndHidesThePackageManagersProgress) {
    const FreshMachine machine;
    const Ran ran = machine.Setup();
    EXPECT_EQ(ran.code, 0) << ran.out;
    EXPECT_EQ(LineCount(ran.out), 4) << ran.out;
    EXPECT_EQ(ran.out.find("progress"), std::string::npos) << ran.out;
    EXPECT_NE(ran.out.find("Installing cmake g++"), std::string::npos) << ran.out;
}

TEST(SetupScript, AFailingPackageManagerShowsWhatItPrintedAndStops) {
    const FreshMachine machine;
    const Ran ran = machine.Setup("APT_FAILS=1");
    EXPECT_EQ(ran.code, 1);
    // The last progress line shows that the output was kept to its end, not just its beginning.
    EXPECT_NE(ran.out.find("apt-get progress 199"), std::string::npos) << ran.out;
    EXPECT_NE(ran.out.find("setup: failed: Updating the package lists"), std::string::npos)
        << ran.out;
    // Without this step's name in the output, the script stopped before it got to building.
    EXPECT_EQ(ran.out.find("Building"), std::string::npos) << ran.out;
}

TEST(WalkthroughScript, ShowsTheSaveTheWalkthroughLeft) {
    const Ran ran = Shell("cd " + kSource.string() + " && TARROWDEN_BUILD=" + TARROWDEN_BUILD_DIR +
                          " bash scripts/walkthrough resume.en");
    EXPECT_EQ(ran.code, 0) << ran.out;
    EXPECT_NE(ran.out.find("\"InventoryItemSerials\": ["), std::string::npos) << ran.out;
    EXPECT_NE(ran.out.find("\"IsGameFinished\": true"), std::string::npos) << ran.out;
}
