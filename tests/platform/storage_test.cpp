/*
 * Checks Storage, which maps game paths under /storage/emulated/0 onto a host data directory,
 * against the real file system. Most tests build a Sandbox, whose data directory sits beside an
 * outside folder, act through game paths and then look at the host side directly, so a write that
 * escapes shows up in the outside listing. Others cover the free functions that work on host
 * paths, links and renames that change under an open store, leftovers of other writers, and the
 * choice of the default directory. Calls that might block run through OutcomeWithin with a five
 * second limit.
 */
#include "platform/storage.h"
#include "support/Bounds.h"
#include "support/TempDir.h"
#include "support/TraceEvents.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using platform::Storage;
using platform::StorageError;

namespace {

// A fresh temporary folder holding the data directory and a sibling outside it.
class Sandbox {
public:
    // The member dir_ is initialised before this body runs, so both folders can be made below it,
    // and they exist before a test opens a Storage on the root.
    Sandbox() {
        fs::create_directories(root());
        fs::create_directories(outside());
    }

    fs::path base() const { return dir_.path; }
    fs::path root() const { return dir_.path / "data"; }
    fs::path outside() const { return dir_.path / "outside"; }

private:
    TempDir dir_{"storage-test"};
};

std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

void WriteText(const fs::path& path, std::string_view text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Lists one level only, by name. The names are sorted because directory_iterator promises no order
// and the tests compare whole lists.
std::vector<std::string> Listing(const fs::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The id of a process that has ended and been reaped.
pid_t DeadProcessId() {
    // The child leaves through _exit, which skips the exit handlers and stream buffers copied from
    // the test runner. It has to be waited for, because an ended but unreaped child still counts
    // as an existing process.
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
    return child;
}

// Sets or unsets environment variables for one test and restores them afterwards.
class EnvironmentGuard {
public:
    // Only records the present values. An unset variable is kept as nullopt, apart from one set to
    // "", so that the destructor can bring back either state. The value is copied at once because
    // a later setenv may invalidate the pointer from getenv.
    explicit EnvironmentGuard(std::vector<std::string> names) {
        for (auto& name : names) {
            const char* value = std::getenv(name.c_str());
            saved_.push_back(
                {std::move(name), value ? std::optional<std::string>(value) : std::nullopt});
        }
    }
    // A copy would restore the variables a second time, at a moment nobody chose.
    EnvironmentGuard(const EnvironmentGuard&) = delete;
    EnvironmentGuard& operator=(const EnvironmentGuard&) = delete;
    ~EnvironmentGuard() {
        for (const auto& [name, value] : saved_) {
            Set(name, value ? value->c_str() : nullptr);
        }
    }

    // A null value unsets the variable, while "" sets it to empty; the default directory test
    // needs both. The last argument of setenv allows an existing value to be replaced.
    static void Set(const std::string& name, const char* value) {
        if (value == nullptr) {
            ::unsetenv(name.c_str());
        } else {
            ::setenv(name.c_str(), value, 1);
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

} // namespace

TEST(Storage, MapsGamePathsUnderThePrefixOntoTheDataDirectory) {
    const Sandbox sandbox;
    const Storage storage(sandbox.root());
    // Empty and "." segments drop out and ".." takes back the segment before it, so "a/../b"
    // becomes "b". Dots count only as a whole segment: "..a" and "b.." remain ordinary names.
    const struct {
        const char* gamePath;
        const char* below;
    } cases[] = {
        {"/storage/emulated/0", ""},
        {"/storage/emulated/0/", ""},
        {"/storage/emulated/0/Kelvanorrish/Tarrowden/E1/SaveGame",
         "Kelvanorrish/Tarrowden/E1/SaveGame"},
        {"/storage/emulated/0//a/./b/", "a/b"},
        {"/storage/emulated/0/a/../b", "b"},
        {"/storage/emulated/0/a/..", ""},
        {"/storage/emulated/0/..a/b..", "..a/b.."},
    };
    for (const auto& c : cases) {
        // The root is compared without joining, since appending "" would add a trailing slash and
        // fs::path treats "data/" and "data" as different.
        const fs::path expected = *c.below ? sandbox.root() / c.below : sandbox.root();
        EXPECT_EQ(storage.Resolve(c.gamePath), std::optional(expected)) << c.gamePath;
    }
}

TEST(Storage, RefusesPathsThatLeaveTheRoot) {
    const Sandbox sandbox;
    const Storage storage(sandbox.root());
    using namespace std::string_literals;
    // The prefix must match by whole segments, so "0x" and "00" fail although they begin with "0".
    // Climbing above the root is refused even if the path would come back, as "0/../data/a" does
    // on the host. The last entry needs the s suffix, because a plain literal would be cut at its
    // zero byte and read as an acceptable path.
    const std::string cases[] = {
        "",
        "storage/emulated/0/a",
        "/storage/emulated/0x",
        "/storage/emulated/00/a",
        "/storage/emulated",
        "/storage/emulated/1/a",
        "/sdcard/a",
        "//storage/emulated/0/a",
        "/storage/emulated/0/..",
        "/storage/emulated/0/../outside/a",
        "/storage/emulated/0/a/../../outside",
        "/storage/emulated/0/../data/a",
        "/storage/emulated/0/a\0b"s,
    };
    const auto bytes = Bytes("x");
    for (const std::string& path : cases) {
        SCOPED_TRACE(path);
        // Lookups answer a refused path with nullopt or false, while operations that read or
        // change files throw.
        EXPECT_EQ(storage.Resolve(path), std::nullopt);
        EXPECT_FALSE(storage.FileExists(path));
        EXPECT_FALSE(storage.DirectoryExists(path));
        EXPECT_THROW(storage.CreateDirectory(path), StorageError);
        EXPECT_THROW(storage.DeleteFile(path), StorageError);
        EXPECT_THROW(storage.DeleteDirectory(path), StorageError);
        EXPECT_THROW(storage.ReadAll(path), StorageError);
        EXPECT_THROW(storage.WriteInPlace(path, bytes), StorageError);
        EXPECT_THROW(storage.WriteAtomically(path, bytes), StorageError);
    }
    // Catches an operation that threw only after it had already created something outside.
    EXPECT_TRUE(Listing(sandbox.outside()).empty());
}

TEST(Storage, RefusesSymlinksThatLeadOutsideTheRoot) {
    const Sandbox sandbox;
    const fs::path root = sandbox.root();
    fs::create_directories(root / "sub");
    fs::create_directory_symlink(sandbox.outside(), root / "out");
    // A relative target is resolved from the folder holding the link, so this one leads from the
    // data directory to its sibling.
    fs::create_directory_symlink("../outside", root / "relative-out");
    // The target does not exist, so a check that only looks at existing targets would miss that
    // creating a file through this link lands outside.
    fs::create_symlink(sandbox.outside() / "missing", root / "dangling");
    fs::create_directory_symlink(root / "sub", root / "in");
    fs::create_directory_symlink("sub", root / "relative-in");
    // Links to itself, so following it never arrives at an entry.
    fs::create_symlink("loop", root / "loop");
    const Storage storage(root);
    // Links are judged by where they lead and are not refused as such. In the last case "in" leads
    // to a folder directly below the root, so the ".." gives the root whether it is applied to the
    // text or to the link's target.
    const struct {
        const char* gamePath;
        bool accepted;
    } cases[] = {
        {"/storage/emulated/0/out", false},
        {"/storage/emulated/0/out/save", false},
        {"/storage/emulated/0/relative-out/save", false},
        {"/storage/emulated/0/dangling", false},
        {"/storage/emulated/0/loop", false},
        {"/storage/emulated/0/in/save", true},
        {"/storage/emulated/0/relative-in/save", true},
        {"/storage/emulated/0/in/../relative-in", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(storage.Resolve(c.gamePath).has_value(), c.accepted) << c.gamePath;
    }
    // A plain creating open would follow the link and make "missing" in the outside folder, which
    // the listing below would show.
    EXPECT_THROW(storage.WriteInPlace("/storage/emulated/0/dangling", Bytes("x")), StorageError);
    EXPECT_TRUE(Listing(sandbox.outside()).empty());
}

TEST(Storage, ServesADataDirectoryReachedThroughASymlink) {
    const Sandbox sandbox;
    // This link stands on the way to the root and not below it, so it is followed. The trailing
    // slash given to the constructor is gone from dataDir().
    fs::create_directory_symlink(sandbox.root(), sandbox.base() / "link");
    const Storage storage(sandbox.base() / "link/");
    EXPECT_EQ(storage.dataDir(), sandbox.base() / "link");
    storage.WriteAtomically("/storage/emulated/0/save", Bytes("data"));
    EXPECT_EQ(ReadText(sandbox.root() / "save"), "data");
}

TEST(Storage, CreatesFindsAndDeletesFilesAndDirectories) {
    const Sandbox sandbox;
    const Storage storage(sandbox.root());
    const std::string folder = "/storage/emulated/0/Kelvanorrish/Tarrowden/E1/SaveGame";
    const std::string file = folder + "/slot0";

    storage.CreateDirectory(folder);
    // Repeating the call on an existing folder is no error. The first call also had to create the
    // missing parents.
    storage.CreateDirectory(folder);
    EXPECT_TRUE(storage.DirectoryExists(folder));
    EXPECT_FALSE(storage.FileExists(folder));
    EXPECT_FALSE(storage.FileExists(file));

    storage.WriteAtomically(file, Bytes("save"));
    EXPECT_TRUE(storage.FileExists(file));
    EXPECT_FALSE(storage.DirectoryExists(file));

    storage.DeleteFile(file);
    EXPECT_FALSE(storage.FileExists(file));
    // Deleting an absent file passes silently, so callers need not check for it first.
    storage.DeleteFile(file);

    storage.WriteAtomically(file, Bytes("save"));
    // Removes the folder with everything in it, here three nested folders and a file. As with
    // files, a second call finds nothing and does not throw.
    storage.DeleteDirectory("/storage/emulated/0/Kelvanorrish");
    EXPECT_FALSE(storage.DirectoryExists("/storage/emulated/0/Kelvanorrish"));
    storage.DeleteDirectory("/storage/emulated/0/Kelvanorrish");
    EXPECT_TRUE(storage.DirectoryExists("/storage/emulated/0"));
}

TEST(Storage, RefusesToDeleteOrCreateOverTheWrongKindOfEntry) {
    const Sandbox sandbox;
    const Storage storage(sandbox.root());
    storage.CreateDirectory("/storage/emulated/0/folder");
    storage.WriteAtomically("/storage/emulated/0/file", Bytes("x"));

    EXPECT_THROW(storage.DeleteFile("/storage/emulated/0/folder"), StorageError);
    EXPECT_THROW(storage.DeleteDirectory("/storage/emulated/0/file"), StorageError);
    // The root is a directory like the others, but deleting it is refused, because every later
    // game path depends on it.
    EXPECT_THROW(storage.DeleteDirectory("/storage/emulated/0"), StorageError);
    EXPECT_THROW(storage.CreateDirectory("/storage/emulated/0/file"), StorageError);
    // Here the file stands where a parent folder would be needed, so nothing can be created below
    // it.
    EXPECT_THROW(storage.CreateDirectory("/storage/emulated/0/file/below"), StorageError);
    EXPECT_TRUE(storage.DirectoryExists("/storage/emulated/0/folder"));
    EXPECT_TRUE(storage.FileExists("/storage/emulated/0/file"));
}

TEST(Storage, ReadAllReturnsEveryByte) {
    const Sandbox sandbox;
    const Storage storage(sandbox.root());
    std::vector<std::uint8_t> bytes(200'000);
    // The pattern i * 7 modulo 256 repeats only every 256 bytes, because 7 is odd. A block that
    // was lost, doubled or shifted by another distance would therefore change the content, which a
    // constant fill would hide.
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<std::uint8_t>(i * 7);
    }
    storage.WriteAtomically("/storage/emulated/0/big", bytes);
    // An empty file must read back as an empty vector, distinct from an absent file, which throws.
    storage.WriteAtomically("/storage/emulated/0/empty", {});
    EXPECT_EQ(storage.ReadAll("/storage/emulated/0/big"), bytes);
    EXPECT_TRUE(storage.ReadAll("/storage/emulated/0/empty").empty());
}

TEST(Storage, ReadAllThrowsForRefusedAbsentAndUnreadablePaths) {
    const Sandbox sandbox;
    // The file really exists, so reading it through ".." has to fail because of the path and not
    // because nothing is there.
    WriteText(sandbox.outside() / "secret", "secret");
    const Storage storage(sandbox.root());
    storage.CreateDirectory("/storage/emulated/0/folder");
    for (const char* path : {"/storage/emulated/0/../outside/secret", "/storage/emulated/0/absent",
                             "/storage/emulated/0/folder"}) {
        EXPECT_THROW(storage.ReadAll(path), StorageError) << path;
    }
}

TEST(Storage, WriteInPlaceKeepsTheTailOfALongerOldFile) {
    const Sandbox sandbox;
    const Storage storage(sandbox.root());
    storage.WriteInPlace("/storage/emulated/0/save", Bytes("ABCDEFGH"));
    EXPECT_EQ(ReadText(sandbox.root() / "save"), "ABCDEFGH");
    // The write starts at offset 0 and does not truncate: "xy" covers "AB" and leaves "CDEFGH" in
    // place.
    storage.WriteInPlace("/storage/emulated/0/save", Bytes("xy"));
    EXPECT_EQ(ReadText(sandbox.root() / "save"), "xyCDEFGH");
    // The file itself is created when absent, as the first write shows, but a missing parent
    // folder is not.
    EXPECT_THROW(storage.WriteInPlace("/storage/emulated/0/missing/save", Bytes("x")),
                 StorageError);
}

TEST(Storage, WriteAtomicallyReplacesTheWholeFileAndLeavesNoTemporaryFile) {
    const Sandbox sandbox;
    const Storage storage(sandbox.root());
    // Starts with longer content, so that a tail left behind would be visible after the shorter
    // write.
    storage.WriteInPlace("/storage/emulated/0/save", Bytes("ABCDEFGH"));
    storage.WriteAtomically("/storage/emulated/0/save", Bytes("xy"));
    EXPECT_EQ(ReadText(sandbox.root() / "save"), "xy");
    EXPECT_EQ(Listing(sandbox.root()), std::vector<std::string>{"save"});
}

TEST(Storage, FailedAtomicWriteLeavesNoTemporaryFile) {
    const Sandbox sandbox;
    const Storage storage(sandbox.root());
    storage.CreateDirectory("/storage/emulated/0/folder");
    // The first target is a directory and the second lacks its parent folder, so the write fails
    // for two different reasons.
    for (const char* path : {"/storage/emulated/0/folder", "/storage/emulated/0/missing/save"}) {
        EXPECT_THROW(storage.WriteAtomically(path, Bytes("x")), StorageError) << path;
    }
    // Covers both places a temporary file could be left, beside the target and inside the folder,
    // and shows that the missing parent was not created.
    EXPECT_EQ(Listing(sandbox.root()), std::vector<std::string>{"folder"});
    EXPECT_TRUE(Listing(sandbox.root() / "folder").empty());
}

TEST(Storage, DefaultDataDirFollowsTheEnvironment) {
    // Must be built before the first Set, or it would record the test's own values as the ones to
    // restore.
    const EnvironmentGuard guard({"TARROWDEN_DATA_DIR", "XDG_DATA_HOME", "HOME"});
    // The three variables are tried in order: the first is used as it stands, XDG_DATA_HOME gets
    // "/tarrowden" appended, and HOME gets "/.local/share/tarrowden". An empty value counts as
    // unset, and a relative XDG_DATA_HOME is passed over, so "relative" falls through to HOME.
    const struct {
        const char* dataDir;
        const char* xdgDataHome;
        const char* home;
        const char* expected;
    } cases[] = {
        {"/games/data", "/xdg", "/home/p", "/games/data"},
        {"", "/xdg", "/home/p", "/xdg/tarrowden"},
        {nullptr, "/xdg", "/home/p", "/xdg/tarrowden"},
        {nullptr, "", "/home/p", "/home/p/.local/share/tarrowden"},
        {nullptr, "relative", "/home/p", "/home/p/.local/share/tarrowden"},
        {nullptr, nullptr, "/home/p", "/home/p/.local/share/tarrowden"},
    };
    for (const auto& c : cases) {
        EnvironmentGuard::Set("TARROWDEN_DATA_DIR", c.dataDir);
        EnvironmentGuard::Set("XDG_DATA_HOME", c.xdgDataHome);
        EnvironmentGuard::Set("HOME", c.home);
        EXPECT_EQ(Storage::DefaultDataDir(), fs::path(c.expected)) << c.expected;
    }
    // TARROWDEN_DATA_DIR is still unset from the last row, so with these two changes no source is
    // left and the call must throw.
    EnvironmentGuard::Set("XDG_DATA_HOME", nullptr);
    EnvironmentGuard::Set("HOME", "");
    EXPECT_THROW(Storage::DefaultDataDir(), StorageError);
}

TEST(Storage, AFolderSwappedForALinkDuringWritesPutsNoFileOutsideTheRoot) {
    const Sandbox sandbox;
    const fs::path root = sandbox.root();
    fs::create_directories(root / "saves");
    fs::create_directory_symlink(sandbox.outside(), root / "decoy");
    std::atomic<bool> stop{false};
    // RENAME_EXCHANGE swaps two names in one atomic step, so "saves" always exists and is by turns
    // the real folder and the link to the outside. Storage must therefore not check the path first
    // and then use it in a separate lookup. The lambda refers to locals, so the thread has to be
    // joined before they go.
    std::thread swapper([&] {
        while (!stop) {
            ::renameat2(AT_FDCWD, (root / "saves").c_str(), AT_FDCWD, (root / "decoy").c_str(),
                        RENAME_EXCHANGE);
        }
    });
    const Storage storage(root);
    const auto bytes = Bytes("save");
    for (int i = 0; i < 2000; ++i) {
        // Three names in rotation make the writes meet both new and existing files. A refusal
        // skips the remaining calls of that round, so files left over from it are met again later.
        const std::string file = "/storage/emulated/0/saves/save" + std::to_string(i % 3);
        try {
            storage.WriteAtomically(file, bytes);
            storage.WriteInPlace(file, bytes);
            storage.CreateDirectory("/storage/emulated/0/saves/folder");
            storage.DeleteFile(file);
        } catch (const StorageError&) {
            // refused while the link stood in the folder's place
        }
    }
    stop = true;
    swapper.join();
    EXPECT_EQ(Listing(sandbox.outside()), std::vector<std::string>{});
    // The number of swaps is unknown, so the real folder may have ended up under either name.
    const fs::path saves = fs::is_symlink(root / "saves") ? root / "decoy" : root / "saves";
    for (const std::string& name : Listing(saves)) {
        EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
    }
}

TEST(Storage, AtomicWriteRemovesTemporaryFilesOfDeadWritersOnly) {
    const Sandbox sandbox;
    const fs::path root = sandbox.root();
    const std::string dead = std::to_string(DeadProcessId());
    // The parent process serves as a running writer other than this one.
    const std::string live = std::to_string(::getppid());
    // A leftover is removed only if its name is the target's name, ".tmp-", the id of a dead
    // process, "-" and a number. A further suffix, a missing or non-numeric last part, another
    // target's name or the process id 0 keeps the file.
    const struct {
        std::string name;
        bool kept;
    } cases[] = {
        {"save.tmp-" + dead + "-3", false},
        {"save.tmp-" + dead + "-40", false},
        {"save.tmp-" + live + "-1", true},
        {"save.tmp-" + std::to_string(::getpid()) + "-7", true},
        {"save.tmp-" + dead + "-5-locked", true},
        {"save.tmp-" + dead, true},
        {"save.tmp-" + dead + "-x", true},
        {"other.tmp-" + dead + "-1", true},
        {"save.tmp-0-1", true},
    };
    std::vector<std::string> expected{"save"};
    for (const auto& c : cases) {
        WriteText(root / c.name, "old");
        if (c.kept) {
            expected.push_back(c.name);
        }
    }
    // A writer in another process namespace holds its lock, whatever its process id says here.
    const fs::path locked = root / ("save.tmp-" + dead + "-6");
    WriteText(locked, "live");
    expected.push_back(locked.filename());
    const int held = ::open(locked.c_str(), O_RDONLY | O_CLOEXEC);
    // An flock lock belongs to the open file description, so it also conflicts with a second open
    // from this same process, and the test can play the other writer. The descriptor stays open
    // until after the write, since closing it drops the lock.
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    Storage(root).WriteAtomically("/storage/emulated/0/save", Bytes("new"));
    ::close(held);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Listing(root), expected);
    EXPECT_EQ(ReadText(root / "save"), "new");
}

TEST(Storage, ReadsRefuseWhatIsNotASmallRegularFileWithoutBlocking) {
    const Sandbox sandbox;
    const fs::path root = sandbox.root();
    // A plain open of a fifo for reading waits for a writer, and none ever comes here.
    ASSERT_EQ(::mkfifo((root / "fifo").c_str(), 0666), 0);
    // Reading this device never reaches an end, so its kind has to be checked before reading up to
    // the end of the file.
    fs::create_symlink("/dev/zero", root / "zero");
    WriteText(root / "large", std::string(platform::kMaxReadBytes + 1, 'x'));
    WriteText(root / "small", std::string(100, 'x'));
    const struct {
        std::string file;
        std::size_t limit;
        const char* why;
    } cases[] = {
        {"fifo", platform::kMaxReadBytes, "not a regular file"},
        {"zero", platform::kMaxReadBytes, "not a regular file"},
        {"large", platform::kMaxReadBytes, "larger than 1048576 bytes"},
        {"small", 99, "larger than 99 bytes"},
    };
    // The lambdas below capture by value and share ownership of this object, so they hold no
    // reference to the test's locals even if a call outlasts its time limit.
    const auto storage = std::make_shared<const Storage>(root);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const fs::path host = root / c.file;
        const std::string game = "/storage/emulated/0/" + c.file;
        const auto limit = c.limit;
        const auto byPath =
            OutcomeWithin(std::chrono::seconds(5), [=] { platform::ReadWholeFile(host, limit); });
        ASSERT_TRUE(byPath.has_value()) << "the read blocked";
        EXPECT_NE(byPath->find(c.why), std::string::npos) << *byPath;
        const auto byGamePath =
            OutcomeWithin(std::chrono::seconds(5), [=] { storage->ReadAll(game, limit); });
        ASSERT_TRUE(byGamePath.has_value()) << "the read blocked";
        // Only some refusal is asked for here, without its wording: "zero" also leads outside the
        // root, so it may be refused for that before its kind is looked at.
        EXPECT_FALSE(byGamePath->empty());
    }
    // The limit is inclusive: 100 bytes pass with a limit of 100, while 99 was refused above.
    EXPECT_EQ(platform::ReadWholeFile(root / "small", 100).size(), 100u);
    // A regular file whose size says 0 is still read whole.
    EXPECT_NE(platform::ReadWholeFile("/proc/self/status").size(), 0u);
}

TEST(Storage, AtomicWritesRefuseATargetThatIsNotARegularFileAndLeaveItAlone) {
    const Sandbox sandbox;
    const fs::path root = sandbox.root();
    ASSERT_EQ(::mkfifo((root / "fifo").c_str(), 0666), 0);
    fs::create_directory(root / "folder");
    // Making a device node needs privileges, so that case runs only as root and the expected
    // number of entries at the end is 3 instead of 2.
    const bool root_user = ::geteuid() == 0;
    if (root_user) {
        ASSERT_EQ(::mknod((root / "device").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
    }
    const Storage storage(root);
    for (const std::string name : {"fifo", "folder", "device"}) {
        if (name == "device" && !root_user) {
            continue;
        }
        SCOPED_TRACE(name);
        // symlink_status reports the entry itself. The kind is compared because a rename onto a
        // fifo or device succeeds and quietly puts a regular file in its place; only a directory
        // would make the rename fail.
        const auto kindBefore = fs::symlink_status(root / name).type();
        const auto byPath = OutcomeWithin(std::chrono::seconds(5), [=] {
            (void)platform::WriteFileAtomically(root / name, Bytes("save"));
        });
        ASSERT_TRUE(byPath.has_value()) << "the write blocked";
        EXPECT_NE(byPath->find("not a regular file"), std::string::npos) << *byPath;
        EXPECT_THROW(storage.WriteAtomically("/storage/emulated/0/" + name, Bytes("save")),
                     StorageError);
        EXPECT_EQ(fs::symlink_status(root / name).type(), kindBefore);
    }
    EXPECT_EQ(Listing(root).size(), root_user ? 3u : 2u) << "a temporary file was left";
}

TEST(Storage, KeepsServingTheDataDirectoryItOpenedWhenThePathIsSwappedForALink) {
    const Sandbox sandbox;
    const Storage storage(sandbox.root());
    storage.WriteAtomically("/storage/emulated/0/before", Bytes("1"));
    const fs::path moved = sandbox.base() / "moved";
    // A descriptor opened on a directory stays valid when the directory is renamed. The store must
    // keep working from the one it opened at construction, because looking the path up again would
    // now lead through the link to the outside folder.
    fs::rename(sandbox.root(), moved);
    fs::create_directory_symlink(sandbox.outside(), sandbox.root());
    storage.CreateDirectory("/storage/emulated/0/saves");
    storage.WriteAtomically("/storage/emulated/0/saves/after", Bytes("2"));
    EXPECT_EQ(ReadText(moved / "saves" / "after"), "2");
    EXPECT_TRUE(Listing(sandbox.outside()).empty());
}

TEST(Storage, SaysTheDataDirectoryIsGoneWhenItWasRemovedOrNeverThere) {
    const Sandbox sandbox;
    // Opened while the directory still existed, unlike the one below. Constructing a Storage on a
    // missing path does not throw; the failure appears at the first operation, and the messages
    // tell the two situations apart.
    const Storage removed(sandbox.root());
    fs::remove(sandbox.root());
    const Storage absent(sandbox.base() / "absent");
    const struct {
        const Storage& storage;
        const char* why;
    } cases[] = {{removed, "was removed"}, {absent, "cannot open the data directory"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        try {
            c.storage.WriteAtomically("/storage/emulated/0/save", Bytes("x"));
            ADD_FAILURE() << "the write went through";
        } catch (const StorageError& error) {
            EXPECT_NE(std::string(error.what()).find(c.why), std::string::npos) << error.what();
        }
    }
}

TEST(Storage, OpensAHostFileForWritingOnlyWhenItIsRegularAndWithoutBlocking) {
    const Sandbox sandbox;
    const fs::path root = sandbox.root();
    // Opening a fifo for writing waits for a reader, and a non-blocking write-only open fails when
    // there is none. The caller must still get the same "not a regular file" message as for the
    // device.
    ASSERT_EQ(::mkfifo((root / "fifo").c_str(), 0666), 0);
    fs::create_symlink("/dev/null", root / "null");
    WriteText(root / "old", "old content");
    for (const std::string name : {"fifo", "null"}) {
        SCOPED_TRACE(name);
        const fs::path host = root / name;
        const auto outcome =
            OutcomeWithin(std::chrono::seconds(5), [=] { platform::OpenFileForWriting(host); });
        ASSERT_TRUE(outcome.has_value()) << "the open blocked";
        EXPECT_NE(outcome->find("not a regular file"), std::string::npos) << *outcome;
    }
    const platform::FileDescriptor fd = platform::OpenFileForWriting(root / "old");
    // The result shows that the open truncates: without that, three bytes over "old content" would
    // read "new content".
    ASSERT_EQ(::write(fd.get(), "new", 3), 3);
    EXPECT_EQ(ReadText(root / "old"), "new");
    // The descriptor must come back in blocking mode, so a non-blocking flag used to avoid waiting
    // on a fifo may not remain set for the caller.
    EXPECT_EQ(::fcntl(fd.get(), F_GETFL) & O_NONBLOCK, 0);
}
