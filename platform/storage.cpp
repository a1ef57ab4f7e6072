#include "platform/storage.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace fs = std::filesystem;

namespace platform {

namespace {

// The same limit Linux puts on links followed in one lookup.
constexpr int kMaxLinks = 40;
constexpr int kTemporaryNameAttempts = 100;

std::error_code LastError() {
    return {errno, std::generic_category()};
}

[[noreturn]] void Fail(std::string_view what, const fs::path& path, std::error_code error) {
    throw StorageError(std::string(what) + " " + path.string() + ": " + error.message());
}

// Owns a POSIX file descriptor; POSIX calls are used where fsync and real error codes matter.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes now and reports the result, since a delayed write error can surface only here.
    bool Close() { return ::close(std::exchange(fd_, -1)) == 0; }

private:
    int fd_;
};

void WriteAll(const FileDescriptor& fd, const fs::path& path, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd.get(), bytes.data(), bytes.size());
        if (written >= 0) {
            bytes = bytes.subspan(static_cast<std::size_t>(written));
        } else if (errno != EINTR) {
            Fail("cannot write", path, LastError());
        }
    }
}

void CloseOrFail(FileDescriptor& fd, const fs::path& path) {
    if (!fd.Close()) {
        Fail("cannot write", path, LastError());
    }
}

// Creates a file under a fresh name beside the target; returns its descriptor and name.
std::pair<int, fs::path> CreateBeside(const fs::path& target) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        fs::path name = target;
        name += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            return {fd, std::move(name)};
        }
        if (errno != EEXIST) {
            break;
        }
    }
    Fail("cannot create a temporary file for", target, LastError());
}

// A new file beside a target; removed again unless it was renamed over the target.
class TemporaryFile {
public:
    explicit TemporaryFile(const fs::path& target) : TemporaryFile(CreateBeside(target)) {}
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (!path_.empty()) {
            ::unlink(path_.c_str());
        }
    }

    // Writes the bytes and waits until they are on disk.
    void WriteDurably(std::span<const std::uint8_t> bytes) {
        WriteAll(fd_, path_, bytes);
        if (::fsync(fd_.get()) != 0) {
            Fail("cannot flush", path_, LastError());
        }
        CloseOrFail(fd_, path_);
    }

    void RenameOver(const fs::path& target) {
        if (::rename(path_.c_str(), target.c_str()) != 0) {
            Fail("cannot replace", target, LastError());
        }
        path_.clear();
    }

private:
    explicit TemporaryFile(std::pair<int, fs::path> created)
        : fd_(created.first), path_(std::move(created.second)) {}

    FileDescriptor fd_;
    fs::path path_;
};

// Makes a rename in the directory durable. Best effort: some file systems cannot sync a directory,
// and the new content is already in place by then.
void SyncDirectory(const fs::path& directory) {
    const fs::path name = directory.empty() ? fs::path(".") : directory;
    const FileDescriptor fd(::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.valid()) {
        ::fsync(fd.get());
    }
}

// The components of a game path below the root, or nothing when the path is not under the prefix
// or climbs above the root.
std::optional<std::vector<std::string_view>> ComponentsBelowRoot(std::string_view gamePath) {
    if (!gamePath.starts_with(Storage::kPrefix) || gamePath.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view rest = gamePath.substr(Storage::kPrefix.size());
    if (!rest.empty() && rest.front() != '/') {
        return std::nullopt;
    }
    std::vector<std::string_view> components;
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string_view component = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (component == "..") {
            if (components.empty()) {
                return std::nullopt;
            }
            components.pop_back();
        } else if (!component.empty() && component != ".") {
            components.push_back(component);
        }
    }
    return components;
}

// Where an absolute path really leads, following its symlinks the way the kernel would; the part
// past the last existing component is taken as written. Nothing on a link loop or unreadable link.
std::optional<fs::path> RealLocation(const fs::path& absolute, int& linksLeft) {
    fs::path real = absolute.root_path();
    for (const fs::path& component : absolute.relative_path()) {
        if (component.empty() || component == ".") {
            continue;
        }
        if (component == "..") {
            real = real.parent_path();
            continue;
        }
        fs::path next = real / component;
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(next, error))) {
            real = std::move(next);
            continue;
        }
        const fs::path target = fs::read_symlink(next, error);
        std::optional<fs::path> followed;
        if (!error && --linksLeft >= 0) {
            followed = RealLocation(real / target, linksLeft);
        }
        if (!followed) {
            return std::nullopt;
        }
        real = std::move(*followed);
    }
    return real;
}

std::optional<fs::path> RealLocation(const fs::path& absolute) {
    int linksLeft = kMaxLinks;
    return RealLocation(absolute, linksLeft);
}

bool IsWithin(const fs::path& path, const fs::path& root) {
    return std::mismatch(root.begin(), root.end(), path.begin(), path.end()).first == root.end();
}

std::string_view Environment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string_view() : std::string_view(value);
}

} // namespace

void WriteFileAtomically(const fs::path& hostPath, std::span<const std::uint8_t> bytes) {
    TemporaryFile temporary(hostPath);
    temporary.WriteDurably(bytes);
    temporary.RenameOver(hostPath);
    SyncDirectory(hostPath.parent_path());
}

std::vector<std::uint8_t> ReadWholeFile(const fs::path& hostPath) {
    FileDescriptor fd(::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid()) {
        Fail("cannot open", hostPath, LastError());
    }
    std::vector<std::uint8_t> bytes;
    std::array<std::uint8_t, 64 * 1024> chunk;
    while (true) {
        const ssize_t count = ::read(fd.get(), chunk.data(), chunk.size());
        if (count == 0) {
            return bytes;
        }
        if (count > 0) {
            bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + count);
        } else if (errno != EINTR) {
            Fail("cannot read", hostPath, LastError());
        }
    }
}

Storage::Storage(fs::path dataDir) {
    if (dataDir.empty()) {
        throw StorageError("the data directory is empty");
    }
    dataDir_ = fs::absolute(std::move(dataDir)).lexically_normal();
    if (!dataDir_.has_filename() && dataDir_.has_relative_path()) {
        dataDir_ = dataDir_.parent_path();
    }
}

fs::path Storage::DefaultDataDir() {
    if (const std::string_view dir = Environment("TARROWDEN_DATA_DIR"); !dir.empty()) {
        return dir;
    }
    if (const fs::path xdg = Environment("XDG_DATA_HOME"); xdg.is_absolute()) {
        return xdg / "tarrowden";
    }
    if (const std::string_view home = Environment("HOME"); !home.empty()) {
        return fs::path(home) / ".local" / "share" / "tarrowden";
    }
    throw StorageError("no data directory: $HOME is unset");
}

std::optional<fs::path> Storage::Resolve(std::string_view gamePath) const {
    const auto components = ComponentsBelowRoot(gamePath);
    if (!components) {
        return std::nullopt;
    }
    fs::path host = dataDir_;
    for (const std::string_view component : *components) {
        host /= component;
    }
    const auto realRoot = RealLocation(dataDir_);
    const auto realHost = RealLocation(host);
    if (!realRoot || !realHost || !IsWithin(*realHost, *realRoot)) {
        return std::nullopt;
    }
    return host;
}

fs::path Storage::ResolveOrThrow(std::string_view gamePath) const {
    auto host = Resolve(gamePath);
    if (!host) {
        throw StorageError("refused path outside the storage root: " + std::string(gamePath));
    }
    return std::move(*host);
}

bool Storage::DirectoryExists(std::string_view gamePath) const {
    const auto host = Resolve(gamePath);
    std::error_code error;
    return host && fs::is_directory(*host, error);
}

bool Storage::FileExists(std::string_view gamePath) const {
    const auto host = Resolve(gamePath);
    std::error_code error;
    return host && fs::is_regular_file(*host, error);
}

void Storage::CreateDirectory(std::string_view gamePath) const {
    const fs::path host = ResolveOrThrow(gamePath);
    std::error_code error;
    fs::create_directories(host, error);
    if (!error && !fs::is_directory(host, error)) {
        error = std::make_error_code(std::errc::not_a_directory);
    }
    if (error) {
        Fail("cannot create directory", host, error);
    }
}

void Storage::DeleteFile(std::string_view gamePath) const {
    const fs::path host = ResolveOrThrow(gamePath);
    std::error_code error;
    if (fs::is_directory(host, error)) {
        Fail("cannot delete file", host, std::make_error_code(std::errc::is_a_directory));
    }
    fs::remove(host, error);
    if (error) {
        Fail("cannot delete file", host, error);
    }
}

void Storage::DeleteDirectory(std::string_view gamePath) const {
    const fs::path host = ResolveOrThrow(gamePath);
    if (host == dataDir_) {
        throw StorageError("refused to delete the storage root " + host.string());
    }
    std::error_code error;
    const fs::file_status status = fs::status(host, error);
    if (fs::exists(status) && !fs::is_directory(status)) {
        Fail("cannot delete directory", host, std::make_error_code(std::errc::not_a_directory));
    }
    fs::remove_all(host, error);
    if (error) {
        Fail("cannot delete directory", host, error);
    }
}

std::vector<std::uint8_t> Storage::ReadAll(std::string_view gamePath) const {
    return ReadWholeFile(ResolveOrThrow(gamePath));
}

void Storage::WriteInPlace(std::string_view gamePath, std::span<const std::uint8_t> bytes) const {
    const fs::path host = ResolveOrThrow(gamePath);
    FileDescriptor fd(::open(host.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666));
    if (!fd.valid()) {
        Fail("cannot open", host, LastError());
    }
    WriteAll(fd, host, bytes);
    CloseOrFail(fd, host);
}

void Storage::WriteAtomically(std::string_view gamePath,
                              std::span<const std::uint8_t> bytes) const {
    WriteFileAtomically(ResolveOrThrow(gamePath), bytes);
}

} // namespace platform
