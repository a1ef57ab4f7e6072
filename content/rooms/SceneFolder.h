#pragma once

#include <filesystem>
#include <string_view>

// The folder an episode's scene files are read from at run time: "scenes/EPISODE" beside the
// program when it is there (an installed game), else the episode's scenes/ in the source tree.
std::filesystem::path SceneFolder(std::string_view episode);
