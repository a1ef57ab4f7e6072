#pragma once

#include "platform/geometry.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the window draws and plays for each name the game uses, read from the episode's
// assets.json: pictures (SVG or PNG) with the size they are drawn at on a 1920 x 1080 screen,
// their pivot and, for a character, a clip of frames per state; sounds (WAV) by sound name.
// Picture files are found beside the manifest, sound files in the sound folder the build
// generates.
class AssetManifest {
public:
    struct Picture {
        std::filesystem::path file;
        // Drawn size in pixels of a 1920 x 1080 screen.
        platform::Vec2 size{0, 0};
        // The point of the picture (0..1 from its lower-left corner) put on the object.
        platform::Vec2 pivot{0.5f, 0.5f};
        // A character's frames per clip ("idle", "walk", "hang", "swing"), played in turn.
        std::map<std::string, std::vector<std::filesystem::path>> clips;
        float framesPerSecond = 8;
    };

    // The manifest of the installed episode: $TARROWDEN_ASSET_DIR/assets.json, else the
    // source tree's; its sounds in $TARROWDEN_SOUND_DIR, else the build's.
    static std::filesystem::path DefaultFile();
    static std::filesystem::path DefaultSoundDir();

    // Reads a manifest; throws std::runtime_error naming the file and the fault.
    static AssetManifest Load(const std::filesystem::path& file,
                              const std::filesystem::path& soundDir = DefaultSoundDir());
    // No pictures and no sounds: everything falls back to boxes and tones.
    AssetManifest() = default;

    const Picture* FindPicture(std::string_view name) const;
    // The sound's file, or none.
    std::optional<std::filesystem::path> FindSound(std::string_view name) const;
    const std::map<std::string, Picture, std::less<>>& pictures() const { return pictures_; }
    const std::map<std::string, std::filesystem::path, std::less<>>& sounds() const {
        return sounds_;
    }

private:
    std::map<std::string, Picture, std::less<>> pictures_;
    std::map<std::string, std::filesystem::path, std::less<>> sounds_;
};
