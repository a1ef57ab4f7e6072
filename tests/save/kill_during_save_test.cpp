/*
 * Forks a process that keeps overwriting one save file with two reference records in turn, kills
 * it after a random delay, and checks that the file still holds one of the two in full. Each trial
 * waits for the dead child before reading, so nothing writes during the check. One last save then
 * has to leave a single file in the folder.
 */
#include "SaveBytes.h"
#include "platform/storage.h"
#include "support/SaveFixtures.h"
#include "support/TempDir.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr int kTrials = 40;
const std::string kSavePath = "/storage/emulated/0/SaveGame/save.sg";

// Starts a process that saves the two streams in turn until it is killed.
pid_t StartSavingInALoop(const platform::Storage& storage, const save_bytes::Bytes& first,
                         const save_bytes::Bytes& second) {
    // The child must not return into the test runner. It leaves through _exit, which skips
    // destructors and exit handlers, so the parent's temporary folder is not removed by the child.
    const pid_t child = ::fork();
    if (child == 0) {
        try {
            for (unsigned i = 0;; ++i) {
                storage.WriteAtomically(kSavePath, i % 2 == 0 ? first : second);
            }
        } catch (...) {
        }
        ::_exit(1);
    }
    return child;
}

} // namespace

TEST(KillDuringSave, AfterEveryKillTheSaveIsACompleteRecordThatLoads) {
    const TempDir dir;
    const platform::Storage storage(dir.path);
    storage.CreateDirectory("/storage/emulated/0/SaveGame");
    const std::string names[] = {"b_mid_game_room3", "d_finished_game"};
    const save_bytes::Bytes first = save_fixtures::Stream(names[0]);
    const save_bytes::Bytes second = save_fixtures::Stream(names[1]);
    // Gives the path a valid record even if the first child dies before finishing a save.
    storage.WriteAtomically(kSavePath, first);
    // The fixed seed repeats the same delays, 0 to 5000 microseconds, though scheduling still
    // varies between runs.
    std::mt19937 random(2026);
    std::uniform_int_distribution<int> microseconds(0, 5000);

    for (int trial = 0; trial < kTrials; ++trial) {
        const pid_t saver = StartSavingInALoop(storage, first, second);
        // Has to precede the kill: a failed fork gives -1, and kill with -1 signals every process
        // it may.
        ASSERT_GT(saver, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(microseconds(random)));
        ::kill(saver, SIGKILL);
        int status = 0;
        ::waitpid(saver, &status, 0);
        // A child that met an exception exits with status 1 instead of dying by signal, so a
        // failing save shows up here.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saver stopped by itself in trial " << trial;

        const std::string json = save_bytes::Json(storage.ReadAll(kSavePath));
        EXPECT_TRUE(json == save_fixtures::Sidecar(names[0]) ||
                    json == save_fixtures::Sidecar(names[1]))
            << "trial " << trial;
    }

    // The next save removes whatever temporary files the killed savers left.
    storage.WriteAtomically(kSavePath, first);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path / "SaveGame"), {}), 1);
}
