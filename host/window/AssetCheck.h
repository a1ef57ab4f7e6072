#pragma once

#include "host/scene/AssetManifest.h"

#include <ostream>

// Builds every scene of the episode in turn and lists, one line each, every picture or sound
// name a scene uses that the manifest lacks or whose file is missing. Returns how many lines.
int CheckAssets(const AssetManifest& manifest, std::ostream& out);
