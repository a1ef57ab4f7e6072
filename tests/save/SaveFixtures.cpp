/*
 * Lists the .sg files of one shared folder and loads them or their .json partners whole. The
 * folder is listed once, on the first call of Names, while contents are read from disk again on
 * each request. A file that cannot be opened throws.
 */
#include "SaveFixtures.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace save_fixtures {
namespace {

const std::filesystem::path kFolder =
    std::filesystem::path(TARROWDEN_SHARED_DIR) / "fixtures" / "savegame";

std::string ReadText(const std::filesystem::path& path) {
    // Binary mode prevents newline translation, which would spoil byte-for-byte comparisons.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path.string());
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

const std::vector<std::string>& Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(kFolder)) {
            if (entry.path().extension() == ".sg") {
                found.push_back(entry.path().stem().string());
            }
        }
        // Directory iteration has no specified order, so sorting keeps the order of tests made
        // from these names stable.
        std::sort(found.begin(), found.end());
        return found;
    }();
    return names;
}

std::vector<std::uint8_t> Stream(const std::string& name) {
    const std::string text = ReadText(kFolder / (name + ".sg"));
    return {text.begin(), text.end()};
}

std::string Sidecar(const std::string& name) {
    return ReadText(kFolder / (name + ".json"));
}

} // namespace save_fixtures
