/*
 * Loads the episode's scenes one after another in a throwaway engine and compares the names they
 * use with the manifest and the disk. UseOfEveryScene fills one AssetUse and lets the engine go,
 * and CheckAssets hands that collection of plain names to three checkers. Each checker writes a
 * line per gap and returns how many it wrote, so the sum equals the number of lines. The scratch
 * folder has to outlive the engine that is built on it.
 */
#include "host/window/AssetCheck.h"

#include "content/episode1/scenes/Episode1Scenes.h"
#include "core/ProcessWideValues.h"
#include "host/scene/AssetUse.h"
#include "platform/clock.h"
#include "platform/engine.h"

#include <filesystem>
#include <memory>
#include <random>
#include <string>

namespace {

// The order matters for the report: a name keeps the place where it was first seen, so one used in
// both E1_R1 and E1_R4 is listed under E1_R1.
constexpr const char* kScenes[] = {"PersistentScene",
                                   "E1_SplashScreen",
                                   "E1_Menu",
                                   "E1_Intro",
                                   "E1_R1",
                                   "E1_R2",
                                   "E1_R3",
                                   "E1_R4",
                                   "E1_R5",
                                   "E1_R6",
                                   "E1_R7",
                                   "E1_R8",
                                   "E1_R9",
                                   "E1_GameOver",
                                   "E1_Ending",
                                   "E1_Credits",
                                   "E1_Episode2Teaser"};

// A data folder of its own for the engine, removed afterwards.
class ScratchDir {
public:
    // The random suffix keeps two runs at the same time out of each other's folder. If the folder
    // cannot be created, the exception ends the check before an engine is built.
    ScratchDir()
        : path_(std::filesystem::temp_directory_path() /
                ("tarrowden-check-assets-" + std::to_string(std::random_device()()))) {
        std::filesystem::create_directories(path_);
    }
    // A copy would hold the same path, and the first of the two to be destroyed would delete the
    // folder under the other.
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    // The error code overload reports a failed removal without throwing, which a destructor must
    // not do; a folder that cannot be removed is simply left behind.
    ~ScratchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// One engine serves the whole list, and it is destroyed on return. The result can outlive it
// because AssetUse keeps copies of the names, not pointers into the scenes. The scenes must be
// registered before the loop, which loads them by name.
AssetUse UseOfEveryScene(const std::filesystem::path& dataDir) {
    ResetProcessWideValues();
    platform::Engine engine(dataDir, std::make_unique<platform::ManualClock>());
    engine.input().SetScreenSize(1920, 1080);
    RegisterEpisode1Scenes(engine.scenes(), engine.layers());
    AssetUse use;
    for (const char* scene : kScenes) {
        if (engine.scenes().LoadSceneNow(scene)) {
            use.Collect(engine, scene);
        }
    }
    return use;
}

// A path that cannot be examined counts as missing instead of throwing, and so does a folder,
// since only a regular file passes.
bool Exists(const std::filesystem::path& file) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(file, ignored);
}

// A name without a picture costs one line and its files are not looked at. Otherwise the single
// file and every frame of every clip are tested: a picture whose own file and three frames are
// absent adds 4. A frame listed in two clips is tested, and reported, twice.
int CheckPictures(const AssetManifest& manifest, const AssetUse& use, std::ostream& out) {
    int missing = 0;
    for (const auto& [name, where] : use.sprites) {
        const AssetManifest::Picture* picture = manifest.FindPicture(name);
        if (picture == nullptr) {
            out << "no picture for \"" << name << "\" (" << where << ")\n";
            ++missing;
            continue;
        }
        std::vector<std::filesystem::path> files;
        if (!picture->file.empty()) {
            files.push_back(picture->file);
        }
        for (const auto& [clip, frames] : picture->clips) {
            files.insert(files.end(), frames.begin(), frames.end());
        }
        for (const auto& file : files) {
            if (!Exists(file)) {
                out << "no file " << file.string() << " for \"" << name << "\"\n";
                ++missing;
            }
        }
    }
    return missing;
}

// A door's "open" whatever its picture holds; an object's states where its picture has clips.
int CheckClips(const AssetManifest& manifest, const AssetUse& use, std::ostream& out) {
    int missing = 0;
    // Generic so that one body can walk both collections. With onlyWithClips set, a picture that
    // has no clips at all is passed over: a wanted "open" then adds nothing, while the same
    // picture checked with the flag off adds 1. A name without a picture is skipped either way, as
    // there are no clips to search.
    auto check = [&](const auto& wanted, bool onlyWithClips) {
        for (const auto& [name, clips] : wanted) {
            const AssetManifest::Picture* picture = manifest.FindPicture(name);
            if (picture == nullptr || (onlyWithClips && picture->clips.empty())) {
                continue;
            }
            for (const auto& [clip, where] : clips) {
                if (!picture->clips.contains(clip)) {
                    out << "no \"" << clip << "\" frames for \"" << name << "\" (" << where
                        << ")\n";
                    ++missing;
                }
            }
        }
    };
    check(use.clips, false);
    check(use.states, true);
    return missing;
}

// Adds at most one line per name, because the file is only looked for once the manifest has given
// one.
int CheckSounds(const AssetManifest& manifest, const AssetUse& use, std::ostream& out) {
    int missing = 0;
    for (const auto& [name, where] : use.sounds) {
        const auto file = manifest.FindSound(name);
        if (!file) {
            out << "no sound for \"" << name << "\" (" << where << ")\n";
            ++missing;
        } else if (!Exists(*file)) {
            out << "no file " << file->string() << " for the sound \"" << name << "\"\n";
            ++missing;
        }
    }
    return missing;
}

} // namespace

int CheckAssets(const AssetManifest& manifest, std::ostream& out) {
    // Declared first so that it is destroyed last, after the engine inside UseOfEveryScene has
    // gone.
    const ScratchDir dir;
    const AssetUse use = UseOfEveryScene(dir.path());
    return CheckPictures(manifest, use, out) + CheckClips(manifest, use, out) +
           CheckSounds(manifest, use, out);
}
