/*
 * Checks scene files against the episode's components, or builds one scene in a temporary engine
 * and prints it as scene-file text. RunSceneCommand chooses between them by the first word. Check
 * goes through all its files and counts problems, so one run reports everything. Dump registers
 * the episode's scenes with a callback that captures the wanted scene's text, then loads that
 * scene to make the callback run.
 */
#include "host/headless/SceneCommand.h"

#include "content/episode1/Episode1Components.h"
#include "content/episode1/scenes/Episode1Scenes.h"
#include "content/rooms/SceneFile.h"
#include "content/rooms/SceneFolder.h"
#include "host/headless/PrintableLine.h"
#include "host/headless/StartupError.h"
#include "platform/engine.h"
#include "platform/error.h"

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::string_view kUsage = "usage: tarrowden scene check [FILE...] | scene dump NAME";

// Directory iteration has no set order, so the paths are sorted to give the same report order each
// time. Subfolders are not entered.
std::vector<std::filesystem::path> EpisodeSceneFiles() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(SceneFolder("episode1"))) {
        if (entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

int Check(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    std::vector<std::filesystem::path> files(args.begin(), args.end());
    if (files.empty()) {
        files = EpisodeSceneFiles();
    }
    std::size_t problems = 0;
    for (const auto& path : files) {
        // The try sits inside the loop, so a file that fails to load counts as one problem and the
        // files after it are still checked.
        try {
            for (const std::string& problem :
                 CheckSceneFile(SceneFile::Load(path), Episode1Components())) {
                err << PrintableLine(problem) << '\n';
                ++problems;
            }
        } catch (const platform::GameError& error) {
            err << PrintableLine(error.what()) << '\n';
            ++problems;
        }
    }
    out << files.size() << (files.size() == 1 ? " scene file" : " scene files") << " checked, "
        << problems << (problems == 1 ? " problem" : " problems") << '\n';
    return problems == 0 ? 0 : 1;
}

// A data directory of its own for the engine that builds the scene, removed afterwards.
class ScratchFolder {
public:
    ScratchFolder() {
        std::random_device seed;
        // The random number in the name keeps runs going on at the same time from sharing a
        // folder, except by a rare coincidence.
        path_ =
            std::filesystem::temp_directory_path() / ("tarrowden-scene-" + std::to_string(seed()));
        std::filesystem::create_directories(path_);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder() {
        // The overload with an error code is used because a failed removal must not throw out of a
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

int Dump(std::string_view name, std::ostream& out, std::ostream& err) {
    // Declared before the engine, so it is destroyed after it: the folder goes only when the
    // engine that uses it is gone.
    ScratchFolder data;
    platform::Engine engine(data.path());
    std::string failure;
    // Each logged line replaces the one before, so failure ends up holding the last line, which is
    // printed if no scene text was captured.
    engine.log().SetSink([&failure](std::string_view line) { failure = line; });
    // The scene as its builder leaves it: the components' creation hooks change it after.
    std::string dumped;
    RegisterEpisode1Scenes(engine.scenes(), engine.layers(), [&](const platform::Scene& scene) {
        if (scene.name() == name) {
            dumped = SceneFileText(DumpScene(scene, Episode1Components()));
        }
    });
    // The name is looked up first, so an unregistered one is never passed to LoadSceneNow; both
    // failures give the same message.
    if (!engine.scenes().IsRegistered(name) || !engine.scenes().LoadSceneNow(name)) {
        err << "tarrowden: no scene " << PrintableLine(name) << '\n';
        return 1;
    }
    // Loading reported success, yet the callback stored no text for this name, so the last logged
    // line is given as the reason.
    if (dumped.empty()) {
        err << "tarrowden: " << PrintableLine(failure) << '\n';
        return 1;
    }
    out << dumped;
    return 0;
}

} // namespace

int RunSceneCommand(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    if (!args.empty() && args[0] == "check") {
        return Check(args.subspan(1), out, err);
    }
    if (args.size() == 2 && args[0] == "dump") {
        return Dump(args[1], out, err);
    }
    // Wrong usage leaves by exception rather than by a return value, so the caller has to catch
    // StartupError.
    throw StartupError(std::string(kUsage));
}
