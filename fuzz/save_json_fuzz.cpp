#include "save/NrbfReader.h"
#include "save/SaveGameJson.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

// Any text must be turned into a stream or refused without fault, as `save write` does; a stream
// it gives must read back as the text's record, whose canonical JSON reads back unchanged.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto stream = SaveStreamFromJson(text);
    const auto* bytes = std::get_if<std::vector<std::uint8_t>>(&stream);
    if (bytes == nullptr) {
        return 0;
    }
    const auto read = ReadSaveGame(*bytes);
    const auto parsed = ParseSaveGameJson(text);
    const auto* save = std::get_if<SaveGame>(&read);
    const auto* expected = std::get_if<SaveGame>(&parsed);
    if (save == nullptr || expected == nullptr ||
        ToCanonicalJson(*save) != ToCanonicalJson(*expected)) {
        std::abort();
    }
    const std::string json = ToCanonicalJson(*save);
    const auto reparsed = ParseSaveGameJson(json);
    const auto* again = std::get_if<SaveGame>(&reparsed);
    if (again == nullptr || ToCanonicalJson(*again) != json) {
        std::abort();
    }
    return 0;
}
