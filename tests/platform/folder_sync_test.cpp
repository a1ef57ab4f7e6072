/*
 * Checks what happens when a file is written and renamed but the sync of its folder fails. A
 * replacement for fsync fails for folders while a flag is set, and a guard object sets the flag
 * for the length of the test. The plain write returns the error, while storage and preferences log
 * it once each and carry on.
 */
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/storage.h"
#include "support/TempDir.h"

#include <atomic>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

// The platform tests link with fsync wrapped (-Wl,--wrap=fsync), so a test can make the sync of a
// folder fail the way it does on file systems that cannot sync one.
namespace {
std::atomic<bool> failFolderSyncs{false};
}

extern "C" int __real_fsync(int fd);
// The linker sends calls to fsync here and binds __real_fsync to the original. Only descriptors of
// folders fail, so syncing file contents still works.
extern "C" int __wrap_fsync(int fd) {
    struct stat status {};
    if (failFolderSyncs && ::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
        errno = EIO;
        return -1;
    }
    return __real_fsync(fd);
}

namespace {

class FailingFolderSyncs {
public:
    FailingFolderSyncs() { failFolderSyncs = true; }
    // A copy would clear the flag on its own destruction, while the first guard is still in use.
    FailingFolderSyncs(const FailingFolderSyncs&) = delete;
    FailingFolderSyncs& operator=(const FailingFolderSyncs&) = delete;
    ~FailingFolderSyncs() { failFolderSyncs = false; }
};

std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

} // namespace

TEST(FolderSync, AFailedSyncAfterTheRenameIsLoggedOnceAndTheFileIsInPlace) {
    TempDir dir;
    std::vector<std::string> lines;
    platform::Log log;
    log.SetSink([&lines](std::string_view line) { lines.emplace_back(line); });
    const FailingFolderSyncs failing;

    EXPECT_EQ(platform::WriteFileAtomically(dir.path / "host", Bytes("1")),
              std::error_code(EIO, std::generic_category()));

    const platform::Storage storage(dir.path, &log);
    for (int save = 0; save < 3; ++save) {
        storage.WriteAtomically("/storage/emulated/0/save", Bytes("2"));
    }
    platform::PreferenceStore prefs(dir.path / "prefs.json", &log);
    for (int value = 0; value < 3; ++value) {
        // A different value in each pass gives Save something new to write.
        prefs.SetInt("n", value);
        prefs.Save();
    }
    EXPECT_FALSE(prefs.dirty());
    // Six saves with a failing sync leave two lines, one from storage and one from the
    // preferences. Asserted, because the lines are indexed next.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("storage: cannot sync the folder of"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("prefs: cannot sync the folder of"), std::string::npos) << lines[1];
    EXPECT_EQ(platform::ReadWholeFile(dir.path / "save"), Bytes("2"));
}
