#include "platform/storage.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <deque>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace fs = std::filesystem;

namespace platform {

namespace {

// The same limit Linux puts on links followed in one lookup.
constexpr int kMaxLinks = 40;
constexpr int kTemporaryNameAttempts = 100;
constexpr std::string_view kTemporaryMark = ".tmp-";

std::error_code LastError() {
    return {errno, std::generic_category()};
}

std::error_code ErrorOf(std::errc code) {
    return std::make_error_code(code);
}

[[noreturn]] void Fail(std::string_view what, const fs::path& path, std::error_code error) {
    throw StorageError(std::string(what) + " " + path.string() + ": " + error.message());
}

[[noreturn]] void Fail(std::string_view what, const fs::path& path, std::string_view why) {
    throw StorageError(std::string(what) + " " + path.string() + ": " + std::string(why));
}

FileDescriptor OpenDirectoryAt(int directory, const std::string& name) {
    return FileDescriptor(
        ::openat(directory, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

FileDescriptor OpenHostDirectory(const fs::path& directory) {
    const fs::path name = directory.empty() ? fs::path(".") : directory;
    FileDescriptor fd(::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.valid()) {
        Fail("cannot open directory", name, LastError());
    }
    return fd;
}

std::optional<struct stat> EntryStatus(int directory, const std::string& name) {
    struct stat status {};
    if (::fstatat(directory, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        return std::nullopt;
    }
    return status;
}

// The names in a directory, "." and ".." left out.
std::vector<std::string> EntryNames(int directory) {
    std::vector<std::string> names;
    DIR* stream = ::fdopendir(::openat(directory, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (stream == nullptr) {
        return names;
    }
    while (const dirent* entry = ::readdir(stream)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") {
            names.emplace_back(name);
        }
    }
    ::closedir(stream);
    return names;
}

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

// Reads at most maxBytes of an open file, refusing anything but a regular file: a FIFO would
// block and a device may never end.
std::vector<std::uint8_t> ReadRegular(const FileDescriptor& fd, const fs::path& path,
                                      std::size_t maxBytes) {
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0) {
        Fail("cannot read", path, LastError());
    }
    if (!S_ISREG(status.st_mode)) {
        Fail("cannot read", path, "not a regular file");
    }
    const std::string tooLarge = "larger than " + std::to_string(maxBytes) + " bytes";
    if (static_cast<std::uintmax_t>(status.st_size) > maxBytes) {
        Fail("cannot read", path, tooLarge);
    }
    // Room for the size it has now and one byte more, to notice growth; grown by doubling up to
    // one byte past the cap.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(status.st_size) + 1);
    std::size_t size = 0;
    while (size < maxBytes + 1) {
        if (size == bytes.size()) {
            bytes.resize(std::min(2 * bytes.size(), maxBytes + 1));
        }
        const ssize_t count = ::read(fd.get(), bytes.data() + size, bytes.size() - size);
        if (count == 0) {
            break;
        }
        if (count > 0) {
            size += static_cast<std::size_t>(count);
        } else if (errno != EINTR) {
            Fail("cannot read", path, LastError());
        }
    }
    if (size > maxBytes) {
        Fail("cannot read", path, tooLarge); // it grew while being read
    }
    bytes.resize(size);
    return bytes;
}

FileDescriptor OpenForReading(int directory, const std::string& name, const fs::path& shown) {
    // Non-blocking, so opening a FIFO returns at once and is then refused as not regular.
    FileDescriptor fd(
        ::openat(directory, name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.valid()) {
        Fail("cannot open", shown, LastError());
    }
    return fd;
}

// The process id in the name of a temporary file of the target ("save.tmp-PID-N"), or nothing
// when the name is not one.
std::optional<pid_t> TemporaryOwner(std::string_view name, std::string_view target) {
    if (!name.starts_with(target) || !name.substr(target.size()).starts_with(kTemporaryMark)) {
        return std::nullopt;
    }
    const std::string_view numbers = name.substr(target.size() + kTemporaryMark.size());
    const char* end = numbers.data() + numbers.size();
    pid_t pid = 0;
    unsigned serial = 0;
    const auto [afterPid, pidError] = std::from_chars(numbers.data(), end, pid);
    if (pidError != std::errc{} || pid <= 0 || afterPid == end || *afterPid != '-') {
        return std::nullopt;
    }
    const auto [afterSerial, serialError] = std::from_chars(afterPid + 1, end, serial);
    if (serialError != std::errc{} || afterSerial != end) {
        return std::nullopt;
    }
    return pid;
}

bool ProcessMayBeAlive(pid_t pid) {
    return pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH;
}

// Removes a temporary file its writer left behind. A writer holds a lock on its file until the
// file is renamed or removed, so a lock that cannot be taken means a live writer (one whose
// process id this process cannot see, say) and the file stays.
void RemoveIfAbandoned(int directory, const std::string& name) {
    const FileDescriptor fd(
        ::openat(directory, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    if (!fd.valid() || ::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode) ||
        ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
        return;
    }
    ::unlinkat(directory, name.c_str(), 0);
}

// Removes the temporary files of the target that crashed earlier runs left in the directory.
void RemoveLeftoverTemporaries(int directory, std::string_view target) {
    for (const std::string& name : EntryNames(directory)) {
        const std::optional<pid_t> owner = TemporaryOwner(name, target);
        if (owner && !ProcessMayBeAlive(*owner)) {
            RemoveIfAbandoned(directory, name);
        }
    }
}

// A new, locked file beside a target in one directory; removed again from that directory unless
// it was renamed over the target.
class TemporaryFile {
public:
    TemporaryFile(int directory, std::string target, fs::path shown)
        : directory_(directory), target_(std::move(target)), shown_(std::move(shown)) {
        static std::atomic<unsigned> counter{0};
        for (int attempt = 0; attempt < kTemporaryNameAttempts && !fd_.valid(); ++attempt) {
            name_ = target_ + std::string(kTemporaryMark) + std::to_string(::getpid()) + "-" +
                    std::to_string(counter++);
            fd_ = FileDescriptor(::openat(directory_, name_.c_str(),
                                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                          0666));
            if (!fd_.valid() && errno != EEXIST) {
                break;
            }
        }
        if (!fd_.valid()) {
            name_.clear();
            Fail("cannot create a temporary file for", shown_, LastError());
        }
        ::flock(fd_.get(), LOCK_EX);
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (!name_.empty()) {
            ::unlinkat(directory_, name_.c_str(), 0);
        }
    }

    // Writes the bytes and waits until they are on disk.
    void WriteDurably(std::span<const std::uint8_t> bytes) {
        WriteAll(fd_, shown_, bytes);
        if (::fsync(fd_.get()) != 0) {
            Fail("cannot flush", shown_, LastError());
        }
    }

    void RenameOverTarget() {
        if (::renameat(directory_, name_.c_str(), directory_, target_.c_str()) != 0) {
            Fail("cannot replace", shown_, LastError());
        }
        name_.clear();
    }

private:
    int directory_;
    std::string target_;
    fs::path shown_;
    std::string name_;
    FileDescriptor fd_;
};

// Replaces the entry `name` of the directory whole, durably; `shown` names it in errors. Returns
// the error of syncing the directory after the rename.
std::error_code ReplaceInDirectory(int directory, const std::string& name,
                                   std::span<const std::uint8_t> bytes, const fs::path& shown) {
    // Renaming over a FIFO or a device would destroy it; a link is replaced itself, never what it
    // points to.
    if (const auto status = EntryStatus(directory, name);
        status && !S_ISREG(status->st_mode) && !S_ISLNK(status->st_mode)) {
        Fail("cannot replace", shown, "not a regular file");
    }
    RemoveLeftoverTemporaries(directory, name);
    TemporaryFile temporary(directory, name, shown);
    temporary.WriteDurably(bytes);
    temporary.RenameOverTarget();
    return ::fsync(directory) == 0 ? std::error_code() : LastError();
}

// Removes a directory and everything in it; links are removed, never followed.
void RemoveTree(int parent, const std::string& name, const fs::path& shown) {
    const FileDescriptor directory = OpenDirectoryAt(parent, name);
    if (!directory.valid()) {
        Fail("cannot delete directory", shown, LastError());
    }
    for (const std::string& entry : EntryNames(directory.get())) {
        const auto status = EntryStatus(directory.get(), entry);
        if (status && S_ISDIR(status->st_mode)) {
            RemoveTree(directory.get(), entry, shown / entry);
        } else if (::unlinkat(directory.get(), entry.c_str(), 0) != 0 && errno != ENOENT) {
            Fail("cannot delete", shown / entry, LastError());
        }
    }
    if (::unlinkat(parent, name.c_str(), AT_REMOVEDIR) != 0) {
        Fail("cannot delete directory", shown, LastError());
    }
}

std::vector<std::string> SplitPath(std::string_view path) {
    std::vector<std::string> components;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view component = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (!component.empty() && component != ".") {
            components.emplace_back(component);
        }
    }
    return components;
}

// The components of a game path below the root, or nothing when the path is not under the prefix
// or climbs above the root.
std::optional<std::vector<std::string>> ComponentsBelowRoot(std::string_view gamePath) {
    if (!gamePath.starts_with(Storage::kPrefix) || gamePath.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view rest = gamePath.substr(Storage::kPrefix.size());
    if (!rest.empty() && rest.front() != '/') {
        return std::nullopt;
    }
    std::vector<std::string> components;
    for (std::string& component : SplitPath(rest)) {
        if (component != "..") {
            components.push_back(std::move(component));
        } else if (components.empty()) {
            return std::nullopt;
        } else {
            components.pop_back();
        }
    }
    return components;
}

// The components below the root of an absolute link target, or nothing when it points elsewhere.
// The root may be named as given or by its real location.
std::optional<std::vector<std::string>> TargetBelowRoot(const fs::path& target,
                                                        const fs::path& root) {
    const fs::path normal = target.lexically_normal();
    std::error_code error;
    for (const fs::path& base : {root, fs::canonical(root, error)}) {
        if (base.empty()) {
            continue;
        }
        const auto [rootEnd, targetPart] =
            std::mismatch(base.begin(), base.end(), normal.begin(), normal.end());
        if (rootEnd == base.end()) {
            std::vector<std::string> components;
            for (auto part = targetPart; part != normal.end(); ++part) {
                if (!part->empty()) {
                    components.push_back(part->string());
                }
            }
            return components;
        }
    }
    return std::nullopt;
}

std::optional<std::string> ReadLinkAt(int directory, const std::string& name) {
    std::string target(4096, '\0');
    const ssize_t length = ::readlinkat(directory, name.c_str(), target.data(), target.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) {
        return std::nullopt;
    }
    target.resize(static_cast<std::size_t>(length));
    return target;
}

enum class FinalLink { Follow, Keep };

// Where a game path leads: the deepest directory on the way that exists, held open, and the names
// below it that do not name a directory there (the first may be another kind of entry). With
// FinalLink::Keep the last component is never entered, so `rest` holds it unless the path is the
// root itself.
struct Reached {
    FileDescriptor directory;
    std::vector<std::string> rest;
    bool isRoot = false;
};

// Walks the components from the root without letting the kernel follow a link: each directory is
// opened below the one before with O_NOFOLLOW, and links are read and followed here, refused when
// they lead above or outside the root. Nothing when the path is refused.
class Walk {
public:
    Walk(const fs::path& root, int rootHandle, const std::vector<std::string>& components,
         FinalLink finalLink)
        : root_(root), rootHandle_(rootHandle), pending_(components.begin(), components.end()),
          finalLink_(finalLink) {}

    std::optional<Reached> Run() {
        FileDescriptor root(::fcntl(rootHandle_, F_DUPFD_CLOEXEC, 0));
        if (!root.valid()) {
            return std::nullopt;
        }
        directories_.push_back(std::move(root));
        while (!pending_.empty()) {
            std::string name = std::move(pending_.front());
            pending_.pop_front();
            if (!Step(std::move(name))) {
                return std::nullopt;
            }
            if (reached_) {
                return std::move(reached_);
            }
        }
        const bool isRoot = directories_.size() == 1;
        return Reached{std::move(directories_.back()), {}, isRoot};
    }

private:
    // Takes one component; false when the path is refused.
    bool Step(std::string name) {
        if (name == "..") {
            if (directories_.size() == 1) {
                return false;
            }
            directories_.pop_back();
            return true;
        }
        const bool last = pending_.empty();
        const int directory = directories_.back().get();
        const auto status = EntryStatus(directory, name);
        if (last && finalLink_ == FinalLink::Keep) {
            return Stop(std::move(name));
        }
        if (!status) {
            return Stop(std::move(name));
        }
        if (S_ISLNK(status->st_mode)) {
            return FollowLink(directory, name);
        }
        if (!S_ISDIR(status->st_mode)) {
            return Stop(std::move(name));
        }
        FileDescriptor next = OpenDirectoryAt(directory, name);
        if (!next.valid()) {
            // Swapped for a link since the look; look again, within the link budget.
            pending_.push_front(std::move(name));
            return errno == ELOOP && --linksLeft_ >= 0;
        }
        directories_.push_back(std::move(next));
        return true;
    }

    bool FollowLink(int directory, const std::string& name) {
        const std::optional<std::string> target = ReadLinkAt(directory, name);
        if (!target || --linksLeft_ < 0) {
            return false;
        }
        std::vector<std::string> components;
        if (target->front() == '/') {
            auto below = TargetBelowRoot(*target, root_);
            if (!below) {
                return false;
            }
            components = std::move(*below);
            directories_.resize(1);
        } else {
            components = SplitPath(*target);
        }
        pending_.insert(pending_.begin(), components.begin(), components.end());
        return true;
    }

    // Ends the walk at a name that is not entered. What lies below a missing name is taken as
    // written, so it must not climb back (there is no directory to check it against).
    bool Stop(std::string name) {
        if (std::find(pending_.begin(), pending_.end(), "..") != pending_.end()) {
            return false;
        }
        std::vector<std::string> rest{std::move(name)};
        rest.insert(rest.end(), pending_.begin(), pending_.end());
        reached_ = Reached{std::move(directories_.back()), std::move(rest), false};
        return true;
    }

    const fs::path& root_;
    int rootHandle_;
    std::deque<std::string> pending_;
    FinalLink finalLink_;
    std::vector<FileDescriptor> directories_;
    std::optional<Reached> reached_;
    int linksLeft_ = kMaxLinks;
};

fs::path HostPath(const fs::path& root, const std::vector<std::string>& components) {
    fs::path host = root;
    for (const std::string& component : components) {
        host /= component;
    }
    return host;
}

std::string_view Environment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string_view() : std::string_view(value);
}

// The place of a game path, walked twice when the last link is kept: once to check that even
// followed it stays inside the root.
struct Place {
    Reached reached;
    fs::path host;

    int directory() const { return reached.directory.get(); }
    // The one name below the reached directory, or nothing when there are more or none.
    const std::string* soleName() const {
        return reached.rest.size() == 1 ? &reached.rest.front() : nullptr;
    }
};

std::optional<Place> FindPlace(const fs::path& root, int rootHandle, std::string_view gamePath,
                               FinalLink finalLink) {
    const auto components = ComponentsBelowRoot(gamePath);
    if (!components || rootHandle < 0) {
        return std::nullopt;
    }
    auto reached = Walk(root, rootHandle, *components, finalLink).Run();
    if (!reached || (finalLink == FinalLink::Keep &&
                     !Walk(root, rootHandle, *components, FinalLink::Follow).Run())) {
        return std::nullopt;
    }
    return Place{std::move(*reached), HostPath(root, *components)};
}

bool IsRemovedDirectory(int handle) {
    struct stat status {};
    return ::fstat(handle, &status) == 0 && status.st_nlink == 0;
}

// Says why a path was refused: the data directory unusable, else the path itself.
[[noreturn]] void RefusePath(const fs::path& root, int rootHandle, std::string_view gamePath) {
    if (rootHandle < 0) {
        if (const FileDescriptor again(::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
            !again.valid()) {
            Fail("cannot open the data directory", root, LastError());
        }
    } else if (IsRemovedDirectory(rootHandle)) {
        throw StorageError("the data directory " + root.string() + " was removed");
    }
    throw StorageError("refused path outside the storage root: " + std::string(gamePath));
}

Place PlaceOrThrow(const fs::path& root, int rootHandle, std::string_view gamePath,
                   FinalLink finalLink) {
    auto place = FindPlace(root, rootHandle, gamePath, finalLink);
    if (!place || IsRemovedDirectory(rootHandle)) {
        RefusePath(root, rootHandle, gamePath);
    }
    return std::move(*place);
}

// The one name below the reached folder that a step on a file acts on; throws when the path names
// a folder (the root, say) or a folder on the way is absent.
const std::string& FileNameOrThrow(const Place& place, std::string_view what) {
    const std::string* name = place.soleName();
    if (name == nullptr) {
        Fail(what, place.host,
             ErrorOf(place.reached.rest.empty() ? std::errc::is_a_directory
                                                : std::errc::no_such_file_or_directory));
    }
    return *name;
}

} // namespace

FileDescriptor::~FileDescriptor() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

std::error_code WriteFileAtomically(const fs::path& hostPath, std::span<const std::uint8_t> bytes) {
    if (!hostPath.has_filename()) {
        Fail("cannot replace", hostPath, ErrorOf(std::errc::is_a_directory));
    }
    const FileDescriptor directory = OpenHostDirectory(hostPath.parent_path());
    return ReplaceInDirectory(directory.get(), hostPath.filename(), bytes, hostPath);
}

FileDescriptor OpenFileForWriting(const fs::path& hostPath) {
    FileDescriptor fd(
        ::open(hostPath.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666));
    struct stat status {};
    // A FIFO without a reader fails the non-blocking open with ENXIO.
    if (!fd.valid() && errno == ENXIO) {
        Fail("cannot open", hostPath, "not a regular file");
    }
    if (!fd.valid() || ::fstat(fd.get(), &status) != 0) {
        Fail("cannot open", hostPath, LastError());
    }
    if (!S_ISREG(status.st_mode)) {
        Fail("cannot open", hostPath, "not a regular file");
    }
    const int flags = ::fcntl(fd.get(), F_GETFL);
    if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0 ||
        ::ftruncate(fd.get(), 0) != 0) {
        Fail("cannot open", hostPath, LastError());
    }
    return fd;
}

std::vector<std::uint8_t> ReadWholeFile(const fs::path& hostPath, std::size_t maxBytes) {
    return ReadRegular(OpenForReading(AT_FDCWD, hostPath, hostPath), hostPath, maxBytes);
}

Storage::Storage(fs::path dataDir, Log* log) : log_(log) {
    if (dataDir.empty()) {
        throw StorageError("the data directory is empty");
    }
    dataDir_ = fs::absolute(std::move(dataDir)).lexically_normal();
    if (!dataDir_.has_filename() && dataDir_.has_relative_path()) {
        dataDir_ = dataDir_.parent_path();
    }
    Root();
}

int Storage::Root() const {
    if (!root_.valid()) {
        root_ = FileDescriptor(::open(dataDir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    }
    return root_.get();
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
    auto place = FindPlace(dataDir_, Root(), gamePath, FinalLink::Follow);
    return place ? std::optional(std::move(place->host)) : std::nullopt;
}

bool Storage::DirectoryExists(std::string_view gamePath) const {
    const auto place = FindPlace(dataDir_, Root(), gamePath, FinalLink::Follow);
    return place && place->reached.rest.empty();
}

bool Storage::FileExists(std::string_view gamePath) const {
    const auto place = FindPlace(dataDir_, Root(), gamePath, FinalLink::Follow);
    const std::string* name = place ? place->soleName() : nullptr;
    const auto status = name ? EntryStatus(place->directory(), *name) : std::nullopt;
    return status && S_ISREG(status->st_mode);
}

void Storage::CreateDirectory(std::string_view gamePath) const {
    Place place = PlaceOrThrow(dataDir_, Root(), gamePath, FinalLink::Follow);
    FileDescriptor directory = std::move(place.reached.directory);
    for (const std::string& name : place.reached.rest) {
        if (::mkdirat(directory.get(), name.c_str(), 0777) != 0 && errno != EEXIST) {
            Fail("cannot create directory", place.host, LastError());
        }
        FileDescriptor created = OpenDirectoryAt(directory.get(), name);
        if (!created.valid()) {
            Fail("cannot create directory", place.host, LastError());
        }
        directory = std::move(created);
    }
}

void Storage::DeleteFile(std::string_view gamePath) const {
    const Place place = PlaceOrThrow(dataDir_, Root(), gamePath, FinalLink::Keep);
    const std::string* name = place.soleName();
    if (place.reached.isRoot) {
        Fail("cannot delete file", place.host, ErrorOf(std::errc::is_a_directory));
    }
    if (name == nullptr) {
        return; // its folder is absent
    }
    const auto status = EntryStatus(place.directory(), *name);
    if (status && S_ISDIR(status->st_mode)) {
        Fail("cannot delete file", place.host, ErrorOf(std::errc::is_a_directory));
    }
    if (::unlinkat(place.directory(), name->c_str(), 0) != 0 && errno != ENOENT) {
        Fail("cannot delete file", place.host, LastError());
    }
}

void Storage::DeleteDirectory(std::string_view gamePath) const {
    const Place place = PlaceOrThrow(dataDir_, Root(), gamePath, FinalLink::Keep);
    if (place.reached.isRoot) {
        throw StorageError("refused to delete the storage root " + place.host.string());
    }
    const std::string* name = place.soleName();
    const auto status = name ? EntryStatus(place.directory(), *name) : std::nullopt;
    if (!status) {
        return; // absent
    }
    if (S_ISDIR(status->st_mode)) {
        RemoveTree(place.directory(), *name, place.host);
    } else if (!S_ISLNK(status->st_mode)) {
        Fail("cannot delete directory", place.host, ErrorOf(std::errc::not_a_directory));
    } else if (::unlinkat(place.directory(), name->c_str(), 0) != 0) {
        Fail("cannot delete directory", place.host, LastError());
    }
}

std::vector<std::uint8_t> Storage::ReadAll(std::string_view gamePath, std::size_t maxBytes) const {
    const Place place = PlaceOrThrow(dataDir_, Root(), gamePath, FinalLink::Follow);
    const std::string& name = FileNameOrThrow(place, "cannot open");
    return ReadRegular(OpenForReading(place.directory(), name, place.host), place.host, maxBytes);
}

void Storage::WriteInPlace(std::string_view gamePath, std::span<const std::uint8_t> bytes) const {
    const Place place = PlaceOrThrow(dataDir_, Root(), gamePath, FinalLink::Follow);
    const std::string& name = FileNameOrThrow(place, "cannot open");
    const FileDescriptor fd(::openat(place.directory(), name.c_str(),
                                     O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (!fd.valid()) {
        Fail("cannot open", place.host, LastError());
    }
    WriteAll(fd, place.host, bytes);
}

void Storage::WriteAtomically(std::string_view gamePath,
                              std::span<const std::uint8_t> bytes) const {
    const Place place = PlaceOrThrow(dataDir_, Root(), gamePath, FinalLink::Keep);
    const std::error_code synced = ReplaceInDirectory(
        place.directory(), FileNameOrThrow(place, "cannot replace"), bytes, place.host);
    // Saves are written often; one line says the file system cannot promise them.
    if (synced && log_ != nullptr && !syncFailureLogged_) {
        syncFailureLogged_ = true;
        log_->Write("storage: cannot sync the folder of " + place.host.string() +
                    " after replacing it (" + synced.message() +
                    "); saves may not survive a power cut");
    }
}

} // namespace platform
