#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The reference save files shared with the project and their canonical JSON sidecars.
namespace save_fixtures {

// The names of every reference save, without extension.
const std::vector<std::string>& Names();
// The bytes of NAME.sg.
std::vector<std::uint8_t> Stream(const std::string& name);
// The text of NAME.json.
std::string Sidecar(const std::string& name);

} // namespace save_fixtures
