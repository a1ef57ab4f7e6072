#pragma once

#include "platform/log.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace platform {

// Floats and ints by key, kept in a JSON file that is replaced atomically on save.
//
// File format, keys sorted:
//   {"float": {"fps": 60.0, "odd": "nan", "volume": 0.75}, "int": {"level": 3}}
// Floats are written as the double of the same value (0.1f as 0.10000000149011612), which reads
// back to the same float exactly, -0.0 included. JSON has no NaN or infinity, so those are written
// as the strings "nan", "inf" and "-inf" (a NaN's sign and payload are not kept). Either section
// may be missing. Keys are UTF-8; invalid bytes are written as U+FFFD.
//
// Anything else makes the whole file corrupt: a top-level value that is not an object, another
// top-level member, a section that is not an object, a float entry that is not a number or one of
// those strings or is too large for a float, an int entry that is not an integer in int's range,
// or a key in both sections. The file is written only by this store, so a bad entry means the file
// cannot be trusted; it is kept aside whole rather than partly carried over.
class PreferenceStore {
public:
    // Reads the file if present; an absent file is an empty store and is not written until
    // something is set. A corrupt, unreadable or oversized file (more than 64 KiB, or nested
    // deeper than the format's two levels) yields an empty store, logs one line, is moved aside to
    // "<file>.corrupt" (or "<file>.corrupt.N" when that is taken, so nothing is lost) and a valid
    // file is written in its place at once. A FIFO, device or socket there (or a link to one) is
    // never read: the store starts empty, logs one line and never writes over it.
    explicit PreferenceStore(std::filesystem::path file, Log* log = nullptr);

    // The float under the key; the fallback when absent or held as an int.
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    // The int under the key; the fallback when absent or held as a float.
    int GetInt(std::string_view key, int fallback = 0) const;
    // Holds a float under the key, replacing an int there; setting the held value changes nothing.
    void SetFloat(std::string_view key, float value);
    // Holds an int under the key, replacing a float there; setting the held value changes nothing.
    void SetInt(std::string_view key, int value);
    // Whether the key holds a value of either type.
    bool HasKey(std::string_view key) const;
    // Forgets the key; an absent key is fine.
    void DeleteKey(std::string_view key);
    // Forgets every key.
    void DeleteAll();
    // Writes the file atomically (creating its folder) if anything changed since the last save and
    // the file is not one left alone; called at the end of every frame and on shutdown. A failure
    // is logged once until a save succeeds again, and the store stays dirty so the next call
    // retries. A folder that cannot be synced after the rename is logged once a run.
    void Save();
    // Whether there are changes not yet saved.
    bool dirty() const { return dirty_; }
    // The file the store is kept in.
    const std::filesystem::path& file() const { return file_; }

private:
    void Load();
    void SetAside(std::string_view reason);
    void LogLine(std::string_view line) const;

    std::filesystem::path file_;
    Log* log_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, int, std::less<>> ints_;
    bool dirty_ = false;
    bool saveFailing_ = false;
    bool syncFailureLogged_ = false;
    bool leftAlone_ = false;
};

} // namespace platform
