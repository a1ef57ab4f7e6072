/*
 * Keeps float and int settings in two maps in memory and mirrors them in a small JSON file. The
 * constructor loads the file; a file whose contents are refused is renamed aside and the store
 * starts empty. Setters and deletions touch just the maps and mark them dirty, and Save writes the
 * whole file when something changed. A key lives in one of the two maps at most, which parsing
 * enforces and Hold preserves.
 */
#include "platform/prefs.h"

#include "platform/error.h"
#include "platform/storage.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace platform {

namespace {

using Json = nlohmann::json;

// The file holds a few settings, and its objects nest two deep.
constexpr std::size_t kMaxFileBytes = 64 * 1024;
// Depth counts from 0 at the root object, and the "float" and "int" objects open at depth 1. In
// {"int": {"a": [1]}} the array opens at depth 2 and is refused.
constexpr int kMaxNesting = 2;

// The transparent comparison lets a string_view be looked up without building a string first.
template <typename T> using Section = std::map<std::string, T, std::less<>>;

// Derives from GameError so that the one handler in Load treats bad contents like any other game
// error raised while reading.
class CorruptFile : public GameError {
public:
    using GameError::GameError;
};

struct Contents {
    Section<float> floats;
    Section<int> ints;
};

// JSON has no numbers for NaN and the infinities, so they are stored as the strings that
// FloatToJson writes. Other strings and non-numbers give no value, which the caller turns into a
// corrupt file.
std::optional<float> FloatFromJson(const Json& value) {
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (text == "nan") {
            return std::numeric_limits<float>::quiet_NaN();
        }
        if (text == "inf") {
            return std::numeric_limits<float>::infinity();
        }
        if (text == "-inf") {
            return -std::numeric_limits<float>::infinity();
        }
        return std::nullopt;
    }
    if (!value.is_number()) {
        return std::nullopt;
    }
    const double number = value.get<double>();
    // Converting a double beyond the float range is undefined, so 1e39 is refused before the cast.
    if (std::fabs(number) > std::numeric_limits<float>::max()) {
        return std::nullopt;
    }
    return static_cast<float>(number);
}

// The parser keeps non-negative integers as unsigned and negative ones as signed, hence two range
// checks. 3000000000 exceeds a 32-bit int and is refused, and so is 1.0, which is parsed as a
// float.
std::optional<int> IntFromJson(const Json& value) {
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            return static_cast<int>(number);
        }
        return std::nullopt;
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number >= std::numeric_limits<int>::min() &&
            number <= std::numeric_limits<int>::max()) {
            return static_cast<int>(number);
        }
    }
    return std::nullopt;
}

Json FloatToJson(float value) {
    if (std::isnan(value)) {
        return "nan";
    }
    if (std::isinf(value)) {
        return value > 0 ? "inf" : "-inf";
    }
    // A double holds any finite float exactly, so a saved value reads back unchanged.
    return static_cast<double>(value);
}

// A missing section reads as empty, but a single bad entry rejects the whole document; nothing is
// loaded in part.
template <typename T, typename Convert>
Section<T> ReadSection(const Json& document, const std::string& name, Convert convert) {
    Section<T> entries;
    const auto section = document.find(name);
    if (section == document.end()) {
        return entries;
    }
    if (!section->is_object()) {
        throw CorruptFile("\"" + name + "\" is not an object");
    }
    for (const auto& [key, value] : section->items()) {
        const std::optional<T> converted = convert(value);
        if (!converted) {
            throw CorruptFile("bad " + name + " entry \"" + key + "\"");
        }
        entries.emplace(key, *converted);
    }
    return entries;
}

// Stops the parse at the first object or array deeper than the file's own, before a deeply nested
// document costs memory.
bool RefuseDeepNesting(int depth, Json::parse_event_t event, Json&) {
    const bool opens =
        event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
    if (opens && depth >= kMaxNesting) {
        throw CorruptFile("nested deeper than " + std::to_string(kMaxNesting) + " levels");
    }
    return true;
}

Json ParseDocument(const std::vector<std::uint8_t>& bytes) {
    // The final false makes syntax errors return a discarded value instead of throwing. The
    // CorruptFile thrown by the nesting callback still passes through.
    Json document = Json::parse(bytes.begin(), bytes.end(), RefuseDeepNesting, false);
    if (document.is_discarded()) {
        throw CorruptFile("not valid JSON");
    }
    if (!document.is_object()) {
        throw CorruptFile("not a JSON object");
    }
    // Serialize writes just these two members, so an unknown one would vanish at the next save;
    // refusing the file keeps it in the copy moved aside.
    for (const auto& [name, value] : document.items()) {
        if (name != "float" && name != "int") {
            throw CorruptFile("unknown member \"" + name + "\"");
        }
    }
    return document;
}

Contents ParseContents(const std::vector<std::uint8_t>& bytes) {
    const Json document = ParseDocument(bytes);
    Contents contents{ReadSection<float>(document, "float", FloatFromJson),
                      ReadSection<int>(document, "int", IntFromJson)};
    // Enforces one section per key, which Hold and DeleteKey depend on.
    for (const auto& [key, value] : contents.ints) {
        if (contents.floats.contains(key)) {
            throw CorruptFile("\"" + key + "\" is both a float and an int");
        }
    }
    return contents;
}

std::string Serialize(const Section<float>& floats, const Section<int>& ints) {
    Json document = {{"float", Json::object()}, {"int", Json::object()}};
    for (const auto& [key, value] : floats) {
        document["float"][key] = FloatToJson(value);
    }
    for (const auto& [key, value] : ints) {
        document["int"][key] = value;
    }
    // With the replace handler, a key that is not valid UTF-8 gets replacement characters. The
    // default handler would throw an exception that Save does not catch.
    return document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

bool Occupied(const fs::path& path) {
    std::error_code error;
    // Looks at the link itself, so a link whose target is gone still counts as taking the name.
    return fs::exists(fs::symlink_status(path, error));
}

// A FIFO, a device or a socket (or a link to one): reading it could block or never end, and
// moving it aside would disturb whatever set it there.
bool IsSpecialFile(const fs::path& path) {
    std::error_code error;
    // Follows links, unlike Occupied, because reading through a link would open what it points to.
    const fs::file_status status = fs::status(path, error);
    return fs::exists(status) && !fs::is_regular_file(status) && !fs::is_directory(status);
}

// Tries name.corrupt, then name.corrupt.1, name.corrupt.2 and so on, so earlier copies set aside
// are not overwritten.
fs::path FreeAsideName(const fs::path& file) {
    fs::path aside = file;
    aside += ".corrupt";
    for (int n = 1; Occupied(aside); ++n) {
        aside = file;
        aside += ".corrupt." + std::to_string(n);
    }
    return aside;
}

void CreateParent(const fs::path& file) {
    // A bare file name has no parent to create and lands in the working directory.
    if (!file.has_parent_path()) {
        return;
    }
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    if (error) {
        throw StorageError("cannot create " + file.parent_path().string() + ": " + error.message());
    }
}

// Compares bit patterns so that -0.0 differs from 0.0 and a NaN equals itself.
bool SameValue(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}
bool SameValue(int a, int b) {
    return a == b;
}

// Holds the value under the key in its section, taking the key out of the other; returns whether
// anything changed.
template <typename T, typename U>
bool Hold(Section<T>& section, Section<U>& other, std::string_view key, T value) {
    // A key found here cannot be in the other section, so that one needs no look. Storing an equal
    // value reports no change, which spares a file write.
    if (const auto found = section.find(key); found != section.end()) {
        const bool changed = !SameValue(found->second, value);
        found->second = value;
        return changed;
    }
    if (const auto found = other.find(key); found != other.end()) {
        other.erase(found);
    }
    section.emplace(std::string(key), value);
    return true;
}

// Looks in one section and never converts: asking for an int under a key held as a float returns
// the fallback.
template <typename T> T Lookup(const Section<T>& section, std::string_view key, T fallback) {
    const auto found = section.find(key);
    return found == section.end() ? fallback : found->second;
}

template <typename T> bool Erase(Section<T>& section, std::string_view key) {
    const auto found = section.find(key);
    if (found == section.end()) {
        return false;
    }
    section.erase(found);
    return true;
}

} // namespace

PreferenceStore::PreferenceStore(fs::path file, Log* log) : file_(std::move(file)), log_(log) {
    Load();
}

float PreferenceStore::GetFloat(std::string_view key, float fallback) const {
    return Lookup(floats_, key, fallback);
}

int PreferenceStore::GetInt(std::string_view key, int fallback) const {
    return Lookup(ints_, key, fallback);
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    if (Hold(floats_, ints_, key, value)) {
        dirty_ = true;
    }
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    if (Hold(ints_, floats_, key, value)) {
        dirty_ = true;
    }
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return floats_.contains(key) || ints_.contains(key);
}

void PreferenceStore::DeleteKey(std::string_view key) {
    // A key lives in one section at most, so stopping at the first hit is enough.
    if (Erase(floats_, key) || Erase(ints_, key)) {
        dirty_ = true;
    }
}

// Clearing an already empty store leaves dirty_ as it was, so it causes no write.
void PreferenceStore::DeleteAll() {
    if (!floats_.empty() || !ints_.empty()) {
        dirty_ = true;
    }
    floats_.clear();
    ints_.clear();
}

// Cheap to call often, as it returns at once when nothing changed. Failures to store are logged
// rather than thrown, and the settings stay in memory.
void PreferenceStore::Save() {
    if (!dirty_ || leftAlone_) {
        return;
    }
    try {
        CreateParent(file_);
        const std::string text = Serialize(floats_, ints_);
        const std::error_code synced = WriteFileAtomically(
            file_, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
        // An error returned here, unlike a thrown one, concerns syncing the folder after the
        // write, so the save still counts as done. The flag is not reset, which limits this to one
        // line per store.
        if (synced && !syncFailureLogged_) {
            syncFailureLogged_ = true;
            LogLine("prefs: cannot sync the folder of " + file_.string() + " after saving (" +
                    synced.message() + "); the settings may not survive a power cut");
        }
    } catch (const StorageError& error) {
        // Saving runs every frame; one line per failing stretch is enough.
        if (!saveFailing_) {
            LogLine("prefs: cannot save " + file_.string() + ": " + error.what());
        }
        saveFailing_ = true;
        // Returning with dirty_ still set makes the next Save try again.
        return;
    }
    dirty_ = false;
    // A success ends the failing stretch, so a later failure is logged anew.
    saveFailing_ = false;
}

void PreferenceStore::Load() {
    if (!Occupied(file_)) {
        return;
    }
    // Has to come before the read, which might otherwise block. With leftAlone_ set, Save does
    // nothing for the rest of this store's life.
    if (IsSpecialFile(file_)) {
        leftAlone_ = true;
        LogLine("prefs: " + file_.string() +
                " is not a regular file; starting empty, leaving it alone and keeping no "
                "settings this run");
        return;
    }
    try {
        // Both sections are parsed before either map is assigned, so a refused file leaves the
        // maps empty.
        Contents contents = ParseContents(ReadWholeFile(file_, kMaxFileBytes));
        floats_ = std::move(contents.floats);
        ints_ = std::move(contents.ints);
    } catch (const GameError& error) {
        SetAside(error.what());
    }
}

// Moves the unusable file to a free name next to it, so its contents can still be recovered by
// hand.
void PreferenceStore::SetAside(std::string_view reason) {
    const fs::path aside = FreeAsideName(file_);
    std::error_code error;
    fs::rename(file_, aside, error);
    const std::string problem =
        "prefs: " + file_.string() + " is unusable (" + std::string(reason) + ")";
    if (error) {
        // Rewriting it now would lose what is in it; the store starts empty all the same.
        LogLine(problem + " and cannot be moved aside: " + error.message());
        return;
    }
    LogLine(problem + "; moved to " + aside.string() + ", starting empty");
    // The maps are empty but the old name is now vacant; marking the store dirty makes Save write
    // a fresh, empty settings file there.
    dirty_ = true;
    Save();
}

// The log is optional; without one, messages are dropped.
void PreferenceStore::LogLine(std::string_view line) const {
    if (log_ != nullptr) {
        log_->Write(line);
    }
}

} // namespace platform
