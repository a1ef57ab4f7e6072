#pragma once

#include "platform/error.h"
#include "platform/log.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace platform {

// A file-system step that was refused or failed.
class StorageError : public GameError {
public:
    using GameError::GameError;
};

// The most ReadAll reads unless told otherwise: the game's files are a few kilobytes.
inline constexpr std::size_t kMaxReadBytes = 1 << 20;

// Owns a POSIX file descriptor; POSIX calls are used where fsync, the *at calls and real error
// codes matter.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }
    ~FileDescriptor();

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Gives the descriptor up to the caller, who closes it.
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// Writes the bytes to a temporary file beside the target, fsyncs it and renames it over the
// target, so a crash leaves either the old or the new file. Everything happens inside one handle
// of the target's folder, and leftover temporary files of that target from writers that died are
// removed first. A target that exists and is neither a regular file nor a link (a FIFO, a device,
// a socket, a folder) is refused and left as it is. Throws StorageError on failure. Returns the
// error of the last step, syncing the folder so the rename survives a power cut: the new file is
// in place either way, and some file systems cannot sync a folder, so that one is only reported.
std::error_code WriteFileAtomically(const std::filesystem::path& hostPath,
                                    std::span<const std::uint8_t> bytes);

// Creates or empties a regular host file and opens it for writing. The open does not block, so a
// FIFO or a device is refused at once rather than waited on or truncated; throws StorageError then
// and on any failure.
FileDescriptor OpenFileForWriting(const std::filesystem::path& hostPath);

// The whole content of a regular host file of at most maxBytes; throws StorageError when it is
// absent, unreadable, larger, or not a regular file (a FIFO or a device is never read from).
std::vector<std::uint8_t> ReadWholeFile(const std::filesystem::path& hostPath,
                                        std::size_t maxBytes = kMaxReadBytes);

// The game's view of the file system. The game names files by absolute Android-style paths; the
// prefix "/storage/emulated/0" maps onto the data directory (the root), and only paths that stay
// inside the root are served.
//
// Mapping rules: the prefix must be a whole path component ("/storage/emulated/0x" is refused) and
// "/storage/emulated/0" itself is the root. Empty and "." components are ignored; ".." is followed
// lexically and refused if it ever climbs above the root, even to come back. Paths holding a NUL
// byte are refused. A path is also refused when following its symlinks leads outside the root,
// dangling links included, since writing through one would create a file outside.
//
// Every step walks the path from a handle of the root, one component at a time without letting
// the kernel follow links (links inside the root are followed by the walk itself, each checked),
// and acts inside the handle of the folder it reached. Swapping a folder for a link while a step
// runs therefore cannot move the step outside the root. The root's handle is opened once, as soon
// as the root exists, and held while the storage lives: renaming the data directory or putting a
// link in its place does not move later steps anywhere else.
class Storage {
public:
    static constexpr std::string_view kPrefix = "/storage/emulated/0";

    // Serves the given data directory, made absolute now so a later change of the working
    // directory does not move it; throws StorageError for an empty path. The log, if any, gets one
    // line the first time a replaced file's folder cannot be synced.
    explicit Storage(std::filesystem::path dataDir, Log* log = nullptr);
    Storage(const Storage&) = delete;
    Storage& operator=(const Storage&) = delete;

    // The data directory a host uses when none is given: $TARROWDEN_DATA_DIR, else
    // $XDG_DATA_HOME/tarrowden, else ~/.local/share/tarrowden. Empty values count as unset, and so
    // does a relative $XDG_DATA_HOME (the XDG rule); throws StorageError when even $HOME is unset.
    static std::filesystem::path DefaultDataDir();

    // The absolute data directory.
    const std::filesystem::path& dataDir() const { return dataDir_; }

    // The host path of a game path, or nothing when the path is refused.
    std::optional<std::filesystem::path> Resolve(std::string_view gamePath) const;

    // Whether the path names a directory; false when refused.
    bool DirectoryExists(std::string_view gamePath) const;
    // Whether the path names a regular file; false when refused.
    bool FileExists(std::string_view gamePath) const;
    // Creates the directory and its parents; throws StorageError when refused or failing.
    void CreateDirectory(std::string_view gamePath) const;
    // Deletes a file; absent is fine; throws StorageError when refused, a directory, or failing.
    void DeleteFile(std::string_view gamePath) const;
    // Deletes a directory and everything in it (symlinks are removed, not followed); absent is
    // fine; throws StorageError when refused, not a directory, the root itself, or failing.
    void DeleteDirectory(std::string_view gamePath) const;
    // The whole content of a regular file of at most maxBytes; throws StorageError when refused,
    // absent, unreadable, larger or not a regular file.
    std::vector<std::uint8_t> ReadAll(std::string_view gamePath,
                                      std::size_t maxBytes = kMaxReadBytes) const;
    // Opens for writing without truncation (creating the file if absent) and writes the bytes from
    // offset 0, so bytes past them stay, the way the game's original save did. No fsync. Throws
    // StorageError when refused or failing.
    void WriteInPlace(std::string_view gamePath, std::span<const std::uint8_t> bytes) const;
    // Replaces the file whole the way WriteFileAtomically does; throws StorageError when refused
    // or failing.
    void WriteAtomically(std::string_view gamePath, std::span<const std::uint8_t> bytes) const;

private:
    // The held handle of the root, opened now if it was not yet; invalid while the root is
    // absent.
    int Root() const;

    std::filesystem::path dataDir_;
    Log* log_;
    mutable FileDescriptor root_;
    mutable bool syncFailureLogged_ = false;
};

} // namespace platform
