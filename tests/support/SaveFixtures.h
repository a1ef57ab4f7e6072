#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The reference save files kept in tests/fixtures/savegame and their canonical JSON sidecars.
namespace save_fixtures {

// The folder holding the reference saves.
const std::filesystem::path& Folder();
// The path of NAME with that extension (".sg" or ".json") in Folder().
std::filesystem::path Path(const std::string& name, const std::string& extension);
// The names of every reference save, without extension, sorted; empty when the folder is
// missing (the tests that need them then fail), never an exception.
const std::vector<std::string>& Names();
// The bytes of NAME.sg; throws std::runtime_error naming the path when it cannot be read.
std::vector<std::uint8_t> Stream(const std::string& name);
// The text of NAME.json; throws std::runtime_error naming the path when it cannot be read.
std::string Sidecar(const std::string& name);

} // namespace save_fixtures
