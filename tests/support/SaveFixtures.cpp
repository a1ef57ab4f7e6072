/*
 * Finds the reference saves on disk and reads them as raw bytes or text. The folder comes from a
 * compile-time path, and the list of names is built once per process, so files added during a run
 * are not seen.
 */
#include "SaveFixtures.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace save_fixtures {
namespace {

std::string ReadText(const std::filesystem::path& path) {
    // Binary mode, because the save streams pass through here too and must arrive byte for byte.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("reference save fixture missing: cannot read " + path.string());
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

const std::filesystem::path& Folder() {
    static const std::filesystem::path folder =
        std::filesystem::path(TARROWDEN_FIXTURES_DIR) / "savegame";
    return folder;
}

std::filesystem::path Path(const std::string& name, const std::string& extension) {
    return Folder() / (name + extension);
}

const std::vector<std::string>& Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> found;
        std::error_code error;
        // The error code overloads keep a missing folder from throwing: the iterator equals the
        // end and the loop is skipped.
        for (std::filesystem::directory_iterator entry(Folder(), error), end;
             !error && entry != end; entry.increment(error)) {
            if (entry->path().extension() == ".sg") {
                found.push_back(entry->path().stem().string());
            }
        }
        // Directory order is unspecified.
        std::sort(found.begin(), found.end());
        return found;
    }();
    return names;
}

std::vector<std::uint8_t> Stream(const std::string& name) {
    const std::string text = ReadText(Path(name, ".sg"));
    return {text.begin(), text.end()};
}

std::string Sidecar(const std::string& name) {
    return ReadText(Path(name, ".json"));
}

} // namespace save_fixtures
