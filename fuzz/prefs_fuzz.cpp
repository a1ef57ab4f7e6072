#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/storage.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// One folder under $TMPDIR for the whole run, emptied before each input. The store syncs every
// file it writes, so a folder in memory (scripts/fuzz gives one) keeps the run fast.
const fs::path& Folder() {
    static const fs::path folder = [] {
        fs::path path = fs::temp_directory_path() / ("prefs-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(path);
        return path;
    }();
    return folder;
}

} // namespace

// Any file must be read or set aside without fault, as the game reads prefs.json at start; what
// the store holds then must survive a save and a read again.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path& folder = Folder();
    for (const auto& entry : fs::directory_iterator(folder)) {
        fs::remove(entry.path());
    }
    const fs::path file = folder / "prefs.json";
    (void)platform::WriteFileAtomically(file, std::span(data, size));
    platform::Log log;
    platform::PreferenceStore store(file, &log);
    store.SetInt("fuzz-written", 1);
    store.Save();
    const platform::PreferenceStore reread(file, &log);
    if (reread.GetInt("fuzz-written") != 1 || store.dirty()) {
        std::abort();
    }
    return 0;
}
