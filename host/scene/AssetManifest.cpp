/*
 * Reads the asset manifest from JSON into two maps, from picture name and from sound name to what
 * should be loaded. Load walks the "pictures" and "sounds" sections and checks each entry as it
 * goes, so one bad entry rejects the whole manifest. Only paths are built here; the picture and
 * sound files themselves are not opened. Lookups afterwards just search the maps.
 */
#include "host/scene/AssetManifest.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace {

using Json = nlohmann::json;

// A variable set to the empty string counts as unset, so it cannot turn into an empty path.
std::filesystem::path FromEnvironment(const char* variable, const char* fallback) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0' ? std::filesystem::path(value)
                                              : std::filesystem::path(fallback);
}

// Null stands for a missing key, because callers pass Json() as the default; any other value must
// be exactly two numbers.
platform::Vec2 PairOf(const Json& value, platform::Vec2 fallback) {
    if (value.is_null()) {
        return fallback;
    }
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
        throw std::runtime_error("a size or pivot is not two numbers: " + value.dump());
    }
    return {value[0].get<float>(), value[1].get<float>()};
}

// A path inside the manifest's folder: an absolute path or one climbing out is refused, so a
// manifest cannot make the window read elsewhere.
std::filesystem::path Inside(const std::filesystem::path& root, const Json& value) {
    if (!value.is_string()) {
        throw std::runtime_error("a file is not a string: " + value.dump());
    }
    const std::filesystem::path relative = std::filesystem::path(value.get<std::string>());
    // Normalising first exposes a climb hidden in the middle: "a/../../b" becomes "../b" and is
    // refused, while "a/../b" becomes "b" and passes. It works on the text alone, so the file need
    // not exist.
    const std::filesystem::path normal = relative.lexically_normal();
    if (relative.is_absolute() || normal.empty() || *normal.begin() == "..") {
        throw std::runtime_error("a file lies outside the asset folder: " + value.dump());
    }
    return root / normal;
}

// The object under a key, or an empty one.
const Json& Section(const Json& json, const char* key) {
    // Static, because the function returns a reference that must outlive the call.
    static const Json empty = Json::object();
    const auto it = json.find(key);
    return it != json.end() && it->is_object() ? *it : empty;
}

AssetManifest::Picture PictureOf(const std::filesystem::path& root, const Json& entry) {
    AssetManifest::Picture picture;
    if (entry.contains("file")) {
        picture.file = Inside(root, entry["file"]);
    }
    // A missing size becomes 0 x 0, which the check below refuses, so size is in effect required
    // while pivot and fps are optional.
    picture.size = PairOf(entry.value("size", Json()), {0, 0});
    picture.pivot = PairOf(entry.value("pivot", Json()), {0.5f, 0.5f});
    picture.framesPerSecond = entry.value("fps", 8.0f);
    const Json& clips = Section(entry, "clips");
    for (auto clip = clips.begin(); clip != clips.end(); ++clip) {
        for (const Json& frame : clip.value()) {
            // The clip's entry is created by its first frame. A clip with an empty list therefore
            // leaves no entry, and a picture with nothing else fails the check that follows.
            // Frames keep the order of the array.
            picture.clips[clip.key()].push_back(Inside(root, frame));
        }
    }
    if (picture.file.empty() && picture.clips.empty()) {
        throw std::runtime_error("a picture has neither a file nor clips: " + entry.dump());
    }
    if (picture.size.x <= 0 || picture.size.y <= 0) {
        throw std::runtime_error("a picture has no size: " + entry.dump());
    }
    return picture;
}

} // namespace

std::filesystem::path AssetManifest::DefaultFile() {
    return FromEnvironment("TARROWDEN_ASSET_DIR", TARROWDEN_ASSET_DIR) / "assets.json";
}

std::filesystem::path AssetManifest::DefaultSoundDir() {
    return FromEnvironment("TARROWDEN_SOUND_DIR", TARROWDEN_SOUND_DIR);
}

AssetManifest AssetManifest::Load(const std::filesystem::path& file,
                                  const std::filesystem::path& soundDir) {
    std::ifstream in(file);
    if (!in) {
        throw std::runtime_error("cannot read the asset manifest \"" + file.string() + "\"");
    }
    AssetManifest manifest;
    // Parse errors, wrong types and refused paths all leave as one runtime_error that names the
    // manifest.
    try {
        const Json json = Json::parse(in);
        const std::filesystem::path root = file.parent_path();
        const Json& pictures = Section(json, "pictures");
        for (auto entry = pictures.begin(); entry != pictures.end(); ++entry) {
            manifest.pictures_.emplace(entry.key(), PictureOf(root, entry.value()));
        }
        const Json& sounds = Section(json, "sounds");
        for (auto entry = sounds.begin(); entry != sounds.end(); ++entry) {
            // at() throws when "file" is missing, so a sound must have one, unlike a picture,
            // which may have clips instead.
            manifest.sounds_.emplace(entry.key(), Inside(soundDir, entry.value().at("file")));
        }
    } catch (const std::exception& error) {
        throw std::runtime_error("the asset manifest \"" + file.string() +
                                 "\" is wrong: " + error.what());
    }
    return manifest;
}

// The pointer leads into the map and holds as long as this manifest does. The maps' std::less<>
// lets a string_view be looked up without building a string.
const AssetManifest::Picture* AssetManifest::FindPicture(std::string_view name) const {
    const auto it = pictures_.find(name);
    return it != pictures_.end() ? &it->second : nullptr;
}

std::optional<std::filesystem::path> AssetManifest::FindSound(std::string_view name) const {
    const auto it = sounds_.find(name);
    return it != sounds_.end() ? std::optional(it->second) : std::nullopt;
}
